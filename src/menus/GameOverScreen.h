#pragma once
// A game-over screen, one of the screens that load scenes: its title pulses through a gradient
// of colours.
#include <string>

#include "menus/ColorGradient.h"
#include "menus/UISceneLoader.h"
#include "scene/Ref.h"

namespace bb {

namespace ui {
class Text;
}

class GameOverScreen : public UISceneLoader {
public:
    Ref<ui::Text> text;      ///< the title whose colour pulses
    Ref<ui::Text> subtext;
    std::string TextRestart = "Press any key to restart";    ///< not read
    std::string TextNextLevel = "Press any key to continue"; ///< not read
    ColorGradient ColorTransition;
    float speed = 3.5f;      ///< pulses: once through the gradient and back in 2 / speed s
    bool restartInProgress = false;

    void onActivate() override;
    void onFrame() override;

    void reflect(Reflector& r) override;
    static void describe(TypeBuilder<GameOverScreen>& t);
};

}  // namespace bb
