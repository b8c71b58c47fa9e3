// The game's side of saved replays, against a shelf of the test's own: Save replay is offered
// only for a fight with a recording, saves it once (a failure says why and may be tried
// again), and is not there while a replay plays; the replay list shows the shelf's entries
// newest first, a page at a time, and never plays a refused one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/SceneLoader.h"
#include "menus/ReplayList.h"
#include "menus/ReplayShelf.h"
#include "menus/SaveReplayButton.h"
#include "scene/Engine.h"
#include "ui/Button.h"
#include "ui/Text.h"

using namespace bb;

namespace {

// Only a successful save raises `saves`, and `canSave` needs it to be 0, so one save withdraws the
// offer for as long as this object lives. A full disk returns before the increment, which leaves
// the offer standing. `save` has no guard of its own: a caller that asks twice is counted twice,
// and `played` likewise records whatever it is handed.
struct FakeShelf final : ReplayShelf {
    bool recorded = true, isPlaying = false, diskFull = false;
    int saves = 0;
    std::vector<Entry> entries;
    std::vector<std::string> played;

    bool canSave() const override { return recorded && !isPlaying && saves == 0; }
    std::string save() override {
        if (diskFull) return "Not saved: no space left on the disk";
        ++saves;
        return "Saved";
    }
    bool playing() const override { return isPlaying; }
    std::vector<Entry> list() override { return entries; }
    void play(const std::string& file) override { played.push_back(file); }
};

struct Replays : ::testing::Test {
    Engine engine;
    FakeShelf shelf;

    // The global pointer is given the address of a fixture member, so it has to be cleared again
    // before the fixture is destroyed, or it would dangle.
    void SetUp() override { ReplayShelf::instance = &shelf; }
    void TearDown() override { ReplayShelf::instance = nullptr; }
    // A canvas with `child` (inactive, as a panel is until it opens).
    void load(const std::string& child) {
        std::vector<std::string> errors;
        const auto scene = nlohmann::json::parse(
            R"({"version": 1, "objects": [{"name": "Menu", "components": [{"type": "Canvas"}], "children": [)" + child +
            "]}]}");
        ASSERT_TRUE(SceneLoader::loadJson(engine.scene(), scene, "replays.json", &errors)) << errors.at(0);
        engine.runFrames(1);
    }
    // The lookup has to find inactive objects too, since the tests ask about hidden buttons and
    // rows. The result is dereferenced unchecked, so the path must exist.
    GameObject& object(const std::string& path) { return *engine.scene().find(path, true); }
    std::string text(const std::string& path) { return object(path).getComponent<ui::Text>()->text; }
    // Switching off first makes this a real inactive-to-active change even when the panel is
    // already open, so a second call counts as showing it again.
    void open(const std::string& path) {
        object(path).setActive(false);
        object(path).setActive(true);
        engine.runFrames(1);
    }
};

TEST_F(Replays, SaveIsOfferedOnceForARecordedFightAndNeverDuringAReplay) {
    load(R"({"template": "SaveReplayButton", "name": "SaveReplayBar", "with": {"self": "Menu/SaveReplayBar"}})");
    const std::string bar = "Menu/SaveReplayBar";
    struct Case {
        const char* name;
        bool recorded, playing;
        bool offered;
    };
    // The third case keeps `recorded` true, so the running replay alone withdraws the offer.
    // `saves` is still 0 in all three, which leaves the two flags to decide.
    for (const Case& c : {Case{"a recorded fight", true, false, true}, Case{"no recording", false, false, false},
                          Case{"a replay playing", true, true, false}}) {
        SCOPED_TRACE(c.name);
        shelf.recorded = c.recorded;
        shelf.isPlaying = c.playing;
        open(bar);
        EXPECT_EQ(object(bar + "/SaveReplay").activeSelf(), c.offered);
    }

    // The last case left `isPlaying` true, which would hide the button whatever the disk did.
    shelf.recorded = true;
    shelf.isPlaying = false;
    shelf.diskFull = true;
    open(bar);
    object(bar).getComponent<SaveReplayButton>()->Save();
    EXPECT_EQ(text(bar + "/Status"), "Not saved: no space left on the disk");
    EXPECT_TRUE(object(bar + "/SaveReplay").activeSelf()) << "a failed save may be tried again";

    shelf.diskFull = false;
    // Two presses in a row must reach the shelf once. The fake would count a second call, so a
    // total of 1 shows that the component holds it back.
    object(bar).getComponent<SaveReplayButton>()->Save();
    object(bar).getComponent<SaveReplayButton>()->Save();
    EXPECT_EQ(shelf.saves, 1);
    EXPECT_EQ(text(bar + "/Status"), "Saved");
    EXPECT_FALSE(object(bar + "/SaveReplay").activeSelf());
    open(bar);  // the panel shown again for the same fight
    EXPECT_FALSE(object(bar + "/SaveReplay").activeSelf());
}

TEST_F(Replays, TheListShowsPagesNewestFirstAndPlaysOnlyWhatCanBePlayed) {
    // Pushing 7 down to 1 puts r7 at index 0 and r6 at index 1, so the shelf already hands over
    // the newest first. Only r6 gets a false last field, which makes it the refused entry.
    for (int i = 7; i >= 1; --i)
        shelf.entries.push_back({"r" + std::to_string(i) + ".jsonl", "Adventure belt 1 level " + std::to_string(i),
                                 "won in 30.0s", i != 6});
    shelf.entries[1].detail = "made by version 0.0.1 of the game";  // r6
    load(R"({"template": "MenuReplays", "name": "Replays"})");
    open("Menu/Replays");
    auto& list = *object("Menu/Replays").getComponent<ReplayList>();
    const std::string row = "Menu/Replays/Card/Inner/Row";

    EXPECT_EQ(text(row + "1/Title"), "Adventure belt 1 level 7");
    EXPECT_EQ(text(row + "2/Detail"), "REFUSED: made by version 0.0.1 of the game");
    EXPECT_FALSE(object(row + "2").getComponent<ui::Button>()->interactable);
    EXPECT_EQ(text("Menu/Replays/Card/Inner/Caption"), "Replays 1 to 5 of 7, newest first");
    // Rows count from 1, so row 2 is the refused r6 and must add nothing to `played`; row 1 is r7.
    list.Play(2);
    list.Play(1);
    EXPECT_EQ(shelf.played, std::vector<std::string>{"r7.jsonl"});

    // With five rows to a page, the second page starts at index 5: row 1 is r2, row 2 is r1, and
    // rows from 3 on are hidden. Play has to add the page's offset, so row 2 here means index 6,
    // not index 1.
    list.Older();
    EXPECT_EQ(text(row + "1/Title"), "Adventure belt 1 level 2");
    EXPECT_TRUE(object(row + "2").activeSelf());
    EXPECT_FALSE(object(row + "3").activeSelf()) << "two replays on the last page";
    EXPECT_FALSE(object("Menu/Replays/Card/Inner/Older").activeSelf());
    list.Play(3);  // an empty row
    list.Play(2);
    EXPECT_EQ(shelf.played, (std::vector<std::string>{"r7.jsonl", "r1.jsonl"}));
    list.Newer();
    EXPECT_EQ(text(row + "1/Title"), "Adventure belt 1 level 7");

    // Emptying the shelf does not touch the open panel; opening it again makes it show the new,
    // empty list.
    shelf.entries.clear();
    open("Menu/Replays");
    EXPECT_FALSE(object(row + "1").activeSelf());
    EXPECT_EQ(text("Menu/Replays/Card/Inner/Caption"), "No saved replays yet: save one from a win or fail panel");
}

}  // namespace
