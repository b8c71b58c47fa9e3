// The way from launch to the fight and back: load progress, volumes, the lists' locks on a real
// store, refusals of numbers outside the lists and of levels with no street, the pressed-input
// icons, and the whole flow through the program.
#include <gtest/gtest.h>

#include "TestDir.h"
#include "base/Picks.h"

#include "ProgramRun.h"

#include <sys/wait.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "base/InputManager.h"
#include "data/Resources.h"
#include "data/SceneLoader.h"
#include "base/PrefKeys.h"
#include "log/Log.h"
#include "menus/BeltSelection.h"
#include "menus/DestructionMode.h"
#include "menus/MainMenuManager.h"
#include "menus/SceneLoadProgress.h"
#include "menus/SettingsMenu.h"
#include "menus/UIInputList.h"
#include "menus/LevelSelection.h"
#include "scene/Engine.h"
#include "store/PrefStore.h"
#include "store/Prefs.h"
#include "ui/Button.h"

using namespace bb;
namespace fs = std::filesystem;

namespace {

// Covers the menus on two levels. The list tests load a JSON scene made by listScene into an
// engine inside the test and read back, through openEntries, which buttons the stored unlock
// counts leave open. The flow tests run the program headless through brawlbelt, check its exit
// status and output, and then open the store it wrote. Prefs and Picks are static state shared by
// the code under test, so a test sets the picks it depends on and closes a store when done with
// it.
fs::path freshStore(const std::string& name) {
    const fs::path dir = bb::test::testDir("menus");
    const fs::path file = dir / (name + ".db");
    // SQLite keeps its write-ahead log and shared memory in files beside the database; one left
    // from an earlier run could bring old data back, so they go together with the main file.
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file.string() + suffix);
    return file;
}

// A list of `count` buttons, each with its lock image, on one object carrying the list
// component `type` (its two list fields named `buttons` and `locks`).
nlohmann::json listScene(const std::string& type, const char* buttons, const char* locks, int count) {
    nlohmann::json list = {{"name", "List"}, {"components", nlohmann::json::array()}, {"children", nlohmann::json::array()}};
    nlohmann::json component = {{"type", type}, {buttons, nlohmann::json::array()}, {locks, nlohmann::json::array()}};
    for (int i = 1; i <= count; ++i) {
        const std::string name = "B" + std::to_string(i);
        // In nlohmann's brace syntax a list made up of pairs that start with a string becomes an
        // object, and other lists become arrays; the extra braces are what make components and
        // children arrays. RectTransform comes first and Button second, an order openEntries
        // relies on.
        list["children"].push_back({{"name", name},
                                    {"components", {{{"type", "RectTransform"}}, {{"type", "Button"}}}},
                                    {"children", {{{"name", "Lock"}, {"active", false}}}}});
        // Both fields get scene paths in the same order, so a button and its lock share an index:
        // B1 and B1/Lock at 0, B2 and B2/Lock at 1.
        component[buttons].push_back("Menu/List/" + name);
        component[locks].push_back("Menu/List/" + name + "/Lock");
    }
    list["components"].push_back(component);
    // The explicit array call matters: a brace list around a single json value can be taken as a
    // copy of that value instead of an array holding it.
    nlohmann::json menu = {{"name", "Menu"}, {"components", {{{"type", "Canvas"}}}}, {"children", nlohmann::json::array({list})}};
    return {{"version", 1}, {"objects", nlohmann::json::array({menu})}};
}

struct ListFixture : ::testing::Test {
    Engine engine;
    // A store of its own: the tests run side by side.
    void SetUp() override {
        // The store is named after the running test, so two list tests never share a file.
        ASSERT_TRUE(Prefs::open(freshStore(testing::UnitTest::GetInstance()->current_test_info()->name()).string()));
    }
    void TearDown() override { Prefs::close(); }

