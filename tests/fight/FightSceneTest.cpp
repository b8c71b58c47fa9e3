// The fight scene as shipped: every level of belt 1 starts with the fighter on its start
// marker, time stopped and the objective shown; the start control begins the fight.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "economy/CurrencyManager.h"
#include "base/Picks.h"
#include "base/PrefKeys.h"
#include "level/EnemyWaveSystem.h"
#include "fight/GameManager.h"
#include "menus/BeltSelection.h"
#include "menus/UITextWrap.h"
#include "menus/LevelSelection.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "render/Display.h"
#include "scene/Engine.h"
#include "log/Log.h"
#include "store/Prefs.h"
#include "render/RenderSystem.h"
#include "data/SceneManager.h"
#include "data/Settings.h"
#include "ui/Text.h"
#include "scene/Time.h"
#include "ui/UiDraw.h"

using namespace bb;

namespace {

// The ASSERT macros here return only from this helper, so a test goes on after a failed load. That
// is why the callers check GameManager::instance for null before they use it.
void startFight(Engine& engine, int level) {
    ASSERT_TRUE(Settings::load());  // as the program does before any scene
    // Stored preferences are wiped before the scene loads, which makes a new player. The coin
    // check of the pause test, 500 plus the prize, depends on it.
    Prefs::deleteAll();
    PrefKeys::ModetoPlay().set(0);
    // The picks are globals that survive from one scene or test to the next, so both are set
    // before the load and not left to an earlier value.
    Picks::belt = 1;
    Picks::level = level;
    ASSERT_TRUE(SceneManager::loadSceneNow("01_Game"));
    engine.runFrames(3);
}

// Gives null both when the path names no object and when the object has no Button. A caller that
// clicks the result at once relies on the path being right.
ui::Button* control(Engine& engine, const char* path) {
    GameObject* o = engine.scene().find(path, true);
    return o ? o->getComponent<ui::Button>() : nullptr;
}

class FightScene : public ::testing::TestWithParam<int> {};

TEST_P(FightScene, TheFighterStartsOnTheMarkerWithTheObjectiveShown) {
    const int level = GetParam();
    Engine engine;
    // Capturing starts before the scene is loaded, so errors logged during the load are caught
    // too. The same capture is checked again at the end of the test.
    log::Capture cap;
    startFight(engine, level);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(cap.errors().empty()) << cap.errors().front();

    GameManager* gm = GameManager::instance;
    ASSERT_NE(gm, nullptr);
    EnemyWaveSystem* waves = EnemyWaveSystem::instance;
    ASSERT_NE(waves, nullptr);
    // The search leaves out the second argument that control() passes. Finding the object this way
    // is taken as proof that the level is active.
    GameObject* chosen = engine.scene().find("Modes/Adventure/Belt1/Level" + std::to_string(level));
    ASSERT_NE(chosen, nullptr) << "the chosen level is switched on";
    // The wave system may sit on the level object itself or anywhere below it; both count as
    // belonging to the chosen level.
    EXPECT_TRUE(&waves->gameObject() == chosen || waves->transform().isChildOf(chosen->transform()))
        << "the wave system of the chosen level";
    ASSERT_TRUE(gm->instantiatedPlayer);
    ASSERT_TRUE(waves->PlayerPosition);
    const glm::vec3 start = waves->PlayerPosition->transform().position();
    const glm::vec3 at = gm->instantiatedPlayer->transform().position();
    EXPECT_LT(glm::length(at - start), 1e-3f) << "fighter at the start marker";
    EXPECT_TRUE(gm->instantiatedPlayer->compareTag("Player"));

    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f) << "the level waits for the player";
    ASSERT_TRUE(gm->StartObjectivepanel);
    EXPECT_TRUE(gm->StartObjectivepanel->activeInHierarchy());
    ASSERT_TRUE(gm->LevelObjectiveText);
    EXPECT_FALSE(waves->levelObjectivetext.empty());
    // The panel holds the wrapped text, with line breaks the wave system's raw objective need not
    // have, so the expected value goes through the same wrap at 44 characters.
    EXPECT_EQ(gm->LevelObjectiveText->text, UITextWrap::wrap(waves->levelObjectivetext, 44))
        << "the level's objective, in lines that fit the panel";
    EXPECT_GT(waves->totalEnemies, 0);
    EXPECT_GT(waves->Levelprice, 0);
    // A level shows either the clock or the progress bar. Timed and bonus levels take the clock,
    // so the percentage and the bar's maximum are checked only in the other branch.
    if (waves->isTimeLimitLevel || waves->isBonusLevel) {
        EXPECT_TRUE(gm->timeimage->activeInHierarchy());
        EXPECT_FALSE(gm->Progressbar->gameObject().activeInHierarchy());
    } else {
        EXPECT_FALSE(gm->timeimage->activeInHierarchy());
        EXPECT_TRUE(gm->Progressbar->gameObject().activeInHierarchy());
        EXPECT_EQ(gm->progresspercent->text, "0%");
        EXPECT_FLOAT_EQ(gm->Progressbar->maxValue, static_cast<float>(waves->totalEnemies));
    }
    // The list holds the addresses of the members, so each entry is dereferenced once to reach the
    // member and then used to reach its object.
    for (const auto* panel : {&gm->Pausepanel, &gm->Revivepanel, &gm->beltNoticeImage})
        EXPECT_FALSE((*panel)->activeInHierarchy());
    // Index 1 is the panel that appears when a revive is declined, and index 2 is the one the
    // Screenshots test switches off after its win picture.
    EXPECT_FALSE(gm->panels[1]->activeInHierarchy());
    EXPECT_FALSE(gm->panels[2]->activeInHierarchy());
    EXPECT_TRUE(gm->panels[3]->activeInHierarchy());

