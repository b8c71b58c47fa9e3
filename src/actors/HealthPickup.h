#pragma once
// A health item: the first player that comes within reach gets its hit points and the item
// is used up. Players are found again after a revive, when the fighter is a new object.
#include <string>
#include <vector>

#include "scene/Component.h"
#include "scene/Event.h"
#include "scene/GameObject.h"

namespace bb {

class HealthPickup : public Component {
public:
    int RestoreHP = 1;      ///< hit points given (clamped to the maximum by the health system)
    std::string pickupSFX;  ///< played at the item on pickup; none when empty
    Prefab pickupEffect;    ///< optional effect spawned at the item
    float pickUpRange = 1.0f;  ///< metres
    std::vector<Ref<GameObject>> Players;  ///< the objects tagged "Player"

    /// Subscribes onrevive to FightHost::onRespawn.
    void onActivate() override;
    void onDeactivate() override;
    void onBegin() override;
    void onLateFrame() override;

    /// Finds the players again.
    void onrevive();
    void AddHealthToPlayer(GameObject* player);

    void reflect(Reflector& r) override;
    static void describe(TypeBuilder<HealthPickup>& b);

private:
    Event<>::Id respawnSub_ = 0;
};

}  // namespace bb