    // Builds the list (its locks are applied as it goes live) and reports which entries are
    // open: "1100" for entries 1 and 2.
    std::string openEntries(const std::string& type, const char* buttons, const char* locks, int count,
                            bool firstOffInScene = false) {
        nlohmann::json scene = listScene(type, buttons, locks, count);
        // The path leads through Menu, List and B1 to its second component, the Button. It depends
        // on the layout listScene builds.
        if (firstOffInScene)
            scene["objects"][0]["children"][0]["children"][0]["components"][1]["interactable"] = false;
        std::vector<std::string> errors;
        EXPECT_TRUE(SceneLoader::loadJson(engine.scene(), scene, "list.json", &errors)) << errors[0];
        // The lock states are read only after the list has had a frame in the running scene.
        engine.runFrames(1, 1.0 / 60);
        std::string open;
        for (int i = 1; i <= count; ++i) {
            GameObject* b = engine.scene().find("B" + std::to_string(i));
            GameObject* lock = b->transform().child(0) ? &b->transform().child(0)->gameObject() : nullptr;
            const bool interactable = b->getComponent<ui::Button>()->interactable;
            // Normally a lock is shown exactly when its button is off. An entry 1 switched off by
            // the scene is the exception: it is unlocked, so its lock stays hidden although the
            // button cannot be pressed.
            EXPECT_EQ(lock->activeSelf(), !(interactable || (firstOffInScene && i == 1)))
                << "entry " << i << ": the lock shows exactly when the entry is locked";
            open += interactable ? '1' : '0';
        }
        return open;
    }
};

}  // namespace

TEST(LoadProgress, ShowsTheEngineProgressOverNinetyTruncated) {
    struct Case {
        float progress;
        const char* text;
        float fraction;
    };
    // Progress is divided by 0.9 and capped at 1, and the percentage is cut, not rounded: 0.3
    // gives 33.3 and shows 33%, 0.8999 gives 99.99 and shows 99%, so 100% appears only from 0.9
    // on. Progress 1.0 would come to 111% without the cap.
    for (const Case& c : {Case{0.0f, "0%", 0.0f}, Case{0.3f, "33%", 0.3333f}, Case{0.45f, "50%", 0.5f},
                          Case{0.8999f, "99%", 0.9999f}, Case{0.9f, "100%", 1.0f}, Case{1.0f, "100%", 1.0f}}) {
        EXPECT_EQ(loadPercentText(c.progress), c.text) << "progress " << c.progress;
        EXPECT_NEAR(loadFraction(c.progress), c.fraction, 1e-3f) << "progress " << c.progress;
    }
}

TEST(VolumeSettings, SliderValuesBecomeFiniteDecibelsAndLabels) {
    struct Case {
        float value;
        float db;
        const char* label;
    };
    // Decibels are 20 * log10(value): 0.5 gives -6.02 and 0.29 gives -10.75. The logarithm has no
    // finite result for zero, negative or NaN input, so these land on the floor of -80 and read 0
    // %. As a float, 0.29 lies slightly below 0.29, so cutting instead of rounding could show 28
    // %.
    for (const Case& c : {Case{1.0f, 0.0f, "100 %"}, Case{0.5f, -6.0206f, "50 %"}, Case{0.29f, -10.752f, "29 %"},
                          Case{0.0f, -80.0f, "0 %"}, Case{-1.0f, -80.0f, "0 %"}, Case{NAN, -80.0f, "0 %"}}) {
        const float db = SettingsMenu::volumeToDb(c.value);
        EXPECT_TRUE(std::isfinite(db)) << c.value;
        EXPECT_NEAR(db, c.db, 0.01f) << c.value;
        EXPECT_EQ(SettingsMenu::volumeLabel(c.value), c.label) << c.value;
    }
}

