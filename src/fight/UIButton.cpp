#include "fight/UIButton.h"

#include "scene/GameObject.h"
#include "scene/Scene.h"
#include "scene/Time.h"

namespace bb {

BB_COMPONENT(UIButton, "UIButton");

namespace {
constexpr const char* kCooldown = "cooldown";
}

void UIButton::onActivate() {
    // A cooldown cut short by the controls being hidden goes on where it stopped, so the
    // button never stays disabled.
    if (cooling_) startSequence(kCooldown, cooldown());
}

void UIButton::onFrame() {
    if (!inputmanager) inputmanager = gameObject().scene().findObjectOfType<InputManager>();
}

void UIButton::onPointerDown(const ui::PointerEvent&) {
    // note: the mega-combo button sends only on its click.
    if (inputmanager && !actionDown.empty() && actionDown != "MEGACOMBO")
        inputmanager->OnTouchScreenInputEvent(actionDown, BUTTONSTATE::PRESS);
}

void UIButton::onPointerUp(const ui::PointerEvent&) {
    if (inputmanager && !actionUp.empty()) inputmanager->OnTouchScreenInputEvent(actionUp, BUTTONSTATE::RELEASE);
}

void UIButton::megacombo() {
    if (inputmanager && !actionDown.empty()) inputmanager->OnTouchScreenInputEvent(actionDown, BUTTONSTATE::PRESS);
    cooldownTime_ = 0;
    cooling_ = true;
    stopSequence(kCooldown);
    startSequence(kCooldown, cooldown());
}

Sequence UIButton::cooldown() {
    if (button) button->interactable = false;
    if (buttonimage) {
        buttonimage->setFillAmount(cooldownTime_ / kMegaComboCooldown);
        buttonimage->setEnabled(true);
    }
    while (cooldownTime_ < kMegaComboCooldown) {
        cooldownTime_ += Time::deltaTime();  // scaled: a time scale of 0 holds the cooldown
        if (buttonimage) buttonimage->setFillAmount(cooldownTime_ / kMegaComboCooldown);
        co_await endOfFrame();
    }
    cooling_ = false;
    if (button) button->interactable = true;
    if (buttonimage) buttonimage->setEnabled(false);
}

void UIButton::reflect(Reflector& r) {
    r.field("actionDown", actionDown);
    r.field("actionUp", actionUp);
    r.field("buttonimage", buttonimage);
    r.field("button", button);
    r.field("inputmanager", inputmanager);
}

void UIButton::describe(TypeBuilder<UIButton>& b) { b.op("megacombo", &UIButton::megacombo); }

}  // namespace bb
