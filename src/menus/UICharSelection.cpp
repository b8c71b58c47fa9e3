/*
 * Keeps the list of child portraits and sets the fighter template in
 * GlobalGameSettings::Player1Prefab. Left and right, whether from input events or from the bound
 * operations, go through step(), which finds the marked portrait, clears its mark and calls
 * OnClick on the neighbour; the portrait then stores its own template. While the list is empty a
 * step does nothing.
 */
#include "menus/UICharSelection.h"

#include "base/GlobalGameSettings.h"
#include "menus/UICharSelectionPortrait.h"
#include "scene/GameObject.h"

namespace bb {

void UICharSelection::describe(TypeBuilder<UICharSelection>& t) {
    t.op("LoadScene", &UICharSelection::LoadScene);
    t.op("OnLeftButtonDown", &UICharSelection::OnLeftButtonDown);
    t.op("OnRightButtonDown", &UICharSelection::OnRightButtonDown);
    // The argument arrives as text, so it is wrapped in a Prefab before the call.
    t.op("SelectPlayer", [](UICharSelection& c, const Arg& a) { c.SelectPlayer(Prefab{a.text}); });
}

void UICharSelection::onBegin() {
    // The list is also a reflected field and may already hold entries, which would otherwise
    // appear twice.
    portraits.clear();
    for (UICharSelectionPortrait* p : gameObject().getComponentsInChildren<UICharSelectionPortrait>(true))
        portraits.emplace_back(p);
    if (!portraits.empty() && portraits[0]) GlobalGameSettings::Player1Prefab = portraits[0]->PlayerPrefab;
}

void UICharSelection::onActivate() {
    inputSub_ = InputManager::onInputEvent.subscribe(
        [this](const std::string& action, BUTTONSTATE state) { OnInputEvent(action, state); });
}

void UICharSelection::onDeactivate() {
    InputManager::onInputEvent.unsubscribe(inputSub_);
    inputSub_ = 0;
}

void UICharSelection::OnInputEvent(const std::string& action, BUTTONSTATE state) {
    if (state != BUTTONSTATE::PRESS) return;
    if (action == "Left") OnLeftButtonDown();
    else if (action == "Right") OnRightButtonDown();
}

std::size_t UICharSelection::current() const {
    // The result 0 also stands for an empty list, so step() has to test for that before it
    // indexes.
    for (std::size_t i = 0; i < portraits.size(); ++i)
        if (portraits[i] && portraits[i]->Selected) return i;
    return 0;
}

// note: the step clears the mark and the click does not set one, so each step counts from
// the first portrait again unless the scene marks a portrait itself
void UICharSelection::step(int by) {
    if (portraits.empty()) return;
    const std::size_t here = current();
    if (portraits[here]) portraits[here]->Selected = false;
    // Signed, so that a step left from 0 gives -1 and fails the range test instead of becoming a
    // huge index. The ends do not wrap round: with three portraits, a step right from 2 gives 3
    // and clicks nothing.
    const long next = static_cast<long>(here) + by;
    if (next >= 0 && next < static_cast<long>(portraits.size()) && portraits[next]) portraits[next]->OnClick();
}

void UICharSelection::OnLeftButtonDown() { step(-1); }
void UICharSelection::OnRightButtonDown() { step(1); }

void UICharSelection::SelectPlayer(const Prefab& prefab) { GlobalGameSettings::Player1Prefab = prefab; }

void UICharSelection::reflect(Reflector& r) {
    UISceneLoader::reflect(r);
    r.field("portraits", portraits);
}

BB_COMPONENT(UICharSelection, "UICharSelection");

}  // namespace bb
