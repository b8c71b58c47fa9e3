/*
 * Fades an image from opaque to transparent over a set time with a coroutine that advances once
 * per frame, optionally as soon as the component begins.
 */
#include "base/UIFader.h"

#include "scene/Time.h"

namespace bb {

std::span<const EnumEntry> enumEntries(FADE) {
    // Static, because the returned span only refers to the array.
    static constexpr std::array<EnumEntry, 2> e{{{"FadeIn", 0}, {"FadeOut", 1}}};
    return e;
}

void UIFader::onBegin() {
    if (fadeInOnBegin) Fade(FADE::FadeIn, fadeInSeconds, 0);
}

void UIFader::Fade(FADE direction, float duration, float delay) {
    if (direction == FADE::FadeIn && img) startSequence("Fade", FadeCoroutine(1, 0, duration, delay, true));
}

Sequence UIFader::FadeCoroutine(float from, float to, float duration, float delay, bool disableOnFinish) {
    co_await seconds(delay);
    // Checked again after every wait, since the image may be gone by then.
    if (!img) co_return;
    img->setEnabled(true);
    img->color.a = from;
    for (float f = 0; f < 1;) {
        if (!img) co_return;
        img->color.a = from + (to - from) * f;
        // A duration of 0 ends the loop after one frame instead of dividing by zero. With duration
        // 1 and frames of 0.25 s, alpha runs 1, 0.75, 0.5, 0.25.
        f += duration > 0 ? Time::deltaTime() / duration : 1.0f;
        co_await nextFrame();
    }
    if (!img) co_return;
    // The loop ends before writing the final value, so it is set here exactly.
    img->color.a = to;
    img->setEnabled(!disableOnFinish);
}

void UIFader::reflect(Reflector& r) {
    r.field("img", img);
    r.field("fadeInOnBegin", fadeInOnBegin);
    r.field("fadeInSeconds", fadeInSeconds);
}

BB_COMPONENT(UIFader, "UIFader");

}  // namespace bb
