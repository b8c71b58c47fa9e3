#pragma once
// A weapon lying in the level. It tells a player that comes within reach ("ItemInRange") and
// one that walks away ("ItemOutOfRange"), and hands its weapon over when the player picks it
// up ("OnPickup"). The messages carry the sender's object path: messages hold a number or a
// text, and the fighter resolves the path in the scene.
#include <string>
#include <vector>

#include "actors/Weapon.h"
#include "scene/Component.h"
#include "scene/Event.h"
#include "scene/GameObject.h"

namespace bb {

class WeaponPickup : public Component {
public:
    WeaponRef weapon = std::make_shared<Weapon>();
    std::string SFX;       ///< played (not positioned) on pickup
    Prefab pickupEffect;   ///< optional effect spawned at the pickup
    float pickUpRange = 1.0f;  ///< metres
    std::vector<Ref<GameObject>> Players;  ///< the objects tagged "Player", found at onBegin
    Ref<GameObject> playerinRange;         ///< the player currently told it is in range

    /// note: like the health item, it finds the players again after a revive (the revived
    /// fighter is a new object); otherwise no weapon could be picked up after a revive.
    void onActivate() override;
    void onDeactivate() override;
    /// Takes the damage and durability of the weapon chosen in the shop, finds the players.
    void onBegin() override;
    /// Range detection, after every frame.
    void onLateFrame() override;

    /// Finds the objects tagged "Player".
    void findPlayers();
    void OnPickup(GameObject* player);
    void GiveWeaponToPlayer(GameObject* player);

    void reflect(Reflector& r) override;
    static void describe(TypeBuilder<WeaponPickup>& b);

private:
    /// The player side finds items by object path; two items of one name would be one.
    void makePathUnique();
    Event<>::Id respawnSub_ = 0;
};

}  // namespace bb
