#pragma once
// On the fighter: picks up the coins it runs into and frees the girl of a rescue level when
// it reaches her.
#include "base/Carried.h"
#include "scene/Component.h"
#include "scene/GameObject.h"

namespace bb {

class TriggerCheck : public Component {
public:
    Prefab pickupEffect;  ///< the sparkle at a picked-up coin

    /// Coins picked up in the current level (read by the level end's pickup bonus).
    static inline Carried<int> counter{"pickups", 0};

    void onBegin() override;
    void onContactBegin(const Contact& contact) override;
    /// Coins and the girl are usually trigger volumes: the same rules apply.
    void onTriggerBegin(Collider& other) override;

    void reflect(Reflector& r) override;

private:
    void touched(GameObject& other);
    Sequence effectshow();
};

}  // namespace bb
