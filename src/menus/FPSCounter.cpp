/*
 * One endless sequence samples the frame count and the unscaled clock, sleeps, and turns the two
 * differences into the rate on the label.
 */
#include "menus/FPSCounter.h"

#include <cmath>

#include "scene/GameObject.h"
#include "scene/Time.h"

namespace bb {

void FPSCounter::onBegin() {
    if (!text) text = gameObject().getComponent<ui::Text>();
    startSequence("measure", measure());
}

Sequence FPSCounter::measure() {
    for (;;) {
        const auto frames = Time::frameCount();
        const double since = Time::unscaledTime();
        co_await seconds(frequency);
        const double elapsed = Time::unscaledTime() - since;
        // Dividing by the measured time allows for a wait that ends late: 31 frames in 0.52 s give
        // 59.6, shown as 60. If no time has passed, the previous rate stays.
        if (elapsed > 0) framesPerSec_ = static_cast<int>(std::lround(static_cast<double>(Time::frameCount() - frames) / elapsed));
        if (text) text->text = label(framesPerSec_);
    }
}

void FPSCounter::reflect(Reflector& r) {
    r.field("frequency", frequency);
    r.field("text", text);
}

BB_COMPONENT(FPSCounter, "FPSCounter");

}  // namespace bb
