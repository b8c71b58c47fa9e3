#pragma once
// A menu button that plays its sounds and can be reached with "Up", "Down", "Left" and
// "Right" presses from the input manager: on opening it may take the selection, a direction
// press moves the selection to the neighbouring control a frame later, being selected plays
// its select sound (not for the automatic selection as the menu opens), a press or submit
// plays its press sound.
#include <cstdint>
#include <string>

#include "base/InputManager.h"
#include "menus/UISceneLoader.h"
#include "scene/Ref.h"
#include "ui/UiHandlers.h"

namespace bb {

class UIButtonEvents : public UISceneLoader, public ui::ISelectHandler, public ui::IPointerHandler {
public:
    bool selectOnStart = false;
    std::string SFXOnButtonPress;
    std::string SFXOnButtonSelect;
    Ref<InputManager> inputManager;
    float menuOpenTime = 0;  ///< scaled seconds when the menu opened

    void onActivate() override;
    void onDeactivate() override;
    void onFrame() override;
    void OnInputEvent(const std::string& action, BUTTONSTATE state);

    void onSelect() override;
    void onSubmit() override;
    void onPointerClick(const ui::PointerEvent& e) override;

    void reflect(Reflector& r) override;
    static void describe(TypeBuilder<UIButtonEvents>& t);

protected:
    /// A press or a submit of this button.
    virtual void pressed();

private:
    Sequence selectNextFrame(Ref<GameObject> next);
    std::uint64_t inputSub_ = 0;
};

}  // namespace bb
