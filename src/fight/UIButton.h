#pragma once
// A touch button of the fight: sends its action with PRESS when the finger goes down and its
// release action with RELEASE when it goes up. The mega-combo button instead sends on its
// click (megacombo(), bound in data) and then cools down for 7 seconds of game time.
#include <string>

#include "base/InputManager.h"
#include "ui/Button.h"
#include "scene/Component.h"
#include "ui/Image.h"
#include "scene/Ref.h"
#include "scene/Sequence.h"
#include "ui/UiHandlers.h"

namespace bb {

class UIButton : public Component, public ui::IPointerHandler {
public:
    static constexpr float kMegaComboCooldown = 7;  ///< seconds of game time

    std::string actionDown;    ///< sent with PRESS on pointer-down (and by the mega-combo click)
    std::string actionUp;      ///< sent with RELEASE on pointer-up
    Ref<ui::Image> buttonimage;    ///< the cooldown fill of the mega-combo button
    Ref<ui::Button> button;        ///< the mega-combo button, non-interactive while cooling down
    Ref<InputManager> inputmanager;  ///< looked up every frame while missing

    void onActivate() override;
    void onFrame() override;
    void onPointerDown(const ui::PointerEvent& e) override;
    void onPointerUp(const ui::PointerEvent& e) override;
    /// The mega-combo button's click.
    void megacombo();
    /// The cooldown is running.
    bool coolingDown() const { return cooling_; }

    void reflect(Reflector& r) override;
    static void describe(TypeBuilder<UIButton>& b);

private:
    Sequence cooldown();
    float cooldownTime_ = 0;  ///< t of the running cooldown
    bool cooling_ = false;
};

}  // namespace bb
