// The fight's tunables: the shipped file loads and says what each value means; a broken or
// out-of-range value is refused with the file, the JSON path and the problem; what a designer
// changes reaches the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "TweakedTunables.h"
#include "base/Picks.h"
#include "actors/DifficultyNpc.h"
#include "base/FightTunables.h"
#include "menus/BeltSelection.h"
#include "menus/LevelSelection.h"

using namespace bb;
using namespace bb::test;
using nlohmann::json;

namespace {

// Dotted names of the values below `node` ("prizes.duel.min").
void leaves(const json& node, const std::string& prefix, std::set<std::string>& out) {
    // Objects are walked into and anything else, arrays included, counts as one value. At the top
    // the prefix is empty, so no name begins with a dot.
    for (auto it = node.begin(); it != node.end(); ++it) {
        const std::string name = prefix.empty() ? it.key() : prefix + "." + it.key();
        if (it->is_object()) leaves(*it, name, out);
        else out.insert(name);
    }
}

TEST(FightTunables, TheShippedFileLoadsAndDescribesEveryValue) {
    std::string error;
    ASSERT_TRUE(FightTunables::load(&error)) << error;
    json data = shippedTunables();
    // This is a copy, taken before the key is erased from `data`. The version and the descriptions
    // must go before the names are gathered, or they would need descriptions themselves.
    const json descriptions = data["descriptions"];
    data.erase("version");
    data.erase("descriptions");
    std::set<std::string> names;
    leaves(data, "", names);
    // Keeps the loop below from passing on an empty or nearly empty set of names.
    EXPECT_GE(names.size(), 13u);
    for (const std::string& name : names) {
        // A value is described itself or by the group it belongs to (prizes.duel: min and max).
        bool described = descriptions.contains(name);
        // Shortens the name one dot at a time until a description fits: "prizes.duel.min" tries
        // "prizes.duel" (dot at 11), then "prizes" (dot at 6).
        for (std::size_t dot = name.rfind('.'); !described && dot != std::string::npos; dot = name.rfind('.', dot - 1)) {
            described = descriptions.contains(name.substr(0, dot));
            // With a dot at 0, `dot - 1` would wrap round to npos, and rfind() would start from
            // the end again and never finish.
            if (dot == 0) break;
        }
        EXPECT_TRUE(described) << name << " has no description";
    }
    for (auto it = descriptions.begin(); it != descriptions.end(); ++it) {
        // The other direction: a description must fit a whole value name or a group of them. The
        // added dot stops "prizes.du" from passing as a group of "prizes.duel.min".
        const bool namesSomething = std::any_of(names.begin(), names.end(), [&](const std::string& n) {
            return n == it.key() || n.rfind(it.key() + ".", 0) == 0;
        });
        EXPECT_TRUE(namesSomething) << "the description " << it.key() << " names no value";
    }
}

TEST(FightTunables, ABrokenValueIsRefusedWithItsPathAndTheProblem) {
    struct Case {
        const char* pointer;
        json value;  ///< null: the field is taken out
        const char* error;
    };
    // Some messages quote values that were not edited, such as duel's min of 50 and the 80 for
    // three stars. Changing those in the shipped file means changing the texts here.
    const Case cases[] = {
        {"/levelsPerBelt", nullptr, "fight.json: /levelsPerBelt: missing"},
        {"/levelsPerBelt", 0, "fight.json: /levelsPerBelt: 0 is out of range [1, 99]"},
        {"/levelsPerBelt", 2.5, "fight.json: /levelsPerBelt: expected a whole number, got 2.5"},
        {"/difficulty/knockdown", "five", "fight.json: /difficulty/knockdown: expected a number, got \"five\""},
        {"/difficulty/damage", 150, "fight.json: /difficulty/damage: 150 is out of range [0, 100]"},
        {"/difficulty/health", -1, "fight.json: /difficulty/health: -1 is out of range [0, 100]"},
        {"/prizes/duel/max", 40, "fight.json: /prizes/duel: max 40 is below min 50"},
        {"/prizes/fail/min", nullptr, "fight.json: /prizes/fail/min: missing"},
        {"/prizes/fail", 3, "fight.json: /prizes/fail: expected an object, got 3"},
        {"/prizes/coin", 0.5, "fight.json: /prizes/coin: expected a whole number, got 0.5"},
        {"/stars/two", 90, "fight.json: /stars/two: above three (80)"},
        {"/hazard/armDelay", 0, "fight.json: /hazard/armDelay: 0 is out of range [0.1, 600]"},
        {"/hazard/dropDelay", 2, "fight.json: /hazard/dropDelay: unknown field \"dropDelay\""},
        {"/version", 2, "fight.json: /version: unsupported version 2 (expected 1)"},
        {"", json::array(), "fight.json: /: expected an object, got []"},
    };
    for (const Case& c : cases) {
        // Each case starts from a new copy, so one broken value cannot affect the next case.
        json data = shippedTunables();
        // An empty pointer means the whole document, so the last case replaces everything with an
        // array. A pointer to a field that does not exist adds it, which is how the unknown
        // dropDelay gets in.
        const json::json_pointer at(c.pointer);
        if (c.value.is_null()) data[at.parent_pointer()].erase(at.back());
        else data[at] = c.value;
        std::vector<std::string> errors;
        EXPECT_FALSE(FightTunables::fromJson(data, "fight.json", errors)) << c.pointer;
        ASSERT_FALSE(errors.empty()) << c.pointer;
        // Only the first problem is compared, so further ones reported for the same edit do not
        // matter.
        EXPECT_EQ(errors.front(), c.error);
    }
}

TEST(FightTunables, AProblemInTheFileIsALoadErrorNamingTheFile) {
    TweakedTunables broken([](json& d) { d["stars"]["three"] = "many"; });
    EXPECT_FALSE(broken.loaded());
    // Through load() the message opens with the path of the file that was read, where fromJson()
    // uses the name it is given.
    EXPECT_EQ(broken.error(), broken.file() + ": /stars/three: expected a number, got \"many\"");
}

TEST(FightTunables, TheDifficultyFollowsTheLevelsPerBeltAndThePerCentOfTheFile) {
    TweakedTunables three([](json& d) {
        // All five numbers are set here, so the results below do not depend on the shipped
        // balance.
        d["levelsPerBelt"] = 3;
        d["difficulty"] = {{"health", 10}, {"damage", 20}, {"speed", 1}, {"knockdown", 2.5}};
    });
    ASSERT_TRUE(three.loaded()) << three.error();
    Picks::belt = 2;
    Picks::level = 1;
    // Belts and levels count from 1: one full belt of 3 levels lies before belt 2, so its level 1
    // is number (2 - 1) * 3 + 1 = 4.
    EXPECT_EQ(DifficultyNpc::levelNumber(), 4);
    // The increase is base * per cent * level number: 100 * 10% * 4 = 40. The same rule gives 10 *
    // 20% * 4 = 8 for damage, 100 * 1% * 4 = 4 for speed and 1 * 2.5% * 4 = 0.1 for the knockdown
    // time.
    EXPECT_FLOAT_EQ(DifficultyNpc::HealthToIncrease(100), 40);
    EXPECT_FLOAT_EQ(DifficultyNpc::DmgToIncrease(10), 8);
    EXPECT_FLOAT_EQ(DifficultyNpc::speedToIncrease(100), 4);
    EXPECT_FLOAT_EQ(DifficultyNpc::knockdownTimeToDecrease(1), 0.1f);
    // The picks are static and outlive the test, so they are put back for the tests that follow.
    // The EXPECT checks above do not leave the function, so this runs even when one fails.
    Picks::belt = 0;
    Picks::level = 0;
}

}  // namespace
