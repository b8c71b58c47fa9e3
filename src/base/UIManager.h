#pragma once
// The registry of named screens: shows one (hiding the others unless asked not to), closes
// screens, and keeps the touch controls shown or hidden with each screen when the game is
// played by touch.
#include <string>
#include <vector>

#include "base/UIFader.h"
#include "base/UIScreen.h"
#include "scene/Component.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"
#include "scene/Sequence.h"

namespace bb {

class UIManager : public Component {
public:
    /// The name of the touch controls' screen.
    static constexpr const char* kTouchScreenControls = "TouchScreenControls";

    Ref<UIFader> UI_fader;
    std::vector<UIScreen> UIMenus;
    /// The screen shown a frame after the scene starts, every other screen hidden (with no
    /// fade: the scene's own opening fade covers it); "" leaves the screens as stored. The
    /// frame lets the pages that start shown read the store before they are hidden.
    std::string startScreen;

    void onBegin() override;

    /// Shows every screen of that name (logs "no menu found with name: " for one without an
    /// object), then runs the fader. With disableAllScreens every screen is hidden first.
    void ShowMenu(const std::string& name, bool disableAllScreens);
    void ShowMenu(const std::string& name) { ShowMenu(name, true); }
    void CloseMenu(const std::string& name);
    void DisableAllScreens();
    /// Touch play only: shows or hides the touch controls as the screen asks.
    void SetTouchScreenControls(const UIScreen& screen);

    void reflect(Reflector& r) override;
    static void describe(TypeBuilder<UIManager>& t);

private:
    Sequence showStartScreen();
};

}  // namespace bb
