#pragma once
// On anything the mega combo's fireball can reach (enemies, and props that stop it). The
// fireball burns an enemy that still has hit points for the damage of the fighter's second
// mega-combo record, and stops at the first target it touches.
#include "scene/Component.h"
#include "scene/GameObject.h"
#include "scene/Ref.h"

namespace bb {

class EnemyAI;
class HealthSystem;

class FireBall : public Component {
public:
    bool IsEnemy = false;
    Ref<EnemyAI> Enemy;           ///< found at start when IsEnemy
    Ref<HealthSystem> health;     ///< found at start when IsEnemy

    void onBegin() override;
    /// A particle of `other` touched this object; only the fighter's fireball (tag "Beam") counts.
    void onParticleContact(GameObject& other);

    void reflect(Reflector& r) override;

private:
    Sequence stopFireball(Ref<GameObject> fireball);
};

}  // namespace bb
