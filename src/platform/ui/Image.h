#pragma once
// A sprite rectangle filling its RectTransform, tinted by its colour, optionally cut by a fill
// amount (progress bars, cooldown dials). Disable the component to hide it.
#include <string>

#include "ui/Graphic.h"
#include "ui/UiPainter.h"

namespace bb::ui {

class Image : public Graphic {
public:
    /// A name in the renderer's sprite atlas: the engine's "white", "circle", "softCircle",
    /// "ring" and "roundedRect", or one of the game's sprite sheet (render/SpriteSheet.h).
    std::string sprite = "white";
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;  ///< 0..1; kept in range by setFillAmount and when drawn
    /// See SpriteQuad::fillOrigin.
    int fillOrigin = 0;
    bool fillClockwise = true;

    void reflect(Reflector& r) override;
    void setFillAmount(float amount);
    /// fillAmount limited to 0..1.
    float clampedFill() const;
};

}  // namespace bb::ui