TEST_F(ListFixture, AFreshStoreOpensTheFirstLevelAndStoresItsCount) {
    // The belt number is part of the level list's key: belt 1 reads and writes lvlunlock1.
    Picks::belt = 1;
    EXPECT_EQ(openEntries("levelselection", "levelButtons", "LockedImg", 5), "10000");
    // Opening the list on an empty store also writes the starting count of 1, so the key exists
    // afterwards.
    EXPECT_TRUE(Prefs::hasKey("lvlunlock1"));
    EXPECT_EQ(Prefs::getInt("lvlunlock1"), 1);
}

TEST_F(ListFixture, StoredCountsOpenTheirEntries) {
    struct Case {
        const char* type;
        const char* buttons;
        const char* locks;
        const char* key;
        int stored;
        int count;
        const char* open;
    };
    Picks::belt = 2;
    // The stored count is how many entries are open from the front: 3 of 5 gives 11100 and 2 of 3
    // gives 110. A count beyond the list, 6 for 5 buttons, opens all five. The level list reads
    // lvlunlock2 because belt 2 was picked above.
    for (const Case& c : {Case{"levelselection", "levelButtons", "LockedImg", "lvlunlock2", 3, 5, "11100"},
                          Case{"Beltselection", "beltButtons", "beltLockedImg", "beltunlock", 2, 3, "110"},
                          Case{"DestructionMode", "DeslevelButtons", "DesLockedImg", "Deslvlunlock", 6, 5, "11111"}}) {
        // Every case names its buttons B1, B2 and so on, so the previous list has to go or the
        // lookup by name could find the old buttons.
        engine.scene().clearForLoad();
        // Must come before the list is built, since the locks are applied from the store as it
        // goes live.
        Prefs::setInt(c.key, c.stored);
        EXPECT_EQ(openEntries(c.type, c.buttons, c.locks, c.count), c.open) << c.type;
    }
    EXPECT_FALSE(Prefs::hasKey("Monlvlunlock")) << "a list stores only its own key";
}

TEST_F(ListFixture, AnOpenEntryKeepsTheStateTheSceneGivesIt) {
    Prefs::setInt("beltunlock", 2);
    // The count of 2 leaves entries 1 and 2 unlocked, but the list does not switch on a button the
    // scene turned off: entry 1 stays 0, entry 2 is 1 and the locked entry 3 is 0.
    EXPECT_EQ(openEntries("Beltselection", "beltButtons", "beltLockedImg", 3, true), "010");
}

TEST_F(ListFixture, NumbersOutsideTheListsAndLevelsWithNoStreetStayInTheMenu) {
    Picks::belt = 1;
    // Called only to build the list; the open entries it returns are not needed here.
    openEntries("levelselection", "levelButtons", "LockedImg", 5);
    auto* list = engine.scene().find("List")->getComponent<LevelSelection>();
    log::Capture capture;
    // Entries are numbered from 1, so with five buttons 0 and -3 fall below the range and 6 just
    // above it.
    for (int number : {0, 6, -3}) list->Select(number);
    EXPECT_EQ(Picks::level, 0);
    EXPECT_TRUE(capture.contains("There is no entry 6 in the level list (it has 5); staying in the menu"));

    auto* belts = engine.scene().createObject("Belts")->addComponent<BeltSelection>();
    belts->Selectbelt(1);
    EXPECT_EQ(Picks::belt, 1) << "a belt list with no buttons takes no belt";

    // A destruction level still to come (the game has five) says so and loads nothing.
    engine.scene().createObject("MenuManager")->addComponent<MainMenuManager>();
    GameObject* levels = engine.scene().createObject("Destruction");
    auto* destruction = levels->addComponent<DestructionMode>();
    // Six buttons put number 6 inside the list although the game has no such level. It therefore
    // gets past the range check and reaches the coming-soon notice.
    for (int i = 1; i <= 6; ++i)
        destruction->DeslevelButtons.emplace_back(
            engine.scene().createObject("D" + std::to_string(i), levels)->addComponent<ui::Button>());
    // The manager needs a frame to be in place as MainMenuManager::instance, which is checked
    // before the selection.
    engine.runFrames(1, 1.0 / 60);
    ASSERT_TRUE(MainMenuManager::instance);
    destruction->Select(6);
    EXPECT_EQ(Picks::destructionLevel, 0);
    EXPECT_TRUE(capture.contains("Notice: Destruction level 6: coming soon!"));
    // Looks for the loading sequence on both the manager and the list, so it does not matter which
    // of them would start it.
    EXPECT_FALSE(MainMenuManager::instance->isSequenceRunning("LoadScene") || destruction->isSequenceRunning("LoadScene"));
}

