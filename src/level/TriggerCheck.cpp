/*
 * Reacts to what the fighter runs into: solid contacts and trigger entries both end in touched(),
 * which decides by the other object's layer. A "Girl" object flags the wave system and frees the
 * dancer, while a "Coin" object is destroyed and added to the shared counter, which starts again
 * from 0 in onBegin.
 */
#include "level/TriggerCheck.h"

#include <string>

#include "data/SceneLoader.h"
#include "level/EnemyWaveSystem.h"
#include "base/FightHost.h"
#include "level/GirlDancing.h"
#include "log/Log.h"
#include "base/GlobalAudioPlayer.h"
#include "physics/Collider.h"
#include "scene/Ref.h"
#include "scene/Layers.h"
#include "ui/Text.h"

namespace bb {

void TriggerCheck::onBegin() { counter = 0; }

void TriggerCheck::onContactBegin(const Contact& contact) {
    if (contact.gameObject) touched(*contact.gameObject);
}

void TriggerCheck::onTriggerBegin(Collider& other) { touched(other.gameObject()); }

void TriggerCheck::touched(GameObject& other) {
    // An object already destroyed is ignored, so a later touch of the same coin can't count it
    // again.
    if (other.destroyed()) return;
    if (other.layer == Layers::nameToLayer("Girl")) {
        EnemyWaveSystem* waves = EnemyWaveSystem::instance;
        log::info("touch");
        if (waves) waves->Girlisfree = true;
        GlobalAudioPlayer::PlaySFXAtPosition("Thankyou", transform().position());
        if (GirlDancing::instance) GirlDancing::instance->freeGirl();
    } else if (other.layer == Layers::nameToLayer("Coin")) {
        startSequence(effectshow());
        GlobalAudioPlayer::PlaySFXAtPosition("ButtonStart", transform().position());
        destroy(&other);
        ++counter;
        if (FightHost::current) FightHost::current->showPickupCount(counter);
    }
}

Sequence TriggerCheck::effectshow() {
    if (!pickupEffect) co_return;
    Ref<GameObject> effect = instantiate(pickupEffect, transform().position(), glm::quat(1, 0, 0, 0));
    co_await seconds(1);
    // Tested again because the effect may have been destroyed during the one-second wait.
    if (effect) destroy(effect.get());
}

void TriggerCheck::reflect(Reflector& r) { r.field("pickupEffect", pickupEffect); }

BB_COMPONENT(TriggerCheck, "TriggerCheck");

}  // namespace bb
