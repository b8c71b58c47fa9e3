// The real main menu: the duel's search (offline notice, search length, the seconds label) and
// leaving the duel panels, the daily reward hidden when none is due, which mode buttons click,
// the fader over a panel switch, and the menu bot's pick of the duel.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "audio/AudioSystem.h"
#include "data/SceneManager.h"
#include "data/Settings.h"
#include "device/Reachability.h"
#include "base/PrefKeys.h"
#include "log/Log.h"
#include "menus/MainMenuManager.h"
#include "base/UIFader.h"
#include "base/UIManager.h"
#include "scene/Engine.h"
#include "scene/Random.h"
#include "scene/Ref.h"
#include "scene/Time.h"
#include "store/Prefs.h"
#include "input/UiInput.h"
#include "base/UIScreen.h"
#include "ui/Button.h"
#include "ui/EventSystem.h"
#include "ui/Text.h"
#include "device/Clock.h"
#include "base/PrefKeys.h"
#include "scene/Time.h"

using namespace bb;

namespace {

constexpr double kFrame = 0.05;

struct MainMenu : ::testing::Test {
    Engine engine;
    AudioSystem audio{AudioSettings{.useDevice = false, .driver = ""}};
    std::vector<std::string> heard;
    Event<const PlayedSound&>::Id sub = 0;

    void SetUp() override {
        ASSERT_TRUE(Settings::load());
        Settings::set("ads.enabled", false);  // no interstitial over the panels under test
        Prefs::deleteAll();
        Random::seed(3);
        audio.loadSounds();
        sub = audio.played.subscribe([this](const PlayedSound& p) { heard.emplace_back(p.clip); });
    }
    void TearDown() override {
        audio.played.unsubscribe(sub);
        device::setReachabilityOverride(std::nullopt);
    }
    MainMenuManager& open() {
        EXPECT_TRUE(SceneManager::loadSceneNow("MainMenu"));
        engine.runFrames(2, kFrame);
        EXPECT_NE(MainMenuManager::instance, nullptr);
        heard.clear();
        return *MainMenuManager::instance;
    }
    /// The menu of a player who took today's daily reward already: no calendar over it.
    MainMenuManager& openAfterTodaysReward() {
        PrefKeys::lastRewardTime().set(formatLocalTime(Time::localTicks()));
        return open();
    }
    int count(const std::string& name) const { return static_cast<int>(std::count(heard.begin(), heard.end(), name)); }
    static bool panelOn(const MainMenuManager& m, std::size_t i) { return m.panels.at(i)->activeSelf(); }
};

}  // namespace

TEST_F(MainMenu, AnOfflineDeviceGetsTheNoticeAndNoSearch) {
    MainMenuManager& m = open();
    device::setReachabilityOverride(false);
    PrefKeys::ModetoPlay().set(2);
    log::Capture capture;
    m.DuelMenu();
    engine.runFrames(20, kFrame);
    EXPECT_EQ(count("Multisound"), 1);
    EXPECT_EQ(count("Sorrysound"), 1);
    EXPECT_TRUE(capture.contains("No intermnet"));
    EXPECT_TRUE(m.NointernetPanel->activeSelf());
    EXPECT_FALSE(m.SearchingOpponentPanel->activeSelf());
    EXPECT_FALSE(m.isSequenceRunning("FindPlayer"));
    EXPECT_EQ(PrefKeys::ModetoPlay().get(), 2) << "the mode stays as it was";
}