// The destruction and monster lists share one implementation: each content name still builds a
// list with its own unlock key, pick, list name and notice, and a tap reaches it by message.
TEST_F(ListFixture, EachModeListUsesItsOwnKeyPickAndWords) {
    struct Case {
        const char* type;
        const char* key;
        const char* otherKey;
        Carried<int>* pick;
        Carried<int>* otherPick;
        const char* listName;
        const char* notice;
    };
    // Each row pairs a mode with the other one's key and pick, so a mix-up inside the shared code
    // shows up as a change on the wrong side.
    for (const Case& c : {Case{"DestructionMode", "Deslvlunlock", "Monlvlunlock", &Picks::destructionLevel,
                               &Picks::monsterLevel, "destruction level list", "Notice: Destruction level 6: coming soon!"},
                          Case{"MonsterMode", "Monlvlunlock", "Deslvlunlock", &Picks::monsterLevel,
                               &Picks::destructionLevel, "monster level list", "Notice: Monster level 6: coming soon!"}}) {
        engine.scene().clearForLoad();
        // Wipes the store, and the picks with it, so the second mode cannot pass on what the first
        // one left behind.
        Prefs::deleteAll();
        *c.pick = 0;
        *c.otherPick = 0;
        Prefs::setInt(c.key, 2);
        // Both types read the same field names, DeslevelButtons and DesLockedImg. The list has six
        // entries so that 6 exists without having a level behind it.
        EXPECT_EQ(openEntries(c.type, "DeslevelButtons", "DesLockedImg", 6), "110000") << c.type;
        EXPECT_FALSE(Prefs::hasKey(c.otherKey)) << c.type;
        // Clearing the scene took the previous case's manager along, so each case creates its own.
        engine.scene().createObject("MenuManager")->addComponent<MainMenuManager>();
        engine.runFrames(1, 1.0 / 60);
        GameObject* list = engine.scene().find("List");
        log::Capture capture;
        list->sendMessage("Select", 7);
        EXPECT_TRUE(capture.contains(std::string("There is no entry 7 in the ") + c.listName)) << c.type;
        // The message goes straight to the component and not through the button, so entry 6
        // answers with its notice although it is locked.
        list->sendMessage("Select", 6);
        EXPECT_TRUE(capture.contains(c.notice)) << c.type;
        // Neither refusal may touch the pick; only the valid number 2 below changes it.
        EXPECT_EQ(c.pick->get(), 0) << c.type;
        list->sendMessage("Select", 2);
        EXPECT_EQ(c.pick->get(), 2) << c.type;
        EXPECT_EQ(c.otherPick->get(), 0) << c.type;
    }
}

