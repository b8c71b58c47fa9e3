// The duel on the real content: the menu's opponent presentation (countdown, re-roll, the load
// of the fight) and the fight's start (the countdown with the controls and the opponent's AI
// off, the opponent the menu chose), the roster's checks and the offline device.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "audio/AudioSystem.h"
#include "base/Picks.h"
#include "level/CameraFollow.h"
#include "actors/HealthSystem.h"
#include "data/Resources.h"
#include "data/SceneLoader.h"
#include "data/SceneManager.h"
#include "data/Settings.h"
#include "device/Reachability.h"
#include "economy/CurrencyManager.h"
#include "base/PrefKeys.h"
#include "actors/EnemyAI.h"
#include "fight/DuelRoster.h"
#include "fight/DuelFightController.h"
#include "menus/GameStart.h"
#include "log/Log.h"
#include "menus/MainMenuManager.h"
#include "menus/DuelMenu.h"
#include "scene/Engine.h"
#include "scene/Random.h"
#include "store/Prefs.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "scene/Time.h"

using namespace bb;

namespace {

// One step is 20 frames a second, so the times given to runTo are multiples of 0.05 s that frames
// can land on, and a change may be seen up to one frame late.
constexpr double kFrame = 0.05;

const DuelRoster& roster() { return DuelRoster::current(); }

// Sounds started, by name, in order.
struct HeardSounds {
    // Declared before the names and the subscription, so it is built first and destroyed last. It
    // runs without a sound device, which leaves the played event as the way to hear what started.
    AudioSystem audio{AudioSettings{.useDevice = false, .driver = ""}};
    std::vector<std::string> names;
    Event<const PlayedSound&>::Id sub = 0;
    // The handler keeps this object's address, so a HeardSounds must stay where it was built until
    // its destructor has unsubscribed.
    HeardSounds() {
        audio.loadSounds();
        sub = audio.played.subscribe([this](const PlayedSound& p) { names.emplace_back(p.clip); });
    }
    // Runs before the members are destroyed, so the audio system still exists when the handler is
    // taken off.
    ~HeardSounds() { audio.played.unsubscribe(sub); }
    int count(const std::string& name) const { return static_cast<int>(std::count(names.begin(), names.end(), name)); }
};

// The active opponent of the loaded duel, the only one of the list switched on.
GameObject* activeOpponent() {
    // Without a controller there is no duel, and the result is null just as when no entry or more
    // than one is active. Callers therefore check for null before they read the opponent.
    DuelFightController* duel = DuelFightController::instance;
    if (!duel) return nullptr;
    GameObject* found = nullptr;
    for (const auto& o : duel->enemieslist)
        if (o && o->activeSelf()) {
            if (found) return nullptr;  // two at once is no duel
            found = o.get();
        }
    return found;
}

// Gives an empty name for a null opponent or one without EnemyAI, so a missing opponent shows up
// as a failed comparison of names and not as a crash.
std::string nameOf(GameObject* opponent) {
    auto* ai = opponent ? opponent->getComponent<EnemyAI>() : nullptr;
    return ai ? ai->enemyName : "";
}

// ---- the menu's duel panel ----------------------------------------------------------------

struct DuelMenuTest : ::testing::Test {
    Engine engine;
    HeardSounds heard;
    Ref<DuelMenu> panel;
    Ref<GameObject> loading;
    double opened = 0;