TEST_F(MainMenu, TheSearchLastsItsDrawnSecondsShowingThemRoundedThenOpensTheDuel) {
    MainMenuManager& m = open();
    device::setReachabilityOverride(true);
    m.showModeSelection();
    m.DuelMenu();
    ASSERT_GE(m.randomNumber, 3);
    ASSERT_LE(m.randomNumber, 9);
    EXPECT_TRUE(m.SearchingOpponentPanel->activeSelf());
    // The label follows the seconds searched, rounded to the nearest: 1.4 s shows 1, 1.55 s 2.
    const double started = Time::time();
    engine.runFrames(28, kFrame);
    EXPECT_NEAR(m.Timer, 1.4f, 1e-3f);
    EXPECT_EQ(m.Countdown->text, "1");
    engine.runFrames(3, kFrame);
    EXPECT_EQ(m.Countdown->text, "2");
    EXPECT_TRUE(panelOn(m, 2)) << "the modes stay up while searching";

    while (m.isSequenceRunning("FindPlayer") && Time::time() - started < 12) engine.runFrames(1, kFrame);
    EXPECT_NEAR(m.TimeToWait, static_cast<float>(m.randomNumber), kFrame + 1e-3);
    EXPECT_EQ(PrefKeys::ModetoPlay().get(), 1);
    EXPECT_TRUE(panelOn(m, 5) && panelOn(m, 6));
    EXPECT_FALSE(panelOn(m, 2));
    EXPECT_FALSE(m.SearchingOpponentPanel->activeSelf());

    // Leaving the duel panels: the music again, the modes back, the panels' countdown gone.
    m.resettimer();
    engine.runFrames(1, kFrame);
    EXPECT_EQ(count("Music"), 1);
    EXPECT_TRUE(panelOn(m, 2));
    EXPECT_FALSE(panelOn(m, 5) || panelOn(m, 6));
    EXPECT_EQ(m.Timer, 0);
    engine.runFrames(140, kFrame);
    EXPECT_NE(SceneManager::activeSceneName(), "01_Game") << "the left duel never loads its fight";
}

TEST_F(MainMenu, TheDailyRewardShowsOnlyWhileOneIsDue) {
    MainMenuManager& m = open();
    ASSERT_TRUE(panelOn(m, 0)) << "a fresh store has day 1 due";
    engine.scene().find("Menu/DailyRewardPanel/Card/Inner/ClaimButton")->getComponent<ui::Button>()->click();
    engine.runFrames(2, kFrame);
    MainMenuManager& again = open();
    EXPECT_FALSE(panelOn(again, 0)) << "back in the menu with nothing due";
}

TEST_F(MainMenu, TheAdventureButtonIsSilentTheOtherModesClick) {
    struct Case {
        const char* button;
        int mode;
        int clicks;
    };
    for (const Case& c : {Case{"Menu/Modes/Card/Inner/Adventure", 0, 0}, Case{"Menu/Modes/Card/Inner/Destruction", 2, 1},
                          Case{"Menu/Modes/Card/Inner/Monster", 3, 1}}) {
        open().showModeSelection();
        heard.clear();
        GameObject* button = engine.scene().find(c.button);
        ASSERT_NE(button, nullptr) << c.button;
        button->getComponent<ui::Button>()->click();
        EXPECT_EQ(count("btnclick"), c.clicks) << c.button;
        EXPECT_EQ(PrefKeys::ModetoPlay().get(), c.mode) << c.button;
    }
}

TEST_F(MainMenu, APanelSwitchFadesFromBlack) {
    open();
    engine.runFrames(40, kFrame);  // past the menu's own opening fade
    auto* fader = engine.scene().findObjectOfType<UIFader>();
    ASSERT_TRUE(fader && fader->img);
    EXPECT_FALSE(fader->img->enabled());
    engine.scene().findObjectOfType<UIManager>()->ShowMenu("Modes");
    engine.runFrames(7, kFrame);  // the 0.3 s delay
    ASSERT_TRUE(fader->img->enabled());
    EXPECT_GT(fader->img->color.a, 0.8f);
    engine.runFrames(6, kFrame);
    EXPECT_LT(fader->img->color.a, 0.5f);
    engine.runFrames(6, kFrame);
    EXPECT_FALSE(fader->img->enabled()) << "clear and hidden after half a second";
}

