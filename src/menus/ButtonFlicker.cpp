/*
 * Blinks the text by setting its enabled state each frame from a sine of the clock. Both the end
 * of the run and a deactivation enable the text, so a blink cut short can't leave it hidden.
 */
#include "menus/ButtonFlicker.h"

#include <cmath>

#include "scene/Time.h"

namespace bb {

void ButtonFlicker::describe(TypeBuilder<ButtonFlicker>& t) {
    t.op("StartButtonFlicker", &ButtonFlicker::StartButtonFlicker);
}

void ButtonFlicker::StartButtonFlicker() { startSequence("flicker", flicker()); }

Sequence ButtonFlicker::flicker() {
    const double end = Time::time() + flickerDuration;
    while (Time::time() < end) {
        // At the default speed of 40 a full on and off cycle takes 2π / 40, about 0.16 seconds.
        if (buttonText) buttonText->setEnabled(std::sin(Time::time() * flickerSpeed) > 0);
        co_await nextFrame();
    }
    if (buttonText) buttonText->setEnabled(true);
}

void ButtonFlicker::onDeactivate() {
    if (buttonText) buttonText->setEnabled(true);
}

void ButtonFlicker::reflect(Reflector& r) {
    r.field("buttonText", buttonText);
    r.field("flickerSpeed", flickerSpeed);
    r.field("flickerDuration", flickerDuration);
}

BB_COMPONENT(ButtonFlicker, "ButtonFlicker");

}  // namespace bb
