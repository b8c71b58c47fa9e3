// The first stats of a fighter and a weapon come from their upgrade tables, only where no stat
// is stored yet; a broken table is reported by file and field and seeds nothing.
#include <gtest/gtest.h>

#include "TestDir.h"

#include <filesystem>
#include <fstream>

#include "base/PrefKeys.h"
#include "economy/UpgradeSeeding.h"
#include "store/Prefs.h"
#include "data/Resources.h"

using namespace bb;

namespace {

// A content folder of upgrade tables written by the test; the real one is restored after.
class UpgradeContent : public testing::Test {
protected:
    // The current content root has to be saved before reset(), which points Resources at the
    // test's own folder.
    void SetUp() override {
        previous_ = Resources::root();
        // One folder per test: ctest runs the tests of this file side by side.
        dir_ = bb::test::testDir("upgrade_content") / testing::UnitTest::GetInstance()->current_test_info()->name();
        reset();
    }
    // Good tables for two fighters and one weapon, and no stored stats.
    void reset() {
        // Called by SetUp and again before every broken-table case, so a file damaged by one case
        // is gone before the next. Removing a folder that does not exist is not an error, which
        // lets the first call work too.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "upgrades");
        Resources::setRoot(dir_.string());
        Resources::clearCache();
        Prefs::deleteAll();
        // A position in these lists is the number passed to seedUpgradesFromContent, and each name
        // is a file in the same folder: fighter 1 is read from F1.json.
        write("Tables", R"({"version": 1, "fighters": ["F0", "F1"], "weapons": ["W0"]})");
        // The two fighters differ in every initial stat, so values taken from the wrong table
        // cannot pass unnoticed.
        write("F0", fighter(6.0f, 100, 3.0f));
        write("F1", fighter(7.5f, 130, 2.7f));
        // The odd spellings are the field names the loader asks for, and the expected error
        // messages repeat them; correcting one here would turn it into a missing field.
        write("W0", R"({"version": 1, "Weapondamegeprice": [100, 200], "damagevalus": [2, 3],
                         "Weaponduraprice": [100], "duravalues": [1], "Weaponspeedprice": [100], "speedvalues": [1],
                         "initialvaluedmg": 12, "initialvaluedura": 5, "initialcaluespeed": 3})");
    }
    // The root is put back before the cache is cleared, so later tests in the same process read
    // the real content and find none of these stats in the store.
    void TearDown() override {
        std::filesystem::remove_all(dir_);
        Resources::setRoot(previous_);
        Resources::clearCache();
        Prefs::deleteAll();
    }
    // Replaces the whole file. The unnamed stream closes at the end of its statement, so the text
    // is on disk before the cache is dropped and the next read sees it.
    void write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / "upgrades" / (name + ".json")) << text;
        Resources::clearCache();
    }
    // The lists are fixed and only the initial stats vary: health has two upgrades, damage and
    // speed one each. std::to_string writes 6 as 6.000000, which is still a valid JSON number. The
    // broken-table cases search this exact text, so its spacing matters.
    static std::string fighter(float damage, int health, float speed) {
        return R"({"version": 1, "PlayerHealth": [150, 300], "healthvalues": [10, 15],
                   "PlayerDamage": [150], "damagevalues": [1.5], "PlayerSpeed": [200], "speedvalues": [0.2],
                   "Initalvalofdamage": )" +
               std::to_string(damage) + R"(, "Initialvalofhealth": )" + std::to_string(health) +
               R"(, "initailvalofspeed": )" + std::to_string(speed) + "}";
    }

    // The content root in use before the test, put back by TearDown.
    std::string previous_;
    std::filesystem::path dir_;
};

TEST_F(UpgradeContent, SeedsTheChosenFighterAndWeaponFromTheirTables) {
    std::string error;
    // Fighter 1 and weapon 0 are chosen: with different numbers, swapping the two arguments would
    // fail.
    ASSERT_TRUE(seedUpgradesFromContent(1, 0, &error)) << error;
    EXPECT_FLOAT_EQ(PrefKeys::Playerdmglevel(1).get(), 7.5f);
    EXPECT_EQ(PrefKeys::Playerhealthlevel(1).get(), 130);
    EXPECT_FLOAT_EQ(PrefKeys::Playerspeedlevel(1).get(), 2.7f);
    EXPECT_EQ(PrefKeys::damage(0).get(), 12);
    EXPECT_EQ(PrefKeys::dura(0).get(), 5);
    EXPECT_EQ(PrefKeys::speed(0).get(), 3);
    EXPECT_FALSE(PrefKeys::Playerdmglevel(0).exists()) << "only the chosen fighter is seeded";
}

TEST_F(UpgradeContent, KeepsStatsAlreadyStored) {
    // Both stored values differ from the tables' 6.0 and 5, so an overwrite would show.
    PrefKeys::Playerdmglevel(0).set(9.5f);  // raised by purchases
    PrefKeys::dura(0).set(7);
    std::string error;
    ASSERT_TRUE(seedUpgradesFromContent(0, 0, &error)) << error;
    EXPECT_FLOAT_EQ(PrefKeys::Playerdmglevel(0).get(), 9.5f);
    // The choice is made stat by stat: this fighter already has a damage value, yet its missing
    // health is still filled from the table.
    EXPECT_EQ(PrefKeys::Playerhealthlevel(0).get(), 100);  // absent: seeded
    EXPECT_EQ(PrefKeys::dura(0).get(), 7);
    EXPECT_EQ(PrefKeys::damage(0).get(), 12);
}

