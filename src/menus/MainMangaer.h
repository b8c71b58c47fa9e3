#pragma once
// The main menu's manager, as far as the duel panel needs it: the menu's panels and the
// loading overlay (its percentage label and slider) shown while the fight scene loads. The
// menu's own operations (mode buttons, the opponent search, sounds) join it with the menu.
#include <vector>

#include "scene/Component.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"
#include "ui/Slider.h"
#include "ui/Text.h"

namespace bb {

class MainMangaer : public Component {
public:
    /// Menu panels: 2 the mode selection, 5 and 6 the duel panels.
    std::vector<Ref<GameObject>> panels;
    /// Shown while "01_Game" loads.
    Ref<GameObject> LoadingScreen;
    Ref<GameObject> NointernetPanel, SearchingOpponentPanel;
    Ref<ui::Slider> slider;
    Ref<ui::Text> Countdown;
    Ref<ui::Text> LoadingScreenPercentText;
    float Timer = 0;  ///< seconds searched so far

    static inline MainMangaer* instance = nullptr;

    void onCreate() override { instance = this; }
    void onBegin() override { instance = this; }
    void onDestroy() override {
        if (instance == this) instance = nullptr;
    }
    /// Leaves the duel panels for the mode selection.
    void resettimer();
    void reflect(Reflector& r) override;
    static void describe(TypeBuilder<MainMangaer>& t);
};

}  // namespace bb