    // The preferences are wiped before the mode is stored, because the wipe would take the mode
    // with it. The fixed seed makes the opponent drawn the same on each run.
    void SetUp() override {
        ASSERT_TRUE(Settings::load());
        Prefs::deleteAll();
        Random::seed(5);
        PrefKeys::ModetoPlay().set(1);  // stored by the search that found the opponent
    }
    // The wallet's keys are written before the scene loads, so what starts with the scene finds
    // the balance. The time is taken after the load and before any frame runs, which makes it the
    // zero that runTo counts from.
    void open(int coins) {
        Prefs::setInt("FirstTimeUpdate", 1);  // the wallet's first start is long past
        Prefs::setInt("coins", coins);
        ASSERT_TRUE(SceneManager::loadSceneFileNow(Resources::root() + "/scenes/DuelPreview.json"));
        panel = engine.scene().findObjectOfType<DuelMenu>();
        ASSERT_TRUE(panel);
        ASSERT_TRUE(MainMenuManager::instance);
        loading = MainMenuManager::instance->LoadingScreen;
        opened = Time::time();
    }
    // A missing panel or text gives "?", which cannot be mistaken for a countdown that is there
    // but empty.
    std::string shown() const { return panel && panel->countdownText ? panel->countdownText->text : "?"; }
    bool countdownShown() const { return panel && panel->countdownText && panel->countdownText->enabled(); }
    // Returns null while no portrait is up, as during a search. Unlike activeOpponent it does not
    // reject two active entries but gives the last one.
    GameObject* portraitShown() const {
        GameObject* found = nullptr;
        for (const auto& p : panel->Enemylist)
            if (p && p->activeSelf()) found = p.get();
        return found;
    }
    std::string portraitName() const {
        GameObject* p = portraitShown();
        Transform* t = p ? p->transform().find("Inner/Name") : nullptr;
        auto* text = t ? t->gameObject().getComponent<ui::Text>() : nullptr;
        return text ? text->text : "";
    }
    // Either sign counts: the loading screen is up, or the fight's scene is already the active
    // one. The scene's name is asked first, so the menu's loading screen is not consulted once the
    // fight is there.
    bool fightLoading() const {
        return SceneManager::activeSceneName() == "01_Game" || (loading && loading->activeInHierarchy());
    }
    // Presses the button found in the scene and does not call the panel directly, so the button's
    // place and its wiring in the scene file are tested as well.
    void reroll() {
        GameObject* button = engine.scene().find("Menu/DuelPanel/Reroll");
        ASSERT_NE(button, nullptr);
        button->getComponent<ui::Button>()->click();
    }
    // Runs to `seconds` after the panel opened.
    void runTo(double seconds) {
        while (Time::time() + 1e-9 < opened + seconds) engine.runFrames(1, kFrame);
    }
};

TEST_F(DuelMenuTest, TheCountdownShowsTheSecondsLeftRoundedToTheNearestAndLoadsTheFightAtZero) {
    open(500);
    // The opponent appears 0.1 s after the panel. With 0.05 s frames about 5 − t seconds are
    // left t seconds after the panel opened: the frame that ends the wait counts twice, once
    // as the wait ends and once at that frame's end.
    struct Case {
        double at;  ///< seconds after the panel opened
        const char* shown;
        bool loading;
    };
    // The times must rise, since runTo only moves forward: an earlier time after a later one would
    // return at once and check the wrong moment.
    for (const Case& c : {Case{0.3, "5", false},   // 4.7 s left
                          Case{0.4, "5", false},   // 4.6 s left rounds up
                          Case{0.75, "4", false},  // 4.25 s left
                          Case{4.35, "1", false},  // 0.65 s left
                          Case{4.75, "0", false},  // 0.25 s left: the last half second shows 0
                          Case{5.2, "", true}}) {  // the loop ended on 0 and the fight loads
        runTo(c.at);
        // Once the fight loads the panel's text no longer matters, so the last case leaves its
        // text empty and checks the loading alone.
        if (!c.loading) {
            EXPECT_EQ(shown(), c.shown) << "at " << c.at << " s";
        }
        EXPECT_EQ(fightLoading(), c.loading) << "at " << c.at << " s";
    }
}

struct Reroll {
    int coins;
    // Whether the balance covers the price: 49 coins do not, 50 are just enough.
    bool rerolled;
};
// Taking DuelMenuTest as the base gives each balance a fresh engine, wiped preferences and the
// same seed, so the runs differ in their coins alone.
class DuelReroll : public DuelMenuTest, public ::testing::WithParamInterface<Reroll> {};

TEST_P(DuelReroll, AnotherOpponentNeedsTheBalanceAndTakesNothing) {
    const Reroll c = GetParam();
    open(c.coins);
    runTo(2.0);
    GameObject* before = portraitShown();
    ASSERT_NE(before, nullptr);
    reroll();
    runTo(2.2);
    EXPECT_EQ(heard.count("Multisound"), 1);
    EXPECT_EQ(CurrencyManager::instance->GetCoins(), c.coins) << "the price is checked, never paid";
    // The true lets the search find an object that is switched off, which this one is expected to
    // be when the re-roll was refused.
    GameObject* researching = engine.scene().find("Menu/DuelPanel/Researching", true);
    ASSERT_NE(researching, nullptr);
    if (!c.rerolled) {
        EXPECT_EQ(portraitShown(), before);
        EXPECT_FALSE(researching->activeSelf());
        // 2.2 s after opening 5 − 2.2 = 2.8 s are left, which rounds to 3, so the refused press
        // neither stopped nor restarted the count.
        EXPECT_EQ(shown(), "3") << "the countdown goes on";
        runTo(5.3);
        EXPECT_TRUE(fightLoading());
        return;
    }
    // During the search the old portrait and the countdown are both gone, so no opponent can be
    // taken for the chosen one.
    EXPECT_EQ(portraitShown(), nullptr);
    EXPECT_TRUE(researching->activeSelf());
    EXPECT_FALSE(countdownShown());
    runTo(5.4);  // 3 s of searching, 0.1 s to the new opponent, 0.3 s of its countdown
    EXPECT_FALSE(researching->activeSelf());
    EXPECT_NE(portraitShown(), nullptr);
    EXPECT_TRUE(countdownShown());
    EXPECT_EQ(shown(), "5") << "a new countdown from 5";
    // The first countdown would have ended about 5 s after opening, so at 5.4 s a count left
    // running beside the new one would already have begun the load.
    EXPECT_FALSE(fightLoading()) << "the stopped countdown does not load the fight";
    // The new opponent appears at about 2.0 + 3 + 0.1 = 5.1 s and its countdown takes 5 s more, so
    // the load is due at about 10.1 s.
    runTo(10.3);
    EXPECT_TRUE(fightLoading());
}

// 49 and 50 stand on either side of the price. The coins become part of the test's name, and names
// must differ within a suite, so two rows with the same balance would clash.
INSTANTIATE_TEST_SUITE_P(Balances, DuelReroll,
                         ::testing::Values(Reroll{49, false}, Reroll{50, true}, Reroll{1000, true}),
                         [](const auto& info) { return "Coins" + std::to_string(info.param.coins); });

TEST_F(DuelMenuTest, AReRollInTheLastHalfSecondStillLoadsTheFight) {
    open(500);
    // About 0.2 s are left here, which shows as 0 although the count has not ended.
    runTo(4.8);
    ASSERT_EQ(shown(), "0");
    ASSERT_FALSE(fightLoading());
    reroll();
    runTo(5.0);
    // 500 coins are enough for a re-roll, so the price is not what lets the load go on. A press at
    // 2.0 s would start a 3 s search instead, and nothing would be loading yet.
    EXPECT_TRUE(fightLoading());
}

TEST_F(DuelMenuTest, TheFightMeetsTheOpponentTheMenuShowedWhateverItsBars) {
    for (unsigned long long seed : {3ull, 8ull}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Replaces the seed set in SetUp, so each pass has its own draw. The opponent is not
        // assumed: its name and index are read back from the menu.
        Random::seed(seed);
        open(500);
        runTo(1.0);
        // The name and the index are read while the portrait is up, since the menu's scene is
        // replaced by the fight later on.
        const std::string name = portraitName();
        const int index = Picks::duelOpponent;
        ASSERT_EQ(name, roster().opponents.at(index).name);
        runTo(6.0);
        ASSERT_EQ(SceneManager::activeSceneName(), "01_Game");
        GameObject* opponent = activeOpponent();
        EXPECT_EQ(nameOf(opponent), name);
        // A missing opponent counts as 0 health, so the test can report the wrong name above and
        // go on without reading through null.
        const float health = opponent ? opponent->getComponent<HealthSystem>()->MaxHp : 0;

        // The same opponent entered straight, with no bars drawn: the same unit.
        ASSERT_TRUE(SceneManager::loadSceneNow("01_Game"));
        engine.runFrames(2, kFrame);
        // The test has not touched Picks::duelOpponent, so this fight reads the menu's choice
        // again. Equal health shows that the bars drawn in the menu do not reach the unit.
        GameObject* direct = activeOpponent();
        ASSERT_NE(direct, nullptr);
        EXPECT_EQ(nameOf(direct), name);
        EXPECT_EQ(direct->getComponent<HealthSystem>()->MaxHp, health);
    }
}

// ---- the fight's start --------------------------------------------------------------------

struct DuelStart : ::testing::Test {
    Engine engine;
    HeardSounds heard;

