// The Destruction and Monster modes' controllers switch on the level the menu chose (and, for
// Destruction, one of the surroundings), and the game-over title pulses through its colours.
#include <gtest/gtest.h>

#include <algorithm>

#include "menus/GameOverScreen.h"
#include "base/Picks.h"
#include "fight/DestructionFightController.h"
#include "fight/MonsterFightController.h"
#include "log/Log.h"
#include "menus/DestructionMode.h"
#include "menus/MonsterMode.h"
#include "scene/Engine.h"
#include "scene/GameObject.h"
#include "scene/Random.h"
#include "scene/Time.h"
#include "ui/Text.h"

namespace bb::test {
namespace {

// Builds a small object tree by hand, hangs a mode controller or a game-over screen on it, lets
// the engine run and checks what ended up switched on or how the title is coloured. buildRoot
// makes the tree with everything switched off and returns its parts in a ModeRoot. A test then
// fills the controller's lists, sets the choice in Picks and only after that switches the root on.
// A log capture shows whether the code under test complained.
struct ModeRoot {
    GameObject* root = nullptr;
    std::vector<GameObject*> levels, surroundings;
};

ModeRoot buildRoot(Engine& engine, int levelCount, int surroundingCount) {
    ModeRoot m;
    m.root = engine.scene().buildObject("Mode");
    // The root stays off so that the controller added later does not start before its lists and
    // the menu's choice are in place.
    m.root->setActive(false);
    for (int i = 0; i < levelCount; ++i) {
        m.levels.push_back(engine.scene().buildObject("Level" + std::to_string(i + 1), m.root));
        // Each child is off by its own flag, so once the root goes on, a level with activeSelf set
        // is one the controller switched on.
        m.levels.back()->setActive(false);
    }
    for (int i = 0; i < surroundingCount; ++i) {
        m.surroundings.push_back(engine.scene().buildObject("Sky" + std::to_string(i), m.root));
        m.surroundings.back()->setActive(false);
    }
    engine.scene().attach(m.root);
    return m;
}

int activeCount(const std::vector<GameObject*>& list) {
    return static_cast<int>(std::count_if(list.begin(), list.end(), [](GameObject* o) { return o->activeSelf(); }));
}

TEST(ModeControllers, SwitchOnTheChosenLevelAndForDestructionOneSurroundings) {
    struct Case {
        bool destruction;
        int chosen;
        int activeLevel;       // -1: none
        int activeSurroundings;
    };
    // The choice counts from 1: 3 means index 2. With five levels, 6 gives index 5 and 0 gives
    // index -1; both leave every level off, yet Destruction still gets its surroundings.
    for (const Case c : {Case{true, 3, 2, 1}, Case{false, 1, 0, 0}, Case{true, 6, -1, 1}, Case{false, 0, -1, 0}}) {
        Engine engine;
        // The seed makes the draw of the surroundings repeatable; the test checks only how many
        // are on, not which.
        Random::seed(3);
        log::Capture cap;
        ModeRoot m = buildRoot(engine, 5, c.destruction ? 3 : 0);
        if (c.destruction) {
            auto* d = m.root->addComponent<DestructionFightController>();
            d->Levels.assign(m.levels.begin(), m.levels.end());
            d->randomEnvironment.assign(m.surroundings.begin(), m.surroundings.end());
            Picks::destructionLevel = c.chosen;
        } else {
            auto* n = m.root->addComponent<MonsterFightController>();
            n->Levels.assign(m.levels.begin(), m.levels.end());
            Picks::monsterLevel = c.chosen;
        }
        m.root->setActive(true);
        engine.runFrames(1);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(m.levels[i]->activeSelf(), i == c.activeLevel) << "level " << i + 1;
        EXPECT_EQ(activeCount(m.surroundings), c.activeSurroundings);
        // A level the list does not have is an error, never an index past its end.
        EXPECT_EQ(!cap.errors().empty(), c.activeLevel < 0) << "chosen " << c.chosen;
    }
}

TEST(GameOverScreen, TheTitleRunsThroughTheGradientAndBackInTwoOverSpeedSeconds) {
    Engine engine;
    log::Capture cap;
    GameObject* screen = engine.scene().buildObject("GameOver");
    GameObject* title = engine.scene().buildObject("Title", screen);
    auto* text = title->addComponent<ui::Text>();
    auto* over = screen->addComponent<GameOverScreen>();
    over->text = text;
    over->ColorTransition.keys = {{0, {1, 0, 0, 1}}, {1, {0, 0, 1, 1}}};
    // Attaching must log the missing subtext without a frame being run, so the text and the
    // gradient are set before it.
    engine.scene().attach(screen);
    EXPECT_TRUE(cap.contains("no subtext assigned"));
    // one of the screens that load scenes, found as such
    const auto loaders = engine.scene().findObjectsOfType<UISceneLoader>();
    EXPECT_EQ(loaders.size(), 1u);
    EXPECT_TRUE(!loaders.empty() && loaders[0] == over);
    const double start = Time::time();
    auto blueAt = [&](double t) {
        // Runs only the time still missing since start, so calls must come with rising t: the
        // second one adds about 0.286 s to the first.
        engine.runFor(t - (Time::time() - start));
        return text->color.b;
    };
    // speed 3.5: red at 0, blue at 1 / 3.5 s, red again at 2 / 3.5 s.
    EXPECT_NEAR(blueAt(1.0 / 3.5), 1.0f, 0.08f);
    // The tolerance leaves room for whole frames: at 60 a second, one frame moves the gradient by
    // 3.5 / 60 = 0.058.
    EXPECT_NEAR(blueAt(2.0 / 3.5), 0.0f, 0.08f);
    // The value climbs from 0 to 1 and falls back every 2 units: 2.5 is 0.5 into a climb, 3.25 is
    // 0.25 into a fall.
    EXPECT_NEAR(pingPong(2.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(pingPong(3.25f), 0.75f, 1e-6f);
}

}  // namespace
}  // namespace bb::test
