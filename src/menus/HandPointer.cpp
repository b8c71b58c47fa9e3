/*
 * Plays pulses as a countdown in t, which onFrame() lowers to 0 and refills to 1 while HandActive
 * is set. Activating and deactivating change just the flag and the start time; onFrame() does the
 * showing and hiding.
 */
#include "menus/HandPointer.h"

#include "base/GlobalAudioPlayer.h"
#include "scene/GameObject.h"
#include "scene/Time.h"

namespace bb {

void HandPointer::describe(TypeBuilder<HandPointer>& b) {
    b.op("ActivateHandPointer", &HandPointer::ActivateHandPointer);
    b.op("DeActivateHandPointer", &HandPointer::DeActivateHandPointer);
}

void HandPointer::onCreate() {
    if (!sprite) sprite = gameObject().getComponent<ui::Image>();
    if (sprite) sprite->setEnabled(false);
}

void HandPointer::ActivateHandPointer() {
    HandActive = true;
    startTime = static_cast<float>(Time::time()) + delayBeforeStart;
}

// A pulse under way still runs out, since t keeps falling; only the next refill is prevented.
void HandPointer::DeActivateHandPointer() { HandActive = false; }

void HandPointer::onFrame() {
    const bool started = Time::time() > startTime;
    if (t > 0 && started) {
        if (sprite) sprite->setEnabled(true);
        t -= Time::deltaTime() * speed;
        if (sprite) {
            Color c = kColor;
            // 1 - t runs forward through the curve: with t at 0.75 the alpha is read at 0.25.
            c.a = alphaCurve.Evaluate(1 - t);
            sprite->color = c;
        }
        return;
    }
    // The frame that refills t still hides the hand; the pulse becomes visible in the next one.
    if (sprite) sprite->setEnabled(false);
    if (HandActive && t <= 0 && started) {
        t = 1;
        if (!sfx.empty()) GlobalAudioPlayer::PlaySFX(sfx);
    }
}

void HandPointer::reflect(Reflector& r) {
    r.field("sprite", sprite);
    r.field("speed", speed);
    r.field("delayBeforeStart", delayBeforeStart);
    r.field("sfx", sfx);
    r.field("alphaCurve", alphaCurve);
    r.field("HandActive", HandActive);
    r.field("t", t);
    r.field("startTime", startTime);
}

BB_COMPONENT(HandPointer, "HandPointer");

}  // namespace bb
