/*
 * Binds an image's fields to data and limits the fill amount both after reading and in
 * setFillAmount.
 */
#include "ui/Image.h"

#include <algorithm>
#include <cmath>

namespace bb::ui {

BB_COMPONENT(Image, "Image");

void Image::reflect(Reflector& r) {
    Graphic::reflect(r);
    r.field("sprite", sprite);
    r.field("fillMethod", fillMethod);
    r.field("fillAmount", fillAmount);
    r.field("fillOrigin", fillOrigin);
    r.field("fillClockwise", fillClockwise);
    if (r.reading()) fillAmount = clampedFill();
}

void Image::setFillAmount(float amount) {
    fillAmount = amount;
    fillAmount = clampedFill();
}

float Image::clampedFill() const {
    // std::clamp would hand NaN back, since every comparison with it is false.
    if (std::isnan(fillAmount)) return 0.0f;
    return std::clamp(fillAmount, 0.0f, 1.0f);
}

}  // namespace bb::ui
