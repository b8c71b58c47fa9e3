#pragma once
// The car the fighter smashes: it takes hit points like a unit, shakes the camera, rattles and
// may drop an item at every blow, sheds its doors and bumpers towards the far side, and at 0
// burns (counted at once), explodes 3 s later and is gone 3 s after that.
#include <string>
#include <vector>

#include "base/Damageable.h"
#include "actors/EnemyActions.h"
#include "scene/GameObject.h"
#include "scene/Ref.h"

namespace bb {

class BoxCollider;
class HealthSystem;
class MeshRenderer;
class Rigidbody;

class Car : public EnemyActions, public Damageable {
public:
    std::string hitSFX;                    ///< at the car on each blow; none when empty
    std::string explosionSound;
    std::vector<Ref<Rigidbody>> destroyedGO;  ///< loose parts that fall off under blows
    Ref<BoxCollider> box;                  ///< the hit collider, off once the car is a wreck
    Ref<GameObject> fire;
    Ref<GameObject> explosion;
    Color startcolor{1, 1, 1, 1};
    Color colorEnd{0, 0, 0, 1};            ///< the burnt wreck
    bool orientToImpactDir = false;        ///< loose parts fly away from the attacker
    glm::vec3 destroyedScale{1, 0.7f, 1};  ///< the crushed wreck
    Ref<MeshRenderer> body;                ///< the paint, "_Color"
    Prefab spawnItem;                      ///< optional item dropped on blows
    Ref<HealthSystem> healthSystem;        ///< found at start
    float spawnChance = 100;               ///< per cent, rolled on every blow

    void onBegin() override;
    void Hit(DamageObjectRef d) override;
    void camerashake();
    void Playsound();
    void spawnitem();
    Sequence lasthit();

    bool wrecked() const { return wrecked_; }

    void reflect(Reflector& r) override;
    static void describe(TypeBuilder<Car>& b);

private:
    bool wrecked_ = false;
};

}  // namespace bb