TEST_F(MainMenu, TheColumnTakesTheSelectionSilentlyAndMovingItClicks) {
    openAfterTodaysReward();
    GameObject* play = engine.scene().find("Menu/Home/Play");
    EXPECT_EQ(ui::EventSystem::selected(), play);
    engine.runFrames(4, kFrame);
    EXPECT_EQ(count("prevornext"), 0) << "the selection as the menu opens is silent";
    ASSERT_TRUE(ui::EventSystem::navigate(ui::NavDirection::Down));
    EXPECT_EQ(ui::EventSystem::selected(), engine.scene().find("Menu/Home/Fighters"));
    EXPECT_EQ(count("prevornext"), 1);
}

// The practice page's fighter portraits and yard list, the yard with the chosen fighter, and
// its Home back to the menu.
TEST_F(MainMenu, PracticeTakesTheChosenFighterToTheYardAndHomeComesBack) {
    openAfterTodaysReward();
    engine.scene().findObjectOfType<UIManager>()->ShowMenu("Practice");
    engine.runFrames(1, kFrame);
    engine.scene().find("Menu/Practice/Card/Inner/Fighters/Mira")->getComponent<ui::Button>()->click();
    GameObject* yard = engine.scene().find("Menu/Practice/Card/Inner/Yards/BACK ALLEY");
    ASSERT_NE(yard, nullptr) << "the list built its one entry";
    ui::EventSystem::setSelected(yard);
    ui::EventSystem::submit();
    engine.runFrames(24, kFrame);
    ASSERT_EQ(SceneManager::activeSceneName(), "Practice");
    GameObject* fighter = engine.scene().findWithTag("Player");
    ASSERT_NE(fighter, nullptr);
    EXPECT_EQ(fighter->name.rfind("FighterMira", 0), 0u) << fighter->name;

    engine.scene().find("PracticeHUD/Home")->getComponent<ui::Button>()->click();
    engine.runFrames(24, kFrame);
    EXPECT_EQ(SceneManager::activeSceneName(), "MainMenu");
    EXPECT_NE(MainMenuManager::instance, nullptr);
}

// No screen of the menu is a dead end: from each one Esc (the keys' back) leaves it, through
// its BACK, its close button or its OK, as a finger on that button would. (The duel's search
// may have started loading the fight by then: a scene load leaves the screen too.)
TEST_F(MainMenu, EveryScreenHasAWayBackThatEscTakes) {
    openAfterTodaysReward();
    ui::UiInput input;
    ASSERT_TRUE(input.loadBindings());
    engine.addSubsystem(&input);
    std::vector<std::string> screens;
    for (const UIScreen& s : engine.scene().findObjectOfType<UIManager>()->UIMenus)
        if (s.UI_Name != "Home" && std::find(screens.begin(), screens.end(), s.UI_Name) == screens.end())
            screens.push_back(s.UI_Name);
    for (const std::string& name : screens) {
        SCOPED_TRACE(name);
        if (!MainMenuManager::instance) openAfterTodaysReward();  // the last screen loaded another scene
        auto* ui = engine.scene().findObjectOfType<UIManager>();
        ASSERT_NE(ui, nullptr);
        ui->ShowMenu(name);
        engine.runFrames(100, kFrame);  // the fade in, and the chest's count up to its OK
        Ref<GameObject> root;
        for (const UIScreen& s : ui->UIMenus)
            if (!root && s.UI_Name == name) root = s.UI_Gameobject;
        ASSERT_TRUE(root && root->activeInHierarchy());
        input.push(ui::KeyInput{"Escape", true});
        engine.runFrames(1, kFrame);
        input.push(ui::KeyInput{"Escape", false});
        engine.runFrames(30, kFrame);
        EXPECT_TRUE(!root || !root->activeInHierarchy()) << "Esc left the screen up";
    }
    engine.removeSubsystem(&input);
}
