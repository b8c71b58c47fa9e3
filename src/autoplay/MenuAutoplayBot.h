#pragma once
// The autoplay player from launch (--autoplay with no --mode): it waits out the boot screen;
// in the main menu it taps PLAY and its mode: ADVENTURE, the first open belt it has not
// finished and its highest open level that has a street to fight on; the duel, then waits out the search and the countdown; or
// DESTRUCTION or MONSTER and the highest unlocked level of that list that has content; it plays each fight with the fight bot; and once told the fight is
// decided, it taps HOME on the win or fail panel, back to the menu. It only taps on-screen
// controls, as a finger would, after looking at each screen a moment, and waits while an ad or
// a loading screen is up.
#include <optional>
#include <set>
#include <utility>

#include "autoplay/AutoplayBot.h"
#include "scene/Ref.h"

namespace bb {

class GameManager;

struct MenuAutoplaySettings {
    double readScreen = 0.6;  ///< real seconds a screen is looked at before a tap
    int mode = 0;             ///< 0 adventure, 1 duel, 2 destruction, 3 monster
    AutoplaySettings fight;   ///< how the fights are played
};

class MenuAutoplayBot {
public:
    MenuAutoplayBot(ui::UiInput& input, MenuAutoplaySettings settings);

    /// After each frame.
    void update(Scene& scene);
    /// The fight on screen is decided: go home from its panel.
    void leaveFight() { leave_ = true; }

private:
    void menu(Scene& scene);
    /// Taps the highest open level of a destruction or monster list.
    void pickModeLevel(GameObject& list, int mode);
    void fight(Scene& scene, GameManager& manager);
    /// Taps the interactable on-screen button whose click calls `operation` (with `number`
    /// when it is 0 or more), once the screen has been looked at. True when tapped.
    bool tapButton(Scene& scene, const char* operation, int number = -1);
    /// The screen has been looked at long enough (a new screen starts the look).
    bool looked(const void* screen);
    /// The belt the bot plays next: the first open one with a level still to win in this run.
    int nextBelt() const;

    ui::UiInput& input_;
    MenuAutoplaySettings settings_;
    std::optional<AutoplayBot> fightBot_;
    Ref<GameManager> fightSeen_;
    const void* screenSeen_ = nullptr;
    double screenSeenAt_ = 0;
    bool leave_ = false;
    /// The adventure levels won in this run (belt, level): a belt is played to its end, in
    /// order, before the next one, even though the next belt opens with the last level.
    std::set<std::pair<int, int>> won_;
};

}  // namespace bb