TEST(PressedInputIcons, TheTwentyFirstRemovesTheOldest) {
    Engine engine;
    std::vector<std::string> errors;
    ASSERT_TRUE(SceneLoader::loadJson(engine.scene(), nlohmann::json::parse(R"({"version": 1, "objects": [
        {"name": "HUD", "components": [{"type": "Canvas"}], "children": [
          {"name": "Icons", "components": [{"type": "RectTransform"}, {"type": "UIInputList"}]}]}]})"),
                                      "icons.json", &errors));
    engine.runFrames(1, 1.0 / 60);
    GameObject* list = engine.scene().find("Icons");
    // Given a name of its own, so the test can tell when the oldest icon is gone.
    list->getComponent<UIInputList>()->AddIcon("First", "fist");
    // 19 presses and the icon above make exactly 20, the most the list holds.
    for (int i = 0; i < 19; ++i) InputManager::onInputEvent("Punch", BUTTONSTATE::PRESS);
    InputManager::onInputEvent("Punch", BUTTONSTATE::RELEASE);
    InputManager::onInputEvent("NoIcon", BUTTONSTATE::PRESS);
    engine.runFrames(1, 1.0 / 60);
    ASSERT_EQ(list->transform().childCount(), 20u) << "releases and actions without an icon add none";
    EXPECT_EQ(list->transform().child(0)->gameObject().name, "First");

    // The 21st icon pushes out First, so a Punch moves up to index 0 and Kick takes the last
    // place, 19.
    InputManager::onInputEvent("Kick", BUTTONSTATE::PRESS);
    engine.runFrames(1, 1.0 / 60);
    ASSERT_EQ(list->transform().childCount(), 20u);
    EXPECT_EQ(list->transform().child(0)->gameObject().name, "Punch") << "the oldest went";
    EXPECT_EQ(list->transform().child(19)->gameObject().name, "Kick");
}

namespace {
struct ProgramRun : bb::test::ProgramRun {
    std::string err;
};
// Runs the program to its end and returns its output, with stderr sent to errFile and read back
// into err. The inner braces fill the base struct and the last pair the added err field.
ProgramRun brawlbelt(const std::string& args, const fs::path& errFile) {
    ProgramRun run{bb::test::runHeadless(args, {}, "2>" + errFile.string()), {}};
    std::array<char, 4096> buffer{};
    std::size_t n;
    // If the file cannot be opened, err stays empty and the run is still returned.
    std::FILE* f = std::fopen(errFile.c_str(), "r");
    while (f && (n = fread(buffer.data(), 1, buffer.size(), f)) > 0) run.err.append(buffer.data(), n);
    if (f) std::fclose(f);
    return run;
}
}  // namespace

// Launch, boot, menu, belt 1 level 1, won, home, menu, then the next level: as a finger would.
TEST(ProgramFlow, FromLaunchThroughTheMenusFightAfterFight) {
    const fs::path store = freshStore("flow");
    // The error log lies beside the store under the same name, so each run's files stay together.
    const ProgramRun run = brawlbelt("--autoplay --levels 2 --seed 1 --prefs " + store.string(), store.string() + ".err");
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    // The space after the number is part of the match; without it level=1 would also be found in
    // level=10.
    EXPECT_NE(run.out.find("result: won mode=0 belt=1 level=1 "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("result: won mode=0 belt=1 level=2 "), std::string::npos) << run.out;
    EXPECT_LT(run.out.find("level=1 "), run.out.find("level=2 "));
    EXPECT_EQ(run.err.find("no sfx found with name"), std::string::npos) << "every sound the menus and the fight ask for exists";
    EXPECT_EQ(run.err.find("error:"), std::string::npos) << run.err;
    ASSERT_TRUE(Prefs::open(store.string()));
    // The count starts at 1 and each of the two wins opens one more level, which gives 3.
    EXPECT_EQ(Prefs::getInt("lvlunlock1"), 3);
    // The default of 1 accepts a store in which the belt count was never written; what must not
    // happen is a second belt opening after two levels.
    EXPECT_EQ(Prefs::getInt("beltunlock", 1), 1);
    // The default of -1 differs from mode 0, so the check fails if the program never stored the
    // mode.
    EXPECT_EQ(Prefs::getInt("ModetoPlay", -1), 0);
    Prefs::close();
}

TEST(ProgramFlow, DirectEntryRefusesABeltWithNoStreet) {
    const fs::path store = freshStore("belt9");
    const ProgramRun run = brawlbelt("--mode 0 --belt 9 --level 1 --prefs " + store.string(), store.string() + ".err");
    // A refused start has an exit status of its own, 2, and the message names both the belt and
    // the level.
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("belt 9 has no level 1"), std::string::npos) << run.err;
}

