#include "fight/UIJoystick.h"

#include <algorithm>
#include <limits>

#include <glm/geometric.hpp>

#include "scene/GameObject.h"
#include "scene/Scene.h"
#include "scene/Time.h"

namespace bb {

BB_COMPONENT(UIJoystick, "UIJoystick");

glm::vec2 UIJoystick::knobOffset() const { return handle ? handle->anchoredPosition : glm::vec2(0.0f); }

glm::vec2 UIJoystick::Coordinates() const {
    const glm::vec2 offset = knobOffset();
    const float length = glm::length(offset);
    if (length < radius) return offset / radius;
    return length > 0 ? offset / length : glm::vec2(0.0f);
}

void UIJoystick::onActivate() {
    returnToStartPos = true;
    held_ = false;
    if (handle) handle->transform().setParent(&transform(), false);
    parentRect = gameObject().getComponent<ui::RectTransform>();
}

glm::vec2 UIJoystick::joystickOffset(const ui::PointerEvent& e) {
    if (!handle) return glm::vec2(0.0f);
    handle->moveToScreenPoint(e.position);
    glm::vec2 offset = handle->anchoredPosition;
    const float length = glm::length(offset);
    if (length > radius) {
        offset *= radius / length;
        handle->anchoredPosition = offset;
    }
    return offset;
}

void UIJoystick::send(glm::vec2 offset) {
    sentThisFrame_ = true;
    if (inputmanager) inputmanager->OnTouchScreenJoystickEvent(offset);  // normalised there
}

void UIJoystick::follow(const ui::PointerEvent& e) {
    const glm::vec2 offset = joystickOffset(e);
    if (handle) handle->anchoredPosition = offset;
    send(offset);
}

void UIJoystick::onPointerDown(const ui::PointerEvent& e) {
    returnToStartPos = false;
    held_ = true;
    follow(e);
}

void UIJoystick::onDrag(const ui::PointerEvent& e) { follow(e); }

void UIJoystick::onPointerUp(const ui::PointerEvent&) {
    returnToStartPos = true;
    held_ = false;
}

void UIJoystick::onFrame() {
    if (!inputmanager) inputmanager = gameObject().scene().findObjectOfType<InputManager>();
    // The fighter's facing follows the direction input one event late, so a finger (or a
    // mouse, or a held key) that rests off centre must keep sending, or the fighter would walk
    // backwards until the finger moved.
    if (held_ && !returnToStartPos && !sentThisFrame_) send(knobOffset());
    sentThisFrame_ = false;
    if (!returnToStartPos) return;
    const glm::vec2 offset = knobOffset();
    if (glm::length(offset) <= std::numeric_limits<float>::denorm_min()) {
        returnToStartPos = false;
        return;
    }
    // The slide is exponential; a fraction above 1 (a frame longer than 1/autoReturnSpeed)
    // would throw the knob past the centre, so it lands on the centre instead.
    const float fraction = std::min(autoReturnSpeed * Time::deltaTime(), 1.0f);
    if (handle) handle->anchoredPosition = offset - offset * fraction;
    send(glm::vec2(0.0f));
    sentThisFrame_ = false;
}

void UIJoystick::reflect(Reflector& r) {
    r.field("handle", handle);
    r.field("radius", radius);
    r.field("autoReturnSpeed", autoReturnSpeed);
    r.field("returnToStartPos", returnToStartPos);
    r.field("parentRect", parentRect);
    r.field("inputmanager", inputmanager);
}

}  // namespace bb
