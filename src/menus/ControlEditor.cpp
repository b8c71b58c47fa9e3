/*
 * Lets the player pick, drag, pinch and restyle the touch controls, with picked_ as the index the
 * edits work on. Drags and pinches change the control directly, without the layout check; the
 * release then restores the old placement and submits the dropped one to place(). The sliders,
 * MoveBy and Resize go to place() at once, which asks ControlLayout::tryPlace, shows the verdict
 * and refreshes the sliders. dragStart_ holds the placement at the press, both the base of the
 * gesture's sums and the point of return.
 */
#include "menus/ControlEditor.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "scene/GameObject.h"
#include "ui/RectTransform.h"

namespace bb {

BB_COMPONENT(ControlEditor, "ControlEditor");

namespace {
constexpr const char* kHint = "Drag a control to move it";
}

void ControlEditor::describe(TypeBuilder<ControlEditor>& t) {
    t.op("ResetLayout", &ControlEditor::ResetLayout);
}

void ControlEditor::reflect(Reflector& r) {
    r.field("layout", layout);
    r.field("sizeSlider", sizeSlider);
    r.field("opacitySlider", opacitySlider);
    r.field("pickedText", pickedText);
    r.field("messageText", messageText);
}

void ControlEditor::onActivate() {
    if (sizeSlider)
        sizeSub_ = sizeSlider->onValueChanged.subscribe([this](float v) {
            const std::string why = Resize(v);
            if (!why.empty() && picked_ >= 0) sizeSlider->setValueWithoutNotify(layout->controls()[picked_].current.scale);
        });
    if (opacitySlider)
        opacitySub_ = opacitySlider->onValueChanged.subscribe([this](float v) {
            if (picked_ < 0 || !layout) return;
            ControlPlacement p = layout->controls()[picked_].current;
            p.opacity = v;
            place(p);
        });
    // A gesture cut off by an earlier deactivation is dropped here, while the pick itself is kept.
    dragging_ = false;
    showPicked();
    say(kHint);
}

void ControlEditor::onDeactivate() {
    if (sizeSlider && sizeSub_) sizeSlider->onValueChanged.unsubscribe(sizeSub_);
    if (opacitySlider && opacitySub_) opacitySlider->onValueChanged.unsubscribe(opacitySub_);
    // Zero stands for no subscription, so a repeated deactivation doesn't unsubscribe twice.
    sizeSub_ = opacitySub_ = 0;
}

void ControlEditor::say(const std::string& text) {
    if (messageText) messageText->text = text;
}

void ControlEditor::showPicked() {
    const bool any = layout && picked_ >= 0;
    if (pickedText) pickedText->text = any ? layout->controls()[picked_].name : "Pick a control";
    if (!any) return;
    const ControlPlacement& p = layout->controls()[picked_].current;
    // Set without notifying, because the slider handlers call place(), which calls this method
    // again.
    if (sizeSlider) sizeSlider->setValueWithoutNotify(p.scale);
    if (opacitySlider) opacitySlider->setValueWithoutNotify(p.opacity);
}

// The first control of that name wins; when none matches, the earlier pick stays.
bool ControlEditor::Pick(const std::string& name) {
    if (!layout) return false;
    auto& controls = layout->controls();
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (controls[i].name == name) {
            picked_ = static_cast<int>(i);
            showPicked();
            return true;
        }
    return false;
}

// An empty result means the placement was accepted; otherwise it is the reason, given both to the
// message and to the caller.
std::string ControlEditor::place(const ControlPlacement& p) {
    if (!layout || picked_ < 0) return "Pick a control first";
    const std::string why = ControlLayout::tryPlace(layout->controls(), picked_, p, layout->gameObject());
    say(why.empty() ? kHint : "Not there: " + why);
    // Runs after a refusal too, so the sliders return to the values the control really has.
    showPicked();
    return why;
}

std::string ControlEditor::MoveBy(glm::vec2 units) {
    if (!layout || picked_ < 0) return "Pick a control first";
    ControlPlacement p = layout->controls()[picked_].current;
    p.position += units;
    return place(p);
}

std::string ControlEditor::Resize(float scale) {
    if (!layout || picked_ < 0) return "Pick a control first";
    ControlPlacement p = layout->controls()[picked_].current;
    p.scale = scale;
    return place(p);
}

void ControlEditor::ResetLayout() {
    if (!layout) return;
    ControlLayout::reset(layout->controls());
    showPicked();
    say("The default layout is back");
}

void ControlEditor::onPointerDown(const ui::PointerEvent& e) {
    if (!layout) return;
    if (dragging_) {
        // While a drag runs, a second finger only starts the pinch and can't pick another control;
        // a third is ignored.
        if (pinching_ || e.pointerId == dragPointer_) return;
        pinching_ = true;
        pinchPointer_ = e.pointerId;
        fingers_[1] = e.position;
        pinchStartDistance_ = glm::length(fingers_[1] - fingers_[0]);
        return;
    }
    auto& controls = layout->controls();
    // the top-most control under the finger (later children are drawn over earlier ones)
    for (int i = static_cast<int>(controls.size()) - 1; i >= 0; --i) {
        const PlacedControl& c = controls[i];
        // Controls whose name starts with '#' can't be picked by touch, though Pick() still finds
        // them.
        if (!c.object || c.name[0] == '#') continue;
        const ui::ScreenRect r = ControlLayout::extent(*c.object);
        if (e.position.x >= r.x && e.position.x <= r.x + r.w && e.position.y >= r.y && e.position.y <= r.y + r.h) {
            picked_ = i;
            dragging_ = true;
            pinching_ = false;
            dragPointer_ = e.pointerId;
            fingers_[0] = e.position;
            dragStart_ = c.current;
            showPicked();
            return;
        }
    }
}

void ControlEditor::onDrag(const ui::PointerEvent& e) {
    if (!dragging_ || picked_ < 0) return;
    PlacedControl& c = layout->controls()[picked_];
    if (pinching_ && (e.pointerId == dragPointer_ || e.pointerId == pinchPointer_)) {
        // the control keeps its place and grows or shrinks with the fingers' spread
        fingers_[e.pointerId == dragPointer_ ? 0 : 1] = e.position;
        // Fingers that started less than a pixel apart give no usable base for the ratio below.
        if (pinchStartDistance_ < 1) return;
        ControlPlacement p = c.current;
        // The ratio applies to the scale at the press, not to the last event's, so it doesn't
        // compound: a scale of 1 with the fingers going from 200 to 300 pixels apart gives 1.5
        // before the clamp.
        p.scale = std::clamp(dragStart_.scale * glm::length(fingers_[1] - fingers_[0]) / pinchStartDistance_,
                             ControlLayout::kMinScale, ControlLayout::kMaxScale);
        ControlLayout::apply(c, p);
        return;
    }
    if (e.pointerId != dragPointer_) return;
    // follows the finger freely; the rules are checked on the drop
    const ui::UiGeometry geo = ui::uiGeometry(layout->gameObject());
    const float pixelsPerUnit = geo ? geo.screenScale() : 1.0f;
    if (pixelsPerUnit <= 0) return;
    const glm::vec2 moved = e.position - e.pressPosition;
    ControlPlacement p = dragStart_;
    // The whole way since the press is added to the starting place. Screen y grows downwards and
    // the layout's upwards, hence the minus: at 2 pixels a unit, a finger 40 right and 20 down
    // moves the control by (20, -10).
    p.position += glm::vec2(moved.x, -moved.y) / pixelsPerUnit;
    ControlLayout::apply(c, p);
}

void ControlEditor::onPointerUp(const ui::PointerEvent& e) {
    if (!dragging_ || picked_ < 0) return;
    // Only the fingers of this gesture can end it; others lifting are ignored.
    if (e.pointerId != dragPointer_ && !(pinching_ && e.pointerId == pinchPointer_)) return;
    // the pinch or drag ends with the first finger that lifts
    dragging_ = pinching_ = false;
    PlacedControl& c = layout->controls()[picked_];
    const ControlPlacement dropped = c.current;
    // A tap that changed nothing only picks, so there is nothing to check or store.
    if (dropped == dragStart_) return;
    ControlLayout::apply(c, dragStart_);  // tryPlace puts it back here when the drop is refused
    place(dropped);
}

}  // namespace bb