// The claim script of content/demos on one store at three local times: day 1, a day later
// day 2, and with the clock put back before the last claim nothing (the panel stays hidden).
TEST(ProgramFlow, TheDailyRewardScriptPaysByTheLocalClock) {
    // All three runs share this store and build on one another, so their order matters: the second
    // needs the first one's claim, and the third needs a last claim that lies after its own clock.
    const fs::path store = freshStore("daily");
    const std::string script = Resources::root() + "/demos/ClaimDailyReward.jsonl";
    struct Case {
        const char* clock;
        const char* claimed;  ///< the trace's line, "" for no claim
        int coins;
        const char* lastClaim;
    };
    // The first balance of 600 is the 100 coins paid on top of a starting 500, and day 2 adds 150
    // to make 750. The claim is stamped one second after the clock each run starts with. In the
    // last run both the balance and the stamp stay as the second run left them.
    for (const Case& c : {Case{"2027/01/01 10:00:00", "log: Daily reward claimed: day 1 +100 coins, balance 600", 600,
                               "2027/01/01 10:00:01"},
                          Case{"2027/01/02 11:00:00", "log: Daily reward claimed: day 2 +150 coins, balance 750", 750,
                               "2027/01/02 11:00:01"},
                          Case{"2026/12/31 10:00:00", "", 750, "2027/01/02 11:00:01"}}) {
        // The clock value contains a space, so it is quoted to reach the program as one argument.
        const ProgramRun run = brawlbelt(std::string("--scene MainMenu --seconds 3 --trace --clock \"") + c.clock +
                                             "\" --input " + script + " --prefs " + store.string(),
                                         store.string() + ".err");
        EXPECT_EQ(run.status, 0) << c.clock << run.err;
        // The claim line is looked for in both streams together, so the test does not depend on
        // which one the trace is written to.
        const std::string all = run.out + run.err;
        if (*c.claimed) {
            EXPECT_NE(all.find(c.claimed), std::string::npos) << c.clock << all;
        } else {
            // Searches for the general wording instead of one day's line, so a claim of any day
            // would fail the check.
            EXPECT_EQ(all.find("Daily reward claimed"), std::string::npos) << c.clock << all;
        }
        // Opened only after the program has ended, and closed again before the next run uses the
        // same file.
        ASSERT_TRUE(Prefs::open(store.string()));
        EXPECT_EQ(Prefs::getInt("coins"), c.coins) << c.clock;
        EXPECT_EQ(Prefs::getString("lastRewardTime"), c.lastClaim) << c.clock;
        Prefs::close();
    }
}

// The bot picks the duel, Destruction or Monster from the menu by autoplay.mode, through the
// same buttons, and the first level of each list on a fresh store.
TEST(ProgramFlow, TheBotPlaysTheModeItIsSetTo) {
    struct Case {
        int mode;
        const char* result;
    };
    // The duel's line is matched by mode alone, while Destruction and Monster must also report
    // level 1, the first entry of their lists.
    for (const Case& c : {Case{1, "result: won mode=1 "}, Case{2, "result: won mode=2 level=1 "},
                          Case{3, "result: won mode=3 level=1 "}}) {
        // A store for each mode keeps one mode's progress out of the next, so each list starts at
        // its first level.
        const fs::path store = freshStore("mode" + std::to_string(c.mode));
        const ProgramRun run = brawlbelt("--autoplay --seed 2 --set autoplay.mode=" + std::to_string(c.mode) +
                                             " --prefs " + store.string(),
                                         store.string() + ".err");
        EXPECT_EQ(run.status, 0) << c.mode << run.out << run.err;
        EXPECT_NE(run.out.find(c.result), std::string::npos) << run.out;
        EXPECT_EQ(run.err.find("no sfx found with name"), std::string::npos);
    }
}