    // The mode and the opponent are set before the load because the fight takes them up as it
    // starts. The time is noted before the first frame, so that frame already counts as 0.05 s,
    // and after it a test can ask for the active opponent.
    void start(int opponent) {
        ASSERT_TRUE(Settings::load());
        Prefs::deleteAll();
        Random::seed(9);
        PrefKeys::ModetoPlay().set(1);
        Picks::duelOpponent = opponent;
        ASSERT_TRUE(SceneManager::loadSceneNow("01_Game"));
        started = Time::time();
        engine.runFrames(1, kFrame);
    }
    // The small margin absorbs rounding: adding 0.05 many times can end a hair below the target,
    // and without the margin one frame too many would run.
    void runTo(double seconds) {
        while (Time::time() + 1e-9 < started + seconds) engine.runFrames(1, kFrame);
    }
    double started = 0;
};

TEST_F(DuelStart, ThreeTwoOneFightWithTheControlsAndTheOpponentOff) {
    start(3);
    DuelFightController* duel = DuelFightController::instance;
    ASSERT_NE(duel, nullptr);
    GameObject* opponent = activeOpponent();
    ASSERT_NE(opponent, nullptr);
    auto* ai = opponent->getComponent<EnemyAI>();
    auto* follow = engine.scene().findObjectOfType<CameraFollow>(true);
    ASSERT_NE(follow, nullptr);
    // A copy of the position, so the later distance is measured against where the opponent was
    // put.
    const glm::vec3 spot = duel->SpawnPoint->transform().position();

    // Each check falls in the middle of its second, far from the moments when the text changes, so
    // a frame more or less does not alter the result.
    for (auto [at, count] : {std::pair{0.5, "3"}, {1.5, "2"}, {2.5, "1"}, {3.5, "FIGHT"}}) {
        runTo(at);
        SCOPED_TRACE(std::string("at ") + std::to_string(at) + " s");
        ASSERT_TRUE(duel->Countdowntxt->gameObject().activeInHierarchy());
        EXPECT_EQ(duel->Countdowntxt->text, count);
        EXPECT_EQ(ui::Canvas::findControl(engine.scene(), "Punch"), nullptr) << "no control to press";
        EXPECT_FALSE(ai->enableAI);
        EXPECT_FALSE(follow->enabled()) << "the camera holds still";
    }
    // The last look before the count ends at about 4 s. The opponent may have shifted by less than
    // 0.05, which leaves room for settling but not for walking.
    runTo(3.95);
    EXPECT_LT(glm::length(opponent->transform().position() - spot), 0.05f) << "the opponent waited where it was put";

    runTo(4.1);
    EXPECT_FALSE(duel->Countdowntxt->gameObject().activeInHierarchy());
    EXPECT_NE(ui::Canvas::findControl(engine.scene(), "Punch"), nullptr);
    EXPECT_TRUE(ai->enableAI);
    EXPECT_TRUE(follow->enabled());
    // Other sounds may start during the count, so only the four that belong to it are kept, in the
    // order heard. The comparison also fails if one of them plays twice. The sound is named
    // "Fight" while the text reads "FIGHT".
    std::vector<std::string> counted;
    for (const auto& n : heard.names)
        if (n == "3" || n == "2" || n == "1" || n == "Fight") counted.push_back(n);
    EXPECT_EQ(counted, (std::vector<std::string>{"3", "2", "1", "Fight"}));
}

class DuelOpponent : public DuelStart, public ::testing::WithParamInterface<int> {};

TEST_P(DuelOpponent, TheChosenEntryStandsAloneOnItsSpotAcrossFromTheFighter) {
    const int k = GetParam();
    // Set up before the load so that errors logged while the scene comes up are caught. The
    // message with front() is evaluated only when the check fails, that is when there is an error
    // to show.
    log::Capture cap;
    start(k);
    EXPECT_TRUE(cap.errors().empty()) << cap.errors().front();
    GameObject* opponent = activeOpponent();
    ASSERT_NE(opponent, nullptr);
    EXPECT_EQ(nameOf(opponent), roster().opponents[k].name);
    DuelFightController* duel = DuelFightController::instance;
    EXPECT_LT(glm::length(opponent->transform().position() - duel->SpawnPoint->transform().position()), 1e-3f);
    GameObject* fighter = engine.scene().findWithTag("Player");
    ASSERT_NE(fighter, nullptr);
    EXPECT_LT(glm::length(fighter->transform().position() - duel->PlayerPosinmultilayer->transform().position()), 1e-3f);
}

// Range leaves out its end, so the indexes 0 to 5 run. The 6 is fixed: a longer roster needs it
// raised here, and also in the next test, where 6 must lie outside the roster.
INSTANTIATE_TEST_SUITE_P(EveryRosterEntry, DuelOpponent, ::testing::Range(0, 6));

TEST_F(DuelStart, AnIndexOutsideTheRosterMeetsTheFirstOpponentAndSaysSo) {
    // One below the roster, one just past its end and one far past it. Each pass has its own
    // capture, so a message about an earlier index cannot satisfy a later check.
    for (int k : {-1, 6, 99}) {
        log::Capture cap;
        start(k);
        EXPECT_EQ(nameOf(activeOpponent()), roster().opponents[0].name) << k;
        EXPECT_TRUE(cap.contains("No opponent " + std::to_string(k))) << k;
    }
}

// ---- lists that stand for the roster ------------------------------------------------------

TEST(DuelLists, AListOfAnotherLengthThanTheRosterIsAnErrorNamingBoth) {
    struct Case {
        const char* component;
        const char* list;
    };
    for (const Case& c : {Case{"Multiplayeringame", "enemieslist"}, Case{"Multiplayer", "Enemylist"}}) {
        Engine engine;
        log::Capture cap;
        // For the first case this gives a Multiplayeringame component whose enemieslist holds
        // Duel/A and Duel/B: paths that exist, but two where the roster has at least six. The
        // length is thus the fault to be reported.
        const auto scene = nlohmann::json::parse(std::string(R"({"version": 1, "objects": [
            {"name": "Duel", "components": [{"type": ")") + c.component + R"(", ")" + c.list +
                                                 R"(": ["Duel/A", "Duel/B"]}],
             "children": [{"name": "A", "active": false}, {"name": "B", "active": false}]}]})");
        std::vector<std::string> errors;
        // A wrong length does not stop the scene from loading. The error is logged and not
        // returned in this list, so the test runs a frame and then reads the capture.
        ASSERT_TRUE(SceneLoader::loadJson(engine.scene(), scene, "duel.json", &errors)) << errors[0];
        engine.runFrames(1);
        // One message must hold the list's name, the roster's file and the count of entries
        // together. Other errors may be logged beside it.
        bool named = false;
        for (const auto& e : cap.errors())
            named |= e.find(c.list) != std::string::npos && e.find(DuelRoster::kFile) != std::string::npos &&
                     e.find("2 entries") != std::string::npos;
        EXPECT_TRUE(named) << c.component;
    }
}

