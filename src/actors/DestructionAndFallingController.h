#pragma once
// A prop that breaks at the first blow (a crate, a bench, a shop sign), and the box of the
// falling-box hazard, which lands on whoever stands on the warning mark. Counted like an
// enemy: it sits in a wave's list and leaves it, and the progress bar, when it is removed
// `time` seconds after breaking. A falling box is never counted.
#include "base/Carried.h"
#include <vector>

#include "base/Damageable.h"
#include "actors/EnemyActions.h"
#include "scene/GameObject.h"
#include "scene/Ref.h"

namespace bb {

class FallingObject;

class DestructionAndFallingController : public EnemyActions, public Damageable {
public:
    std::vector<Ref<GameObject>> Chunks;      ///< debris, inactive until the prop breaks
    std::vector<Ref<GameObject>> HidingObjs;  ///< the intact look, hidden when it breaks
    int Health = 100;                         ///< not read
    float ExplosionForce = 200;               ///< push given to each chunk
    float ChunksRotation = 20;                ///< spin given to each chunk
    float strength = 5;                       ///< not read
    bool BreakByClick = false;                ///< not read
    bool DestroyAftertime = true;             ///< remove the prop `time` s after it breaks
    float time = 15;
    Ref<GameObject> FX;                       ///< optional effect switched on when it breaks
    bool AutoDestroy = true;                  ///< breaks by itself AutoDestTime s after start
    float AutoDestTime = 2;
    float givedamage = 5;                     ///< what a falling box takes from a unit it lands on
    bool fallingobject = false;               ///< this is the hazard's falling box
    Ref<FallingObject> fallingObjectScript;            ///< the hazard (found at start, falling box only)
    float BoxDmg = 10;                        ///< not read

    /// Set when a falling box has landed; stays set for the rest of the run.
    static inline Carried<bool> boxHit{"boxHit", false};

    void onBegin() override;
    void onContactBegin(const Contact& contact) override;
    void Hit(DamageObjectRef d) override;
    void Crushing();
    void afterGettingHit();
    void camerashake();
    void DestructObject();

    /// Broken (by a blow, by itself or by landing); a second break does nothing.
    bool crushed() const { return crushed_; }

    void reflect(Reflector& r) override;
    static void describe(TypeBuilder<DestructionAndFallingController>& b);

private:
    bool crushed_ = false;
    bool removed_ = false;
};

}  // namespace bb
