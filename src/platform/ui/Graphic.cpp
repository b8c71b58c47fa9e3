/*
 * Multiplies a graphic's own colour by its control's tint, channel by channel, or keeps it plain
 * without an active control.
 */
#include "ui/Graphic.h"

#include "ui/Selectable.h"

namespace bb::ui {

void Graphic::reflect(Reflector& r) {
    r.field("color", color);
    r.field("raycastTarget", raycastTarget);
}

Color Graphic::drawColor() const {
    Selectable* s = tintSource.get();
    if (!s || !s->isActiveAndEnabled()) return color;
    const Color t = s->tint();
    return {color.r * t.r, color.g * t.g, color.b * t.b, color.a * t.a};
}

}  // namespace bb::ui