    ui::Button* fight = control(engine, "Panels/Objective/Card/Inner/Fight");
    ASSERT_NE(fight, nullptr);
    fight->click();
    // No frame runs between the click and these checks, so the click itself must restart time and
    // close the panel.
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(gm->StartObjectivepanel->activeInHierarchy());
    engine.runFor(1.0);
    EXPECT_TRUE(gm->instantiatedPlayer);
    // After a second of running time the fighter may have shifted a little, so the tolerance grows
    // from a thousandth of a unit to one whole unit.
    EXPECT_LT(glm::length(gm->instantiatedPlayer->transform().position() - start), 1.0f)
        << "the fighter stands on the street";
    EXPECT_TRUE(cap.errors().empty()) << cap.errors().front();
}

// The prefix makes these tests Belt1/FightScene, which keeps them apart from the plain FightScene
// tests below.
INSTANTIATE_TEST_SUITE_P(Belt1, FightScene, ::testing::Values(1, 2, 3, 4, 5));

TEST(FightScene, ThePauseButtonAndThePausePanelAreWired) {
    Engine engine;
    startFight(engine, 1);
    GameManager* gm = GameManager::instance;
    ASSERT_NE(gm, nullptr);
    // The objective has to be dismissed first, because it already holds time at 0. The scale then
    // goes 1 on Fight, 0 on Pause and 1 on Resume, so each click shows its own effect.
    control(engine, "Panels/Objective/Card/Inner/Fight")->click();
    control(engine, "HUD/InPlay/Pause")->click();
    EXPECT_TRUE(gm->Pausepanel->activeInHierarchy());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    control(engine, "Panels/Pause/Card/Inner/Resume")->click();
    EXPECT_FALSE(gm->Pausepanel->activeInHierarchy());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);

    // Declining the revive fails the level; the fail panel shows the balance with its prize.
    gm->showRevivePanel();
    control(engine, "Panels/Revive/Card/Inner/Decline")->click();
    EXPECT_FALSE(gm->Revivepanel->activeInHierarchy());
    EXPECT_TRUE(gm->panels[1]->activeInHierarchy());
    engine.runFrames(1);
    ASSERT_NE(CurrencyManager::instance, nullptr);
    EXPECT_EQ(CurrencyManager::instance->GetCoins(), 500 + gm->levelFailPrize) << "a new player's coins and the prize";
    GameObject* balance = engine.scene().find("Panels/Fail/Balance/Amount");
    ASSERT_NE(balance, nullptr);
    // The label is compared with the wallet and not with a fixed number, so it must show the
    // balance after the prize was added.
    EXPECT_EQ(balance->getComponent<ui::Text>()->text, std::to_string(CurrencyManager::instance->GetCoins()));
}

// Pictures of the scene's screens for looking at: BB_FIGHT_SHOTS=<folder> writes them.
TEST(FightScene, Screenshots) {
    const char* folder = std::getenv("BB_FIGHT_SHOTS");
    // GTEST_SKIP returns from the test, so an ordinary run creates no display.
    if (!folder) GTEST_SKIP() << "set BB_FIGHT_SHOTS to a folder to write the pictures";
    // The last argument 0 keeps a video driver already set in the environment. The variable must
    // be set before the display is created, since SDL reads it when video starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    DisplayOptions options;
    options.window.vsync = false;
    auto display = Display::create(options);
    ASSERT_NE(display, nullptr);
    Engine engine;
    // The lambda refers to display, and the render system is declared after both display and
    // engine. It is therefore destroyed first, while everything it uses still exists.
    RenderSystem render(display->renderer(), [&] { return display->frameSize(); });
    ui::Canvas::setScreenSize(glm::vec2(display->frameSize()));
    render.addOverlay([&](Renderer& r) { drawUi(engine.scene(), r); });
    engine.addSubsystem(&render);
    // Two frames run before each picture, so a change made just before the call has been drawn.
    // The file is named after the shot, for example "hud.png" in the folder.
    const auto shot = [&](const std::string& name) {
        engine.runFrames(2);
        display->renderer().screenshot(std::string(folder) + "/" + name + ".png");
    };
    startFight(engine, 1);
    GameManager* gm = GameManager::instance;
    shot("objective");
    control(engine, "Panels/Objective/Card/Inner/Fight")->click();
    engine.runFor(1.5);
    shot("hud");
    gm->pausebutton();
    shot("pause");
    gm->resume();
    // Switched off explicitly, so the revive picture does not depend on resume() hiding the pause
    // panel.
    gm->Pausepanel->setActive(false);
    gm->showRevivePanel();
    shot("revive");
    gm->levelfail();
    shot("fail");
    gm->panels[1]->setActive(false);
    gm->showLevelCompletePanel();
    // The win panel gets 6.5 s to play before its picture, not just the two frames inside shot().
    engine.runFor(6.5);
    shot("win");
    Picks::level = 5;
    gm->panels[2]->setActive(false);
    gm->Home();
    shot("belt");
    // Loads the fight again in the same engine. The pointer gm was taken from the first load and
    // is not used from here on.
    startFight(engine, 4);
    shot("objective4");
    // The engine outlives the render system, so it has to let go of it before the local is
    // destroyed.
    engine.removeSubsystem(&render);
}

}  // namespace
