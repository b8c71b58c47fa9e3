/*
 * Watches the distance to the listed players and gives its hit points to the first one in reach,
 * then destroys itself. The list is built at start and rebuilt on each respawn event, to which the
 * item is subscribed while active.
 */
#include "actors/HealthPickup.h"

#include <glm/glm.hpp>

#include "actors/HealthSystem.h"
#include "base/FightHost.h"
#include "base/GlobalAudioPlayer.h"
#include "log/Log.h"
#include "scene/Scene.h"
#include "data/SceneLoader.h"

namespace bb {

void HealthPickup::onActivate() {
    respawnSub_ = FightHost::onRespawn.subscribe([this] { onrevive(); });
}

void HealthPickup::onDeactivate() {
    FightHost::onRespawn.unsubscribe(respawnSub_);
    respawnSub_ = 0;
}

void HealthPickup::onBegin() { onrevive(); }

void HealthPickup::onrevive() {
    Players.clear();
    for (GameObject* p : gameObject().scene().findAllWithTag("Player")) Players.emplace_back(p);
}

void HealthPickup::onLateFrame() {
    const glm::vec3 here = transform().position();
    for (const Ref<GameObject>& p : Players) {
        // The limit itself is out of reach: with the default range a player at exactly 1.0 m gets
        // nothing. Players that no longer exist are skipped.
        if (!p || glm::distance(p->transform().position(), here) >= pickUpRange) continue;
        AddHealthToPlayer(p.get());
        return;  // one item heals one player
    }
}

void HealthPickup::AddHealthToPlayer(GameObject* player) {
    // Keeps an item already destroyed from healing again.
    if (!player || gameObject().destroyed()) return;
    // A player without a HealthSystem still uses the item up; the miss is just logged.
    if (auto* health = player->getComponent<HealthSystem>()) health->AddHealth(RestoreHP);
    else log::info("no HealthSystem found on ", player->name);
    if (pickupEffect) instantiate(pickupEffect, transform().position(), glm::quat(1, 0, 0, 0));
    if (!pickupSFX.empty()) GlobalAudioPlayer::PlaySFXAtPosition(pickupSFX, transform().position());
    destroy(&gameObject());
}

void HealthPickup::reflect(Reflector& r) {
    r.field("RestoreHP", RestoreHP);
    r.field("pickupSFX", pickupSFX);
    r.field("pickupEffect", pickupEffect);
    r.field("pickUpRange", pickUpRange);
    r.field("Players", Players);
}

void HealthPickup::describe(TypeBuilder<HealthPickup>& b) {
    b.op("onrevive", &HealthPickup::onrevive);
    b.op("AddHealthToPlayer",
         [](HealthPickup& c, const Arg& a) { c.AddHealthToPlayer(c.gameObject().scene().find(a.text)); });
}

BB_COMPONENT(HealthPickup, "HealthPickup");

}  // namespace bb
