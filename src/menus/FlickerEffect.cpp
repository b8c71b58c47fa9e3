/*
 * One sequence runs the whole effect: a wait, a frame-by-frame loop that switches all GFX entries
 * together, then a final hide and, if asked, the owner's destruction.
 */
#include "menus/FlickerEffect.h"

#include <cmath>

#include "data/SceneLoader.h"
#include "base/MathUtilities.h"
#include "scene/Time.h"

namespace bb {

void FlickerEffect::onBegin() { startSequence("flicker", flicker()); }

Sequence FlickerEffect::flicker() {
    co_await seconds(pauzeBeforeStart);
    for (float f = 0; f < 1;) {
        const float speed = flickerSpeedStart + (flickerSpeedEnd - flickerSpeedStart) * MathUtilities::Coserp(0, 1, f);
        const bool on = std::sin(speed * Time::time()) > 0;
        for (const auto& g : GFX)
            if (g) g->setActive(on);
        // f is the progress through Duration: at 2 s, a frame of 0.02 s adds 0.01. A Duration of
        // zero or less ends the loop after one pass and avoids the division.
        f += Duration > 0 ? Time::deltaTime() / Duration : 1.0f;
        co_await nextFrame();
    }
    // The last pass may have left the objects shown, so they are hidden explicitly.
    for (const auto& g : GFX)
        if (g) g->setActive(false);
    if (DestroyOnFinish) destroy(&gameObject());
}

void FlickerEffect::reflect(Reflector& r) {
    r.field("pauzeBeforeStart", pauzeBeforeStart);
    r.field("flickerSpeedStart", flickerSpeedStart);
    r.field("flickerSpeedEnd", flickerSpeedEnd);
    r.field("Duration", Duration);
    r.field("DestroyOnFinish", DestroyOnFinish);
    r.field("GFX", GFX);
}

BB_COMPONENT(FlickerEffect, "FlickerEffect");

}  // namespace bb
