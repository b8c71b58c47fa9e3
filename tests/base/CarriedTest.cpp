// The values that live across scenes are one registry: a reset, a replay's record of where its
// fight began and its restore cover every one of them, whatever is added later.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "base/Carried.h"
#include "scene/Engine.h"

namespace bb {
namespace {

// Gives the names of the entries whose atStart() differs from `wantAtStart`, each after a space,
// so an empty string means that all agree. After a change, pass false to find values that did not
// move; after a reset, pass true to find those that did not return. `recordedOnly` leaves out
// entries that a record does not hold.
std::string unchanged(bool wantAtStart, bool recordedOnly) {
    std::string names;
    for (const CarriedEntry* e : carriedEntries())
        if ((!recordedOnly || e->recorded()) && e->atStart() != wantAtStart) names += std::string(" ") + e->name();
    return names;
}

TEST(Carried, EveryValueChangedIsPutBackByTheReset) {
    Engine engine;
    GameObject* scratch = engine.scene().createObject("Scratch");
    // With an empty registry every loop below would pass without checking anything, so the test
    // first asks for at least 41 entries.
    ASSERT_GT(carriedEntries().size(), 40u) << "the game's values register themselves";
    for (CarriedEntry* e : carriedEntries()) e->change(*scratch);
    // This must hold before the reset is judged: a value that never left its start would look
    // properly reset.
    EXPECT_EQ(unchanged(false, false), "") << "these could not be given another value";
    resetCarried();
    EXPECT_EQ(unchanged(true, false), "") << "these were left out of the reset";
}

TEST(Carried, ARecordPutsBackEveryRecordedValueAndLeavesTheSceneAlone) {
    Engine engine;
    GameObject* scratch = engine.scene().createObject("Scratch");
    for (CarriedEntry* e : carriedEntries())
        if (e->recorded()) e->change(*scratch);
    // The record is taken while the values are changed and restored after a reset, so a value away
    // from its start can only have come from the record.
    const nlohmann::json record = snapshotCarried();
    resetCarried();
    std::string problem;
    ASSERT_TRUE(restoreCarried(record, problem)) << problem;
    EXPECT_EQ(unchanged(false, true), "") << "these were left out of the record or its restore";
    // The check above only shows that each value left its start; a second snapshot equal to the
    // first shows that the values themselves came back.
    EXPECT_EQ(snapshotCarried(), record);
    std::size_t recorded = 0;
    for (const CarriedEntry* e : carriedEntries()) recorded += e->recorded();
    // Keys in a JSON object are unique, so two entries with one name would share a key and make
    // the record smaller than the count.
    EXPECT_EQ(record.size(), recorded) << "two recorded values share a name";

    // A replay of this version names its values as they were always named.
    for (const char* name : {"enemyList", "activeEnemies", "pickups", "totalTime", "remainingTime", "timeStarted",
                             "enemyDead", "boxFalling", "boxHit", "defendKeyDown"})
        EXPECT_TRUE(record.contains(name)) << name;
}

TEST(Carried, ADamagedRecordIsRefusedWholeWithItsPath) {
    // Start values make `good` both the base for every damaged copy and the state that must still
    // stand after each refusal.
    resetCarried();
    const nlohmann::json good = snapshotCarried();
    struct Case {
        const char* key;
        nlohmann::json value;  // null: the key is left out
        const char* problem;
    } cases[] = {
        {"pickups", nullptr, "/pickups: missing"},
        {"pickups", "7", "/pickups: not a whole number from -100000 to 100000"},
        {"totalTime", 1e30, "/totalTime: not a number from -10000000 to 10000000"},
        {"timeStarted", 1, "/timeStarted: not true or false"},
        {"enemyList", -2, "/enemyList: missing or not a count"},
        {"fighterTemplate", 3, "/fighterTemplate: not a template name"},
    };
    for (const Case& c : cases) {
        nlohmann::json bad = good;
        bad["belt"] = 3;  // a good value before the bad one must not stay either
        // A null value stands for "take the key out", so this table cannot try a null stored under
        // a key.
        if (c.value.is_null()) bad.erase(c.key);
        else bad[c.key] = c.value;
        std::string problem;
        EXPECT_FALSE(restoreCarried(bad, problem)) << c.key;
        EXPECT_EQ(problem, c.problem);
        EXPECT_EQ(snapshotCarried(), good) << c.key << ": nothing changes";
        // The check without a restore must refuse the same record.
        EXPECT_FALSE(checkCarried(bad, problem));
    }
    std::string problem;
    // A record that is not an object is refused as well, rather than read as one with no values.
    EXPECT_FALSE(restoreCarried(nlohmann::json::array(), problem));
}

// A class-wide value declared as a plain static would escape the registry: the game's headers
// declare none.
TEST(Carried, NoGameHeaderDeclaresAPlainClassWideValue) {
    // The sources are looked for beside the content directory: /x/content gives /x/src. A trailing
    // slash would break this, since parent_path() would then remove only the slash.
    const std::filesystem::path src = std::filesystem::path(BB_CONTENT_DIR).parent_path() / "src";
    // Matches a line such as `static int count = 0;`, with or without `inline`. The lookahead
    // turns away const and constexpr values. It also names `inline`, because otherwise the
    // optional group could be skipped on `static inline const int n = 1;` and the word taken as
    // part of the type.
    const std::regex plain(R"(^\s*static\s+(inline\s+)?(?!constexpr|const\b|inline\b)[\w:<>,\s\*&]+?\s\*?\w+\s*(=[^;(]*|\{[^}]*\})?;)");
    // Lines that use one of these wrappers are let through.
    const std::regex kept(R"(\b(Carried|CarriedList|SceneInstance|CarriedEvent)<)");
    std::string found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
        const std::string path = entry.path().string();
        // Only headers are read, and those under a platform directory are left out.
        if (entry.path().extension() != ".h" || path.find("/platform/") != std::string::npos) continue;
        std::ifstream in(entry.path());
        std::string line;
        // A line is reported when it matches `plain`, names none of the wrappers and has no
        // opening parenthesis, which is how static functions are kept out.
        for (int n = 1; std::getline(in, line); ++n)
            if (std::regex_search(line, plain) && !std::regex_search(line, kept) && line.find('(') == std::string::npos)
                found += "\n" + path + ":" + std::to_string(n) + ": " + line;
    }
    EXPECT_EQ(found, "");
}

}  // namespace
}  // namespace bb
