#pragma once
// The full-screen fader: an image whose alpha runs from one value to another.
#include <array>
#include <span>

#include "scene/Component.h"
#include "scene/GameObject.h"
#include "ui/Image.h"
#include "scene/Reflect.h"
#include "scene/Sequence.h"

namespace bb {

enum class FADE : int { FadeIn = 0, FadeOut = 1 };
std::span<const EnumEntry> enumEntries(FADE);

class UIFader : public Component {
public:
    Ref<ui::Image> img;
    /// A scene that opens with a fade from black (the menu) sets this.
    bool fadeInOnBegin = false;
    float fadeInSeconds = 0.6f;  ///< seconds of that fade

    void onBegin() override;

    /// FadeIn: the image goes from opaque to clear and is hidden at the end. A FadeOut
    /// request changes nothing.
    void Fade(FADE direction, float duration, float delay);
    /// After `delay` seconds: shows the image at alpha `from` (keeping its colour) and runs
    /// the alpha to `to` over `duration` seconds; hides the image at the end when asked.
    Sequence FadeCoroutine(float from, float to, float duration, float delay, bool disableOnFinish);

    void reflect(Reflector& r) override;
};

}  // namespace bb
