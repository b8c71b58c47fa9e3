/*
 * Connects one button to the input manager's events and to the UI's selection and pointer
 * callbacks. A direction press reaches OnInputEvent of each subscribed button, but just the
 * selected one acts on it and passes the selection to its neighbour through a sequence. Submit and
 * click both end in the virtual pressed(), which a subclass can extend. The subscription lasts
 * from onActivate to onDeactivate.
 */
#include "menus/UIButtonEvents.h"

#include "base/GlobalAudioPlayer.h"
#include "scene/GameObject.h"
#include "scene/Scene.h"
#include "scene/Time.h"
#include "ui/EventSystem.h"
#include "ui/Selectable.h"

namespace bb {

namespace {
// The automatic selection as a menu opens comes within this many seconds and stays silent.
constexpr double kSilentAfterOpen = 0.1;
}  // namespace

void UIButtonEvents::describe(TypeBuilder<UIButtonEvents>& t) { t.op("LoadScene", &UIButtonEvents::LoadScene); }

void UIButtonEvents::onActivate() {
    // Taken before the selection at the end of this method, so that onSelect measures from this
    // opening and not from an earlier one.
    menuOpenTime = static_cast<float>(Time::time());
    inputSub_ = InputManager::onInputEvent.subscribe(
        [this](const std::string& action, BUTTONSTATE state) { OnInputEvent(action, state); });
    if (!inputManager) inputManager = gameObject().scene().findObjectOfType<InputManager>(true);
    if (selectOnStart) ui::EventSystem::setSelected(&gameObject());
}

void UIButtonEvents::onDeactivate() {
    InputManager::onInputEvent.unsubscribe(inputSub_);
    inputSub_ = 0;
}

void UIButtonEvents::onFrame() {
    // Gives the selection back to this button when nothing is selected; a selection held by
    // another control is left alone. With input types other than keyboard and joypad an empty
    // selection stays empty.
    if (!inputManager || !selectOnStart || ui::EventSystem::selected()) return;
    if (inputManager->inputType == INPUTTYPE::KEYBOARD || inputManager->inputType == INPUTTYPE::JOYPAD)
        ui::EventSystem::setSelected(&gameObject());
}

void UIButtonEvents::OnInputEvent(const std::string& action, BUTTONSTATE state) {
    if (state != BUTTONSTATE::PRESS || ui::EventSystem::selected() != &gameObject()) return;
    ui::NavDirection direction;
    if (action == "Up") direction = ui::NavDirection::Up;
    else if (action == "Down") direction = ui::NavDirection::Down;
    else if (action == "Left") direction = ui::NavDirection::Left;
    else if (action == "Right") direction = ui::NavDirection::Right;
    else return;
    const auto* here = gameObject().getComponent<ui::Selectable>();
    if (ui::Selectable* next = here ? here->findSelectable(direction) : nullptr)
        startSequence("Navigate", selectNextFrame(Ref<GameObject>(&next->gameObject())));
}

// note: a frame later, so that the press that moved the selection is not also heard by the
// control it lands on
Sequence UIButtonEvents::selectNextFrame(Ref<GameObject> next) {
    co_await nextFrame();
    // Tested after the wait, since the control may have been destroyed during that frame.
    if (next) ui::EventSystem::setSelected(next.get());
}

void UIButtonEvents::onSelect() {
    // With the menu opened at 12.0, a selection at 12.05 is silent and one at 12.3 is heard.
    if (Time::time() - menuOpenTime > kSilentAfterOpen) GlobalAudioPlayer::PlaySFX(SFXOnButtonSelect);
}

void UIButtonEvents::onSubmit() { pressed(); }

void UIButtonEvents::onPointerClick(const ui::PointerEvent&) {
    // A button without a Selectable counts as clickable; one that has it must be interactable.
    if (const auto* s = gameObject().getComponent<ui::Selectable>(); !s || s->isInteractable()) pressed();
}

void UIButtonEvents::pressed() { GlobalAudioPlayer::PlaySFX(SFXOnButtonPress); }

void UIButtonEvents::reflect(Reflector& r) {
    UISceneLoader::reflect(r);
    r.field("selectOnStart", selectOnStart);
    r.field("SFXOnButtonPress", SFXOnButtonPress);
    r.field("SFXOnButtonSelect", SFXOnButtonSelect);
    r.field("inputManager", inputManager);
    r.field("menuOpenTime", menuOpenTime);
}

BB_COMPONENT(UIButtonEvents, "UIButtonEvents");

}  // namespace bb
