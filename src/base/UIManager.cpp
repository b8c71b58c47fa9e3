/*
 * Shows named screens by switching the root objects of the UIMenus entries on and off. Showing one
 * by name normally hides them all first, activates the entries that match, lets each of those
 * decide about the touch controls, and ends with the fader. The touch controls are an entry in the
 * same list, so that step calls back into ShowMenu and CloseMenu.
 */
#include "base/UIManager.h"

#include "base/InputManager.h"
#include "log/Log.h"
#include "scene/Scene.h"

namespace bb {

void UIManager::describe(TypeBuilder<UIManager>& t) {
    t.op("ShowMenu", static_cast<void (UIManager::*)(const std::string&)>(&UIManager::ShowMenu));
    t.op("CloseMenu", &UIManager::CloseMenu);
    t.op("DisableAllScreens", &UIManager::DisableAllScreens);
}

void UIManager::onBegin() {
    if (!startScreen.empty()) startSequence("StartScreen", showStartScreen());
}

Sequence UIManager::showStartScreen() {
    co_await nextFrame();
    DisableAllScreens();
    for (const UIScreen& screen : UIMenus) {
        // An entry without an object is passed over without a word here, as DisableAllScreens has
        // just logged it.
        if (screen.UI_Name != startScreen || !screen.UI_Gameobject) continue;
        screen.UI_Gameobject->setActive(true);
        SetTouchScreenControls(screen);
    }
}

void UIManager::ShowMenu(const std::string& name, bool disableAllScreens) {
    if (disableAllScreens) DisableAllScreens();
    for (const UIScreen& screen : UIMenus) {
        if (screen.UI_Name != name) continue;
        if (!screen.UI_Gameobject) {
            log::error("no menu found with name: ", name);
            continue;
        }
        screen.UI_Gameobject->setActive(true);
        SetTouchScreenControls(screen);
    }
    if (UIFader* fader = UI_fader.get()) {
        fader->gameObject().setActive(true);
        if (fader->img) fader->startSequence("Fade", fader->FadeCoroutine(1, 0, 0.5f, 0.3f, true));
    }
}

void UIManager::CloseMenu(const std::string& name) {
    for (const UIScreen& screen : UIMenus)
        if (screen.UI_Name == name && screen.UI_Gameobject) screen.UI_Gameobject->setActive(false);
}

void UIManager::DisableAllScreens() {
    for (const UIScreen& screen : UIMenus) {
        if (screen.UI_Gameobject) screen.UI_Gameobject->setActive(false);
        else log::error("Null ref found in UI with name: ", screen.UI_Name);
    }
}

void UIManager::SetTouchScreenControls(const UIScreen& screen) {
    // The touch controls' own entry stops here. Without this, an entry of that name with
    // showTouchControls set would make ShowMenu and this method call each other without end.
    if (screen.UI_Name == kTouchScreenControls) return;
    // The input manager may sit on the touch controls themselves, hidden with them.
    const InputManager* input = gameObject().scene().findObjectOfType<InputManager>(true);
    // Without an input manager, or with another input type, the touch controls stay as they are.
    if (!input || input->inputType != INPUTTYPE::TOUCHSCREEN) return;
    if (screen.showTouchControls) ShowMenu(kTouchScreenControls, false);
    else CloseMenu(kTouchScreenControls);
}

void UIManager::reflect(Reflector& r) {
    r.field("UI_fader", UI_fader);
    r.field("UIMenus", UIMenus);
    r.field("startScreen", startScreen);
}

BB_COMPONENT(UIManager, "UIManager");

}  // namespace bb