TEST(DuelRosterFile, TheShippedRosterHasSixOpponentsFromEasyToHardest) {
    const DuelRoster& r = roster();
    // A fatal check, because front() and back() below need a roster that is not empty.
    ASSERT_GE(r.size(), 6);
    EXPECT_EQ(r.opponents.front().difficulty, 1);
    EXPECT_EQ(r.opponents.back().difficulty, 5);
}

TEST(DuelRosterFile, EachFaultNamesItsPlace) {
    // A complete, valid entry. Each case spoils a single thing in a copy of it, so a new required
    // key must be added here too or the cases would report that key.
    const nlohmann::json good = {{"name", "Rico"},        {"unit", "EnemyThug"},    {"difficulty", 2},
                                 {"health", 50},          {"damage", 100},          {"walkSpeed", 2},
                                 {"attackInterval", 1.0}, {"defendChance", 10},
                                 {"look",
                                  {{"skin", "#C8966E"},
                                   {"hair", "#141414"},
                                   {"shirt", "#B03A2E"},
                                   {"pants", "#26303E"},
                                   {"shoes", "#E8E8E8"},
                                   {"gloves", "#C8966E"}}}};
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> spoil;
        const char* where;
    };
    // The faults are spread over entries 0 and 1, so a report that always named the same index
    // would fail.
    const std::vector<Case> cases{
        {"no opponents", [](nlohmann::json& f) { f["opponents"] = nlohmann::json::array(); }, "/opponents: is empty"},
        {"unknown unit", [](nlohmann::json& f) { f["opponents"][1]["unit"] = "EnemyNinja"; }, "/opponents/1/unit"},
        {"difficulty 6", [](nlohmann::json& f) { f["opponents"][0]["difficulty"] = 6; }, "/opponents/0/difficulty"},
        {"no health", [](nlohmann::json& f) { f["opponents"][1].erase("health"); }, "/opponents/1/health"},
        {"a word for a colour", [](nlohmann::json& f) { f["opponents"][0]["look"]["shirt"] = "red"; }, "/opponents/0/look/shirt"},
        {"no gloves", [](nlohmann::json& f) { f["opponents"][1]["look"].erase("gloves"); }, "/opponents/1/look/gloves"},
        {"a misspelt key", [](nlohmann::json& f) { f["opponents"][0]["helth"] = 5; }, "/opponents/0/helth"},
    };
    for (const Case& c : cases) {
        // Built anew for each case so that faults do not add up.
        nlohmann::json file = {{"version", 1}, {"opponents", {good, good}}};
        c.spoil(file);
        std::vector<std::string> errors;
        EXPECT_FALSE(DuelRoster::fromJson(file, "Roster.json", errors)) << c.what;
        ASSERT_FALSE(errors.empty()) << c.what;
        // The first error must hold the file's name followed directly by the place.
        EXPECT_NE(errors.front().find(std::string("Roster.json: ") + c.where), std::string::npos)
            << c.what << ": " << errors.front();
    }
    // The counter-check: the unspoiled entry passes, so the refusals above come from the spoiled
    // part.
    std::vector<std::string> errors;
    EXPECT_TRUE(DuelRoster::fromJson({{"version", 1}, {"opponents", {good}}}, "Roster.json", errors)) << errors.front();
}

// ---- the device -----------------------------------------------------------------------------

TEST(DuelDevice, TheOnlineSettingTurnsTheDeviceOffline) {
    ASSERT_TRUE(Settings::load());
    std::vector<std::string> errors;
    // The setting is changed before startGame, which is what carries it over to the device.
    Settings::set("device.online", false);
    ASSERT_TRUE(startGame(errors));
    EXPECT_FALSE(device::isNetworkReachable());
    Settings::set("device.online", true);
    ASSERT_TRUE(startGame(errors));
    device::setReachabilityOverride(true);  // a headless run's device
    EXPECT_TRUE(device::isNetworkReachable());
    // Withdraws the override, which would otherwise outlast this test and decide the answer for
    // later ones in the same process.
    device::setReachabilityOverride(std::nullopt);
}

}  // namespace
