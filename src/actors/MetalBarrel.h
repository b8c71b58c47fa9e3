#pragma once
// A barrel that bursts at the first blow into its staves and lid. Counted like an enemy when
// it is removed, `time` seconds after bursting.
#include <vector>

#include "base/Damageable.h"
#include "actors/EnemyActions.h"
#include "scene/GameObject.h"
#include "scene/Ref.h"

namespace bb {

class MetalBarrel : public EnemyActions, public Damageable {
public:
    std::vector<Ref<GameObject>> Chunks;
    float BurningTime = 3;          ///< not read
    int Health = 100;               ///< not read
    float ExplosionForce = 200;
    float ChunksRotation = 20;
    bool BreakByClick = true;       ///< not read
    bool DestroyAfterTime = true;   ///< remove the barrel `time` s after it bursts
    float time = 5;
    Ref<GameObject> ExpLight;       ///< not read
    Ref<GameObject> FireFX;         ///< kept off (at start and when it bursts)
    bool AutoDestroy = true;        ///< bursts by itself AutoDestTime s after start
    float AutoDestTime = 2;

    void onBegin() override;
    void Hit(DamageObjectRef d) override;
    void Crushing();
    void DestructObject();

    bool crushed() const { return crushed_; }

    void reflect(Reflector& r) override;
    static void describe(TypeBuilder<MetalBarrel>& b);

private:
    bool crushed_ = false;
    bool removed_ = false;
};

}  // namespace bb
