#pragma once
// A value between a minimum and a maximum, shown by a fill rectangle and a handle, and set by
// dragging along the slider when it is interactable and draggable.
#include <array>
#include <span>

#include "scene/Event.h"
#include "ui/Selectable.h"

namespace bb::ui {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

inline std::span<const EnumEntry> enumEntries(SliderDirection) {
    static constexpr std::array<EnumEntry, 4> e{{{"LeftToRight", 0}, {"RightToLeft", 1},
                                                 {"BottomToTop", 2}, {"TopToBottom", 3}}};
    return e;
}

class Slider : public Selectable {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    /// False: the player cannot change it (a health bar), without the disabled look.
    bool draggable = true;
    SliderDirection direction = SliderDirection::LeftToRight;
    /// Stretched to the value along the slider (or its Image filled, when it has a fill method).
    Ref<RectTransform> fillRect;
    /// Placed at the value along its parent, which is also the drag area.
    Ref<RectTransform> handleRect;
    /// Raised with the new value when it changes (not by setValueWithoutNotify).
    Event<float> onValueChanged;

    void reflect(Reflector& r) override;
    void onActivate() override;

    float value() const { return value_; }
    /// Clamped to min..max and rounded when wholeNumbers.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float t);

    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;

private:
    float clampValue(float v) const;
    void dragTo(const PointerEvent& e);
    void updateVisuals();
    float value_ = 0;
};

}  // namespace bb::ui