TEST_F(UpgradeContent, ReportsWhatIsWrongAndSeedsNothing) {
    // A case overwrites one file with the given text and then seeds the given fighter and weapon.
    // A null file leaves the good tables in place, for numbers beyond the end of the lists. The
    // expected text is only a part of the message.
    struct Case {
        const char* file;
        std::string text;
        int fighter, weapon;
        std::string expected;
    };
    // Cases break this text by find and replace, with the length of the searched piece given by
    // hand, such as 8 for "[10, 15]". If a piece is no longer found, replace() throws. Where two
    // pieces are replaced, both positions come from the unchanged text, so the later one must be
    // replaced first; otherwise the shift would spoil the second position.
    const std::string good = fighter(6, 100, 3);
    const Case cases[] = {
        {"F0", R"({"version": 1})", 0, 0, "F0.json: /PlayerHealth: missing"},
        {"F0", R"({"version": 1, "PlayerHealth": [150, "x"]})", 0, 0, "F0.json: /PlayerHealth/1: expected a whole number"},
        {"F0", std::string(good).replace(good.find("[10, 15]"), 8, "[10]"), 0, 0,
         "F0.json: /healthvalues: has 1 entries but PlayerHealth has 2"},
        {"F0", std::string(good).replace(good.find(R"("PlayerSpeed": [200], "speedvalues": [0.2])"), 42,
                                         R"("PlayerSpeed": [], "speedvalues": [])"),
         0, 0, "F0.json: /PlayerSpeed: is empty"},
        {"W0", R"({"version": 1, "Weapondamegeprice": [100, 200], "damagevalus": [2],
                   "Weaponduraprice": [100], "duravalues": [1], "Weaponspeedprice": [100], "speedvalues": [1],
                   "initialvaluedmg": 12, "initialvaluedura": 5, "initialcaluespeed": 3})",
         0, 0, "W0.json: /damagevalus: has 1 entries but Weapondamegeprice has 2"},
        // Of several problems the first one read is reported: lists before initial values,
        // length checks before empty ones, each stat in its table's order.
        {"F0", R"({"version": 1, "PlayerDamage": [1], "damagevalues": [1], "PlayerHealth": [1], "healthvalues": [1],
                   "PlayerSpeed": [1], "speedvalues": [1]})",
         0, 0, "F0.json: /Initalvalofdamage: missing"},
        {"F0", std::string(good).replace(good.find("[1.5]"), 5, "[1.5, 2]").replace(good.find("[10, 15]"), 8, "[10]"),
         0, 0, "F0.json: /damagevalues: has 2 entries but PlayerDamage has 1"},
        {"W0", R"({"version": 1})", 0, 0, "W0.json: /Weapondamegeprice: missing"},
        {"W0", R"({"version": 1, "Weapondamegeprice": [], "damagevalus": [], "Weaponduraprice": [100],
                   "duravalues": [1, 2], "Weaponspeedprice": [100], "speedvalues": [1],
                   "initialvaluedmg": 12, "initialvaluedura": 5, "initialcaluespeed": 3})",
         0, 0, "W0.json: /duravalues: has 2 entries but Weaponduraprice has 1"},
        {"F0", "{ not json", 0, 0, "F0.json"},
        {"Tables", R"({"version": 1, "fighters": "F0", "weapons": []})", 0, 0, "Tables.json: /fighters: expected a list"},
        {"Tables", R"({"version": 1, "fighters": ["F0"], "weapons": ["Nowhere"]})", 0, 0, "Tables.json: /weapons/0: "},
        {nullptr, "", 2, 0, "no upgrade table for fighter 2"},
        {nullptr, "", 0, 1, "no upgrade table for weapon 1"},
    };
    for (const Case& c : cases) {
        // Restores good tables and empties the store, so each error comes from this case's file
        // alone.
        reset();
        if (c.file) write(c.file, c.text);
        std::string error;
        EXPECT_FALSE(seedUpgradesFromContent(c.fighter, c.weapon, &error)) << c.expected;
        // Matching a part leaves room for details after it; for text that is not JSON only the
        // file name is required, not the parser's wording.
        EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error;
        // Both the fighter and the weapon must be unseeded, whichever table is broken. So both
        // tables have to be read and checked before the first stat is stored.
        EXPECT_FALSE(PrefKeys::Playerdmglevel(c.fighter).exists());
        EXPECT_FALSE(PrefKeys::damage(c.weapon).exists());
    }
}

// The tables shipped with the game read cleanly, one per fighter of the fight scene and per weapon.
TEST(UpgradeTablesContent, ShippedTablesLoad) {
    // This test does not use the fixture, so it reads from the program's own content root;
    // clearing the cache makes it read the files themselves.
    Resources::clearCache();
    std::string error;
    const auto tables = loadUpgradeTables(&error);
    // Stops here on failure, because the lines below dereference the result.
    ASSERT_TRUE(tables) << error;
    // The number of fighters is exact, while weapons may be added without touching this test.
    EXPECT_EQ(tables->fighters.size(), 4u);
    EXPECT_GE(tables->weapons.size(), 3u);
    for (const auto& f : tables->fighters) {
        // These values become a new player's first stats, so a zero would start a fighter without
        // damage, health or speed.
        EXPECT_GT(f.initialDamageValue, 0);
        EXPECT_GT(f.initialHealthValue, 0);
        EXPECT_GT(f.initialSpeedValue, 0);
    }
    for (const auto& w : tables->weapons) EXPECT_GT(w.initialvaluedura, 0);
}

}  // namespace
