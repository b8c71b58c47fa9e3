/*
 * Keeps a value within its bounds and mirrors it in the anchors or fill amount of the visuals.
 * Pointer presses and drags become a fraction of the drag area, which passes through
 * setNormalizedValue to setValue; there it is clamped, shown and, if it changed, announced. Code
 * that must not raise the event uses setValueWithoutNotify.
 */
#include "ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "scene/GameObject.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"

namespace bb::ui {

BB_COMPONENT(Slider, "Slider");

namespace {
bool vertical(SliderDirection d) {
    return d == SliderDirection::BottomToTop || d == SliderDirection::TopToBottom;
}
bool reversed(SliderDirection d) {
    return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom;
}
}  // namespace

void Slider::reflect(Reflector& r) {
    Selectable::reflect(r);
    r.field("minValue", minValue);
    r.field("maxValue", maxValue);
    r.field("wholeNumbers", wholeNumbers);
    r.field("draggable", draggable);
    r.field("direction", direction);
    r.field("fillRect", fillRect);
    r.field("handleRect", handleRect);
    r.field("value", value_);
    // Clamped only after every field is read, since the result depends on the bounds and
    // wholeNumbers.
    if (r.reading()) value_ = clampValue(value_);
}

void Slider::onActivate() {
    Selectable::onActivate();
    updateVisuals();
}

float Slider::clampValue(float v) const {
    // NaN would pass through std::clamp, and setValue would then see a change on every call.
    if (std::isnan(v)) v = minValue;
    // Ordered here because std::clamp needs lo <= hi, while minValue may be the larger.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::setValue(float v) {
    const float before = value_;
    setValueWithoutNotify(v);
    // Compared after clamping and rounding: with whole numbers, a drag from 2.1 to 2.4 stays at 2
    // and raises nothing.
    if (value_ != before) onValueChanged(value_);
}

void Slider::setValueWithoutNotify(float v) {
    value_ = clampValue(v);
    updateVisuals();
}

float Slider::normalizedValue() const {
    // Equal bounds would divide by zero.
    if (maxValue == minValue) return 0.0f;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float t) {
    setValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::updateVisuals() {
    const float t = normalizedValue();
    const int axis = vertical(direction) ? 1 : 0;
    const bool back = reversed(direction);
    if (RectTransform* fill = fillRect.get()) {
        Image* image = fill->gameObject().getComponent<Image>();
        if (image && image->fillMethod != FillMethod::None) {
            image->setFillAmount(t);
        } else {
            // Only the slider's own axis is changed. At t = 0.25 a reversed fill spans 0.75 to 1,
            // growing from the far end.
            fill->anchorMin[axis] = back ? 1.0f - t : 0.0f;
            fill->anchorMax[axis] = back ? 1.0f : t;
        }
    }
    if (RectTransform* handle = handleRect.get()) {
        handle->anchorMin[axis] = handle->anchorMax[axis] = back ? 1.0f - t : t;
    }
}

void Slider::onPointerDown(const PointerEvent& e) {
    Selectable::onPointerDown(e);
    dragTo(e);
}

void Slider::onDrag(const PointerEvent& e) { dragTo(e); }

void Slider::dragTo(const PointerEvent& e) {
    if (!isInteractable() || !draggable) return;
    // The handle moves inside its parent; without a handle the fill's parent, else the slider.
    const GameObject* area = &gameObject();
    if (handleRect && handleRect->transform().parent())
        area = &handleRect->transform().parent()->gameObject();
    else if (fillRect && fillRect->transform().parent())
        area = &fillRect->transform().parent()->gameObject();
    const UiGeometry g = uiGeometry(*area);
    glm::vec2 local;
    if (!g.screenToLocal(e.position, local)) return;
    const int axis = vertical(direction) ? 1 : 0;
    if (g.size[axis] <= 0) return;
    // The fraction along the area: min -100, size 200 and local 50 give 0.75, or 0.25 when
    // reversed. A pointer dragged past the ends gives a value outside 0..1, which
    // setNormalizedValue clamps.
    float t = (local[axis] - g.min[axis]) / g.size[axis];
    if (reversed(direction)) t = 1.0f - t;
    setNormalizedValue(t);
}

}  // namespace bb::ui
