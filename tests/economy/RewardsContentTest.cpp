// The rewards as shipped: every prize and table file reads cleanly, the menu panels build with
// the names the main menu uses, and a broken file is reported with its place and problem.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "RewardsFixture.h"
#include "data/Resources.h"
#include "data/SceneLoader.h"
#include "economy/DailyRewardManager.h"
#include "economy/SpinManager.h"
#include "economy/SpinWheelSound.h"
#include "scene/Scene.h"

using namespace bb;
using namespace bb::test;

namespace {

// Reads rewards through the real loaders instead of building objects by hand. Two tests load the
// preview scene into the fixture's engine, step some frames and look the panels up by name,
// inactive ones included. The third points the shared resource root at a temporary folder, so it
// clears the cache before each changed file is read and puts the root back at the end.
struct RewardsContentTest : RewardsFixture {};

TEST_F(RewardsContentTest, TheMenuPanelsBuildWithTheirPrizesAndTables) {
    std::vector<std::string> errors;
    ASSERT_TRUE(SceneLoader::loadFile(engine.scene(),
                                      Resources::root() + "/scenes/RewardsPreview.json", &errors))
        << (errors.empty() ? "" : errors.front());
    engine.runFrames(2);

    GameObject* daily = engine.scene().find("DailyRewardPanel", true);
    ASSERT_NE(daily, nullptr);
    auto* manager = daily->getComponent<DailyRewardManager>();
    ASSERT_NE(manager, nullptr) << "the main menu asks the panel's root";
    ASSERT_EQ(manager->_dailyRewards.size(), 7u);
    const int days[] = {100, 150, 200, 300, 400, 500, 1000};
    for (int i = 0; i < 7; ++i) {
        ASSERT_TRUE(manager->_dailyRewards[i]);
        // Ids count from 0 while players see days from 1: id 0 is day 1 with its 100 coins.
        EXPECT_EQ(manager->_dailyRewards[i]->id, i);
        EXPECT_EQ(manager->_dailyRewards[i]->rewardCount, days[i]) << "from the calendar file";
    }
    EXPECT_NE(engine.scene().find("RewardBoxPanel", true)->getComponent<RewardBox>(), nullptr);

    GameObject* wheelPanel = engine.scene().find("SpinWheelPanel", true);
    ASSERT_NE(wheelPanel, nullptr);
    wheelPanel->getComponent<SpinManager>()->OpenSpinPanel();
    // The panel has to be open and have run before the wheel's texts are compared with its prizes.
    engine.runFrames(2);
    SpinWheel* wheel = engine.scene().findObjectOfType<SpinWheel>();
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->prize.size(), 8u);
    EXPECT_EQ(wheel->_rewardTexts.size(), 8u);
    EXPECT_FALSE(wheel->animationCurves.empty());
    for (const AnimationCurve& c : wheel->animationCurves)
        EXPECT_FLOAT_EQ(c.Evaluate(1), 1) << "stops on the prize";
    EXPECT_EQ(wheel->_rewardTexts[0]->text, wheel->prize[0].label());
    // With a start position of 0, rfind can match only at the beginning, so this is a prefix test:
    // an error that merely mentions the word further on still fails.
    for (const std::string& e : log.errors())
        EXPECT_NE(e.rfind("Torv:", 0), std::string::npos) << "only the ad network's own: " << e;
}

TEST_F(RewardsContentTest, APegTicksAsItPassesThePointer) {
    std::vector<std::string> errors;
    ASSERT_TRUE(SceneLoader::loadFile(engine.scene(),
                                      Resources::root() + "/scenes/RewardsPreview.json", &errors));
    engine.scene().find("SpinWheelPanel", true)->getComponent<SpinManager>()->OpenSpinPanel();
    engine.runFrames(2);
    SpinWheel* wheel = engine.scene().findObjectOfType<SpinWheel>();
    auto* sound = wheel->gameObject().getComponent<SpinWheelSound>();
    ASSERT_NE(sound, nullptr);
    wheel->Spin(0);
    // Read after Spin(0), since the expected count rests on the values of this spin. With 5 whole
    // turns and item 3, for example, 5 * 8 + 3 = 43 pegs pass. The run that follows outlasts the
    // spin, so the count is final.
    const int turns = wheel->randomTime;
    engine.runFor(13);
    // From prize 0 round whole turns to the drawn prize: a peg between every two prizes.
    EXPECT_EQ(sound->pegsPassed(), turns * 8 + wheel->itemNumber);
}

TEST_F(RewardsContentTest, ABrokenPrizeFileSaysWhereAndWhat) {
    namespace fs = std::filesystem;
    const fs::path root =
        fs::temp_directory_path() / ("bb-rewards-content-" + std::to_string(::getpid()));
    fs::create_directories(root / "rewards" / "prizes");
    const std::string saved = Resources::root();
    // Each text has one thing wrong, so the problem reported can only come from that.
    struct Case {
        const char* text;
        const char* problem;
    } cases[] = {
        {R"({"version": 1, "value": 5})", "/_name: missing"},
        {R"({"version": 1, "_name": "A", "value": 5, "priority": -1})", "/priority"},
        {R"({"version": 1, "_name": "A", "value": 5, "prefsValue": ""})", "/prefsValue: is empty"},
        {R"({"version": 1, "_name": "A", "value": 5, "colour": "red"})", "colour"},
    };
    Resources::setRoot(root.string());
    for (const Case& c : cases) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the load; opening it again truncates the previous case.
        std::ofstream(root / "rewards" / "prizes" / "Bad.json") << c.text;
        // All cases share one path, so a cached copy could otherwise answer for the new text.
        Resources::clearCache();
        std::string error;
        EXPECT_FALSE(loadRG_Reward("Bad", &error)) << c.text;
        EXPECT_NE(error.find("Bad.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(loadRG_Reward("Missing", &error));
    EXPECT_NE(error.find("Missing.json: no such file"), std::string::npos) << error;
    // The checks above are EXPECT, so a failed one still gets here and later tests in this process
    // find the shipped files again. The cache goes too, as it may hold entries from the temporary
    // root.
    Resources::setRoot(saved);
    Resources::clearCache();
    fs::remove_all(root);
}

}  // namespace
