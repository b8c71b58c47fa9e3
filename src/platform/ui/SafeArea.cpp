/*
 * Refits its rectangle between the reserved bands at the start and in both frame callbacks,
 * turning screen pixels into canvas units.
 */
#include "ui/SafeArea.h"

#include "scene/GameObject.h"
#include "ui/RectTransform.h"
#include "ui/ReservedStrip.h"

namespace bb::ui {

BB_COMPONENT(SafeArea, "SafeArea");

void SafeArea::reflect(Reflector& r) { r.field("margin", margin); }

void SafeArea::onBegin() { fit(); }
void SafeArea::onFrame() { fit(); }
void SafeArea::onLateFrame() { fit(); }

void SafeArea::fit() {
    auto* rect = gameObject().getComponent<RectTransform>();
    if (!rect) return;
    const UiGeometry parent = rect->parentGeometry();
    const float scale = parent ? parent.screenScale() : 1.0f;
    if (scale <= 0) return;
    const auto [bottomPx, topPx] = ReservedStrip::reserved();
    const float bottom = bottomPx > 0 ? bottomPx / scale + margin : 0.0f;
    const float top = topPx > 0 ? topPx / scale + margin : 0.0f;
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->pivot = {0.5f, 0.5f};
    // The anchors stretch over the parent, so this is relative to its size: bottom 58 and top 0
    // give -58, and the shift of +29 below then lifts only the lower edge.
    rect->sizeDelta = {0, -(bottom + top)};
    rect->anchoredPosition = {0, (bottom - top) * 0.5f};
}

}  // namespace bb::ui
