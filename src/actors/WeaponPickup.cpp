#include "actors/WeaponPickup.h"

#include <glm/glm.hpp>

#include "actors/PlayerCombat.h"
#include "base/PrefKeys.h"
#include "base/Picks.h"
#include "base/FightHost.h"
#include "base/GlobalAudioPlayer.h"
#include "scene/Scene.h"
#include "data/SceneLoader.h"

namespace bb {

void WeaponPickup::onActivate() {
    respawnSub_ = FightHost::onRespawn.subscribe([this] { findPlayers(); });
}

void WeaponPickup::onDeactivate() {
    FightHost::onRespawn.unsubscribe(respawnSub_);
    respawnSub_ = 0;
}

void WeaponPickup::onBegin() {
    const int w = Picks::weapon;
    if (!weapon) weapon = std::make_shared<Weapon>();
    if (!weapon->damageObject) weapon->damageObject = std::make_shared<DamageObject>();
    // Every weapon in a level carries the stats of the weapon chosen in the shop, whatever
    // its model. note: until the weapon page has seeded them the keys are absent, and the
    // weapon keeps its own damage and uses rather than 0 of each (a weapon with no uses
    // that wears by hits would never break).
    const IntPref damage = PrefKeys::damage(w);
    const IntPref dura = PrefKeys::dura(w);
    if (damage.exists()) weapon->damageObject->damage = static_cast<float>(damage.get());
    if (dura.exists()) weapon->timesToUse = dura.get();

    findPlayers();
    makePathUnique();
}

void WeaponPickup::findPlayers() {
    Players.clear();
    for (GameObject* p : gameObject().scene().findAllWithTag("Player")) Players.emplace_back(p);
}

void WeaponPickup::makePathUnique() {
    Scene& scene = gameObject().scene();
    const std::string base = gameObject().name;
    for (int n = 2; scene.find(gameObject().path()) != &gameObject(); ++n)
        gameObject().name = base + " (" + std::to_string(n) + ")";
}

void WeaponPickup::onLateFrame() {
    const glm::vec3 here = transform().position();
    for (const Ref<GameObject>& p : Players) {
        if (!p) continue;
        const float d = glm::distance(p->transform().position(), here);
        if (d < pickUpRange && !playerinRange) {
            playerinRange = p;
            p->sendMessage("ItemInRange", Arg(gameObject().path()));
            return;
        }
        // Only the player that was told takes the news that it has left.
        if (d > pickUpRange && playerinRange && playerinRange == p) {
            p->sendMessage("ItemOutOfRange", Arg(gameObject().path()));
            playerinRange = nullptr;
        }
    }
}

void WeaponPickup::OnPickup(GameObject* player) {
    if (gameObject().destroyed()) return;  // already taken this frame
    if (pickupEffect) instantiate(pickupEffect, transform().position(), glm::quat(1, 0, 0, 0));
    if (!SFX.empty()) GlobalAudioPlayer::PlaySFX(SFX);
    GiveWeaponToPlayer(player);
    destroy(&gameObject());
}

void WeaponPickup::GiveWeaponToPlayer(GameObject* player) {
    if (!player) return;
    // equipWeapon writes the inflictor and puts a copy of the hand model on the weapon bone.
    if (auto* combat = player->getComponent<PlayerCombat>()) combat->equipWeapon(weapon);
}

void WeaponPickup::reflect(Reflector& r) {
    r.field("weapon", weapon);
    r.field("SFX", SFX);
    r.field("pickupEffect", pickupEffect);
    r.field("pickUpRange", pickUpRange);
    r.field("Players", Players);
    r.field("playerinRange", playerinRange);
}

void WeaponPickup::describe(TypeBuilder<WeaponPickup>& b) {
    b.op("OnPickup", [](WeaponPickup& c, const Arg& a) { c.OnPickup(c.gameObject().scene().find(a.text)); });
    b.op("GiveWeaponToPlayer",
         [](WeaponPickup& c, const Arg& a) { c.GiveWeaponToPlayer(c.gameObject().scene().find(a.text)); });
}

BB_COMPONENT(WeaponPickup, "WeaponPickup");

}  // namespace bb
