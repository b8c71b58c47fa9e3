// Every level of content/levels: it loads, its waves can all be reached and cleared in order,
// its units come from existing templates, it has a start marker and a prize; and broken level
// files are refused with the file, the JSON path and the problem.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "physics/Physics.h"
#include "base/Picks.h"
#include "actors/EnemyActions.h"
#include "level/EnemyWaveSystem.h"
#include "actors/HealthPickup.h"
#include "level/LevelLoader.h"
#include "actors/WeaponPickup.h"
#include "actors/BreakableObject.h"
#include "menus/LevelSelection.h"
#include "physics/BoxCollider.h"
#include "scene/Engine.h"
#include "log/Log.h"
#include "data/Resources.h"
#include "data/SceneLoader.h"
#include "scene/Time.h"
#include "TestDir.h"

using namespace bb;
using nlohmann::json;

namespace {

// Runs the content folder's level files through the loader and plays, measures or breaks them. The
// LevelScene tests load real levels, walk their waves in order and compare layouts, ground, bosses
// and difficulty. The two parameterised suites start from a small good level, merge one fault into
// it or into the street kit, and look for the file, the JSON path and the problem in the first
// error. Some state is shared by the whole process: EnemyWaveSystem::instance, the time scale, and
// the content root with its cache, which OwnStreetKit redirects while it lives and puts back at
// its end.
struct LevelScene : ::testing::Test {
    Engine engine;
    GameObject* fighter() {
        std::vector<std::string> errors;
        json player = {{"name", "Player"},
                       {"tag", "Player"},
                       {"layer", "Player"},
                       {"position", {0, 0, 0}},
                       {"components",
                        {{{"type", "Rigidbody"}, {"isKinematic", true}},
                         {{"type", "CapsuleCollider"}, {"center", {0, 0.9, 0}}, {"radius", 0.3}, {"height", 1.8}}}}};
        EXPECT_TRUE(SceneLoader::loadJson(engine.scene(), {{"version", 1}, {"objects", {player}}}, "fighter", &errors));
        return engine.scene().find("Player");
    }
};

TEST_F(LevelScene, BeltOneHasFiveLevels) {
    const auto names = LevelLoader::levelNames();
    for (int i = 1; i <= 5; ++i)
        EXPECT_NE(std::find(names.begin(), names.end(), "Belt1Level" + std::to_string(i)), names.end()) << i;
}

// Plays every level without a fight: the units of a wave are reported dead and destroyed, then the
// fighter is moved into the area of the wave just cleared, which has to start the next one.
TEST_F(LevelScene, EveryLevelIsPlayableWaveByWave) {
    for (const std::string& name : LevelLoader::levelNames()) {
        SCOPED_TRACE(name);
        // Removes the previous level and its fighter, so that finding "Player" by name gives the
        // new one.
        engine.scene().clearAll();
        GameObject* player = fighter();
        std::vector<std::string> errors;
        GameObject* root = LevelLoader::load(engine.scene(), name, nullptr, errors);
        ASSERT_NE(root, nullptr) << (errors.empty() ? "" : errors[0]);
        auto* waves = root->getComponent<EnemyWaveSystem>();
        ASSERT_NE(waves, nullptr);
        EXPECT_EQ(EnemyWaveSystem::instance, waves);
        ASSERT_TRUE(waves->PlayerPosition) << "a start marker";
        EXPECT_GT(waves->Levelprice, 0);
        EXPECT_FALSE(waves->levelObjectivetext.empty());
        if (waves->isBonusLevel || waves->isTimeLimitLevel) {
            // A timed level with less than a second would be over in its first frame.
            EXPECT_GE(waves->Leveltime, 1.0f);
        }
        ASSERT_GE(waves->EnemyWaves.size(), 2u);
        // Counted before any unit is destroyed, for comparison with the wave system's own total at
        // the end.
        int units = 0;
        for (auto& w : waves->EnemyWaves) units += static_cast<int>(w.EnemyList.size());
        player->transform().setPosition(waves->PlayerPosition->transform().position());
        engine.runFrames(1);
        // A level stops time until the player goes on from the objective panel; the test has no
        // panel to press, so it starts time itself.
        Time::setTimeScale(1);

        // The street runs towards smaller x, so the start marker is the upper bound for the first
        // area, and each area is the bound for the one after it.
        float lastAreaX = waves->PlayerPosition->transform().position().x;
        for (std::size_t w = 0; w < waves->EnemyWaves.size(); ++w) {
            SCOPED_TRACE("wave " + std::to_string(w + 1));
            EnemyWave& wave = waves->EnemyWaves[w];
            ASSERT_FALSE(wave.EnemyList.empty());
            for (auto& unit : wave.EnemyList) {
                ASSERT_TRUE(unit);
                EXPECT_TRUE(unit->activeInHierarchy()) << unit->name << " is on when its wave starts";
                EXPECT_NE(unit->getComponent<EnemyActions>(), nullptr) << unit->name << " is a unit";
            }
            ASSERT_TRUE(wave.AreaCollider) << "every wave holds the camera";
            const float areaX = wave.AreaCollider->gameObject().transform().position().x;
            EXPECT_LT(areaX, lastAreaX) << "areas lie one after another along the street";
            lastAreaX = areaX;
            // A later wave that is already on would attack early, so every unit behind the current
            // wave must still be off.
            for (std::size_t later = w + 1; later < waves->EnemyWaves.size(); ++later)
                for (auto& unit : waves->EnemyWaves[later].EnemyList)
                    EXPECT_FALSE(unit->activeInHierarchy()) << unit->name << " waits for its wave";

            // Copied out first, so that the loop does not walk EnemyList while its units are
            // reported and destroyed. Inside this block the name hides the int count of all units,
            // which is used again after the loop.
            std::vector<GameObject*> units;
            for (auto& unit : wave.EnemyList) units.push_back(unit.get());
            for (GameObject* unit : units) {
                // The report goes out before destroy, while the unit still exists for whoever
                // listens to it.
                EnemyActions::OnUnitDestroy(unit);
                destroy(unit);
            }
            engine.runFrames(1);
            // The last wave has no next one to start; the checks after the loop cover the end of
            // the level.
            if (w + 1 == waves->EnemyWaves.size()) break;
            EXPECT_EQ(waves->currentWave, static_cast<int>(w) + 1);
            // areaX belongs to the wave just cleared: its area both held the camera and is the
            // gate to the following wave.
            player->transform().setPosition({areaX, 0, 0});
            engine.runFrames(3);
            EXPECT_TRUE(waves->EnemyWaves[w + 1].EnemyList.front()->activeInHierarchy()) << "entering the area starts the next wave";
        }
        EXPECT_TRUE(waves->obj0);
        EXPECT_EQ(waves->totalEnemies, units);
        // The time scale outlives the scene, so it is put back for the next level and the tests
        // after this one.
        Time::setTimeScale(1);
    }
}

// Each street of belt 1 has a shape of its own and something to pick up and to break.
TEST_F(LevelScene, EveryStreetHasItsOwnShapeAndThingsToPickUpAndBreak) {
    // Holds one string per level that sums up its layout; two levels with the same string fail the
    // test.
    std::set<std::string> shapes;
    for (const std::string& name : LevelLoader::levelNames()) {
        if (name.rfind("Belt1", 0) != 0) continue;
        SCOPED_TRACE(name);
        engine.scene().clearAll();
        std::vector<std::string> errors;
        GameObject* root = LevelLoader::load(engine.scene(), name, nullptr, errors);
        ASSERT_NE(root, nullptr) << (errors.empty() ? "" : errors[0]);
        // A missing child gives null, which must be tested before gameObject() is called on it;
        // the asserts below then report it as a plain failure.
        GameObject* items = root->transform().find("Items") ? &root->transform().find("Items")->gameObject() : nullptr;
        GameObject* barriers = root->transform().find("Barriers") ? &root->transform().find("Barriers")->gameObject() : nullptr;
        ASSERT_TRUE(items);
        ASSERT_TRUE(barriers) << "something narrows the road or stands in it";
        EXPECT_FALSE(items->getComponentsInChildren<WeaponPickup>(true).empty()) << "a weapon";
        EXPECT_FALSE(items->getComponentsInChildren<HealthPickup>(true).empty()) << "a first-aid box";
        EXPECT_FALSE(items->getComponentsInChildren<BreakableObject>(true).empty()) << "a crate or a bin";
        // The shape: the street's length and end, and where its barriers stand.
        std::string shape = std::to_string(static_cast<int>(root->getComponent<EnemyWaveSystem>()->worldBoundsMin.x));
        shape += root->transform().find("Street/Road/Water") ? " quay" : " walls";
        for (GameObject* b : barriers->transform().children())
            shape += " " + std::to_string(static_cast<int>(b->transform().position().x));
        // insert reports false in second when the same string is already in the set.
        EXPECT_TRUE(shapes.insert(shape).second) << "a layout like another level's: " << shape;
    }
}

// A unit placed off the ground or beyond an end wall falls away or is never reached, and its
// wave (so the level) can never be cleared.
TEST_F(LevelScene, EveryUnitAndTheStartStandOnTheStreetBetweenItsEnds) {
    for (const std::string& name : LevelLoader::levelNames()) {
        SCOPED_TRACE(name);
        engine.scene().clearAll();
        std::vector<std::string> errors;
        GameObject* root = LevelLoader::load(engine.scene(), name, nullptr, errors);
        ASSERT_NE(root, nullptr) << (errors.empty() ? "" : errors[0]);
        auto* waves = root->getComponent<EnemyWaveSystem>();
        ASSERT_TRUE(waves && waves->PlayerPosition);
        GameObject* wallStart = engine.scene().find(root->name + "/Street/Limits/WallStart", true);
        // A street may end without a wall, so this one may be null and is checked only where it
        // exists; the start wall is required.
        GameObject* wallEnd = engine.scene().find(root->name + "/Street/Limits/WallEnd", true);
        ASSERT_NE(wallStart, nullptr);
        // No frame has run since the level was loaded, so the positions are handed to physics by
        // hand before rays are cast against them.
        Physics::syncTransforms();
        // Takes in the units of every wave, also those still switched off, because each of them
        // must be reachable once its turn comes.
        std::vector<GameObject*> placed{waves->PlayerPosition.get()};
        for (auto& w : waves->EnemyWaves)
            for (auto& unit : w.EnemyList) placed.push_back(unit.get());
        for (GameObject* o : placed) {
            const glm::vec3 p = o->transform().position();
            // The ray starts 1 m above the point and is 3 m long, so ground is found down to 2 m
            // below it. The mask keeps the units' own colliders out of the answer.
            const auto hit = Physics::raycast(p + glm::vec3(0, 1, 0), {0, -1, 0}, 3.0f, Physics::mask({"Environment"}));
            ASSERT_TRUE(hit) << o->name << " at x " << p.x << " z " << p.z << " has no ground under it";
            // The first thing hit must be the ground itself; a unit standing over a crate or a
            // barrier fails here.
            EXPECT_EQ(hit->gameObject()->name, "Ground") << o->name;
            // x falls from the start to the end, so the start wall is the upper limit. With a wall
            // at 32, a unit has to stand below 31, which leaves a metre for its body.
            EXPECT_LT(p.x, wallStart->transform().position().x - 1.0f) << o->name << " stands in or behind the start wall";
            if (wallEnd) {
                EXPECT_GT(p.x, wallEnd->transform().position().x + 1.0f) << o->name << " stands in or behind the end wall";
            }
        }
    }
}

// Each belt the fight scene holds has five levels of its own, and ends with its own boss.
TEST_F(LevelScene, EveryBeltHoldsFiveLevelsAndEndsWithABossOfItsOwn) {
    // Bosses found so far, kept across the belts so that a repeat shows.
    std::vector<std::string> bosses;
    for (int belt = 1; belt <= 3; ++belt) {
        SCOPED_TRACE("belt " + std::to_string(belt));
        const json* t = Resources::templateJson("Belt" + std::to_string(belt));
        ASSERT_NE(t, nullptr);
        const json& children = (*t)["object"]["children"];
        ASSERT_EQ(children.size(), 5u);
        std::vector<std::string> kinds;
        for (int level = 1; level <= 5; ++level) {
            const std::string name = "Belt" + std::to_string(belt) + "Level" + std::to_string(level);
            // The order of the children counts: child 0 must name level 1, and the loader must be
            // its first component.
            EXPECT_EQ(children[level - 1]["components"][0]["level"], name);
            const json* file = Resources::json("levels/" + name);
            ASSERT_NE(file, nullptr) << name;
            kinds.push_back(file->value("kind", "ordinary"));
        }
        // Belt 1 is left out here; DifficultyRisesLevelByLevel checks its bonus and timed levels
        // by their numbers.
        if (belt > 1) {
            for (const char* kind : {"bonus", "timelimit", "rescue"}) {
                EXPECT_NE(std::find(kinds.begin(), kinds.end(), kind), kinds.end()) << "a " << kind << " level";
            }
        }
        // The boss: the toughest unit of the belt's last level.
        std::string boss;
        // Goes through every unit of every wave and keeps the template with the highest MaxHp. The
        // comparison is strict, so of two equal units the first one stays, and a template without
        // a HealthSystem is never chosen.
        float most = 0;
        for (const json& w : (*Resources::json("levels/Belt" + std::to_string(belt) + "Level5"))["waves"])
            for (const json& e : w["enemies"])
                for (const json& c : (*Resources::templateJson(e["template"].get<std::string>()))["object"]["components"])
                    if (c["type"] == "HealthSystem" && c.value("MaxHp", 0.0f) > most) most = c["MaxHp"], boss = e["template"];
        EXPECT_EQ(std::find(bosses.begin(), bosses.end(), boss), bosses.end()) << boss << " ends an earlier belt too";
        bosses.push_back(boss);
    }
}


// Adds up what the files say, without building a level. Each placed unit counts with its
// template's MaxHp, so two units of one template add it twice.
TEST_F(LevelScene, DifficultyRisesLevelByLevel) {
    int lastUnits = 0;
    float lastHp = 0;
    for (int i = 1; i <= 5; ++i) {
        const json* file = Resources::json("levels/Belt1Level" + std::to_string(i));
        ASSERT_NE(file, nullptr);
        int units = 0;
        float hp = 0;
        for (const json& w : (*file)["waves"])
            for (const json& e : w["enemies"]) {
                ++units;
                const json* t = Resources::templateJson(e["template"].get<std::string>());
                ASSERT_NE(t, nullptr);
                for (const json& c : (*t)["object"]["components"])
                    if (c["type"] == "HealthSystem") hp += c.value("MaxHp", 0.0f);
            }
        // The number of units may stay the same from one level to the next, but the hit points
        // must grow: a level can get harder through tougher units alone.
        EXPECT_GE(units, lastUnits) << "level " << i;
        EXPECT_GT(hp, lastHp) << "level " << i << ": hit points to beat";
        lastUnits = units;
        lastHp = hp;
    }
    const json* boss = Resources::json("levels/Belt1Level5");
    // The boss has to be the first enemy listed in the last wave.
    EXPECT_EQ((*boss)["waves"].back()["enemies"][0]["template"], "EnemyBeltBoss") << "the belt ends with its boss";
    EXPECT_EQ((*Resources::json("levels/Belt1Level3"))["kind"], "bonus");
    EXPECT_EQ((*Resources::json("levels/Belt1Level4"))["kind"], "timelimit");
}

// Follows a level from a switched-off holder to a running wave system. No frame is run after
// setActive, so the level must be built within that call.
TEST_F(LevelScene, ASceneNamesItsLevelAndItIsBuiltWhenSwitchedOn) {
    std::vector<std::string> errors;
    json holder = {{"name", "Level3"}, {"active", false}, {"components", {{{"type", "LevelLoader"}, {"level", "Belt1Level3"}}}}};
    ASSERT_TRUE(SceneLoader::loadJson(engine.scene(), {{"version", 1}, {"objects", {holder}}}, "belt", &errors));
    // The holder is switched off, so the search has to include inactive objects.
    GameObject* level = engine.scene().find("Level3", true);
    EXPECT_EQ(level->transform().childCount(), 0u) << "nothing is built for a level not played";
    // Cleared so that a wave system left from an earlier test cannot pass for the one this level
    // publishes.
    EnemyWaveSystem::instance = nullptr;
    // Set to 1 so that the 0 checked below can only come from the level being switched on.
    Time::setTimeScale(1);
    level->setActive(true);
    ASSERT_EQ(level->transform().childCount(), 1u);
    ASSERT_NE(EnemyWaveSystem::instance, nullptr);
    EXPECT_TRUE(EnemyWaveSystem::instance->isBonusLevel);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    Time::setTimeScale(1);
}

// One fault and the error it must cause. A merge patch removes a field given as null, so a null
// start means no start at all, and it replaces a list as a whole, so the cases about waves spell
// out the complete list. The name becomes part of the test's name and may hold only letters,
// digits and underscores.
struct BrokenLevel {
    const char* name;
    json patch;  // a JSON merge patch applied to a good level
    // Only a part of the message; it is searched for in the first error, so the fault must be
    // reported before anything that follows from it.
    const char* error;
};

class BrokenLevels : public ::testing::TestWithParam<BrokenLevel> {};

TEST_P(BrokenLevels, AreRefusedNamingWhatIsWrong) {
    Engine engine;
    json level = {{"version", 1},
                  {"objective", "Win"},
                  {"prize", 50},
                  {"start", {{"position", {10, 0, 0}}}},
                  {"street", {{"from", 20}, {"to", -20}}},
                  {"waves",
                   {{{"area", {{"x", 0}, {"width", 4}}}, {"enemies", {{{"template", "EnemyThug"}, {"position", {5, 0}}}}}},
                    {{"enemies", {{{"template", "EnemyThug"}, {"position", {-5, 0}}}}}}}}};
    std::vector<std::string> errors;
    // The unpatched level must be accepted first; otherwise the refusal below could have a cause
    // other than the patch.
    ASSERT_TRUE(LevelLoader::expand(level, "L", "good.json", errors)) << (errors.empty() ? "" : errors[0]);
    level.merge_patch(GetParam().patch);
    errors.clear();
    EXPECT_FALSE(LevelLoader::expand(level, "L", "bad.json", errors));
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find(GetParam().error), std::string::npos) << errors[0];
    // rfind with position 0 matches only at the very start, so the message must begin with the
    // file's name.
    EXPECT_EQ(errors[0].rfind("bad.json: ", 0), 0u) << errors[0];
}

// Indexes in the paths count from 0 while the messages count waves from 1: without the area at
// /waves/0 it is wave 2 that never starts. Units and coins are placed by x and z, so {5, 9} is z
// 9, whereas the start takes three numbers. Lists of two strings are written with json::array,
// because nested braces around such a pair would be read as an object with one field.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenLevels,
    ::testing::Values(
        BrokenLevel{"NewerVersion", {{"version", 2}}, "/version: unsupported version 2"},
        BrokenLevel{"NoStart", {{"start", nullptr}}, "/start: missing"},
        BrokenLevel{"ZeroPrize", {{"prize", 0}}, "/prize: 0 is out of range [1, 1000000]"},
        BrokenLevel{"TimedWithoutTime", {{"kind", "bonus"}}, "/time: missing"},
        BrokenLevel{"UnknownKind", {{"kind", "survival"}}, "/kind: expected"},
        BrokenLevel{"UnknownTemplate",
                    {{"waves", {{{"area", {{"x", 0}, {"width", 4}}}, {"enemies", {{{"template", "EnemyGhost"}, {"position", {5, 0}}}}}},
                                {{"enemies", {{{"template", "EnemyThug"}, {"position", {-5, 0}}}}}}}}},
                    "/waves/0/enemies/0/template: no template \"EnemyGhost\""},
        BrokenLevel{"UnreachableWave",
                    {{"waves", {{{"enemies", {{{"template", "EnemyThug"}, {"position", {5, 0}}}}}},
                                {{"enemies", {{{"template", "EnemyThug"}, {"position", {-5, 0}}}}}}}}},
                    "/waves/0/area: missing: without it wave 2 never starts"},
        BrokenLevel{"EmptyWave", {{"waves", {{{"area", {{"x", 0}, {"width", 4}}}, {"enemies", json::array()}}}}}, "/waves/0/enemies: must not be empty"},
        BrokenLevel{"UnitOffTheRoad",
                    {{"waves", {{{"area", {{"x", 0}, {"width", 4}}}, {"enemies", {{{"template", "EnemyThug"}, {"position", {5, 9}}}}}}}}},
                    "/waves/0/enemies/0/position: z 9"},
        BrokenLevel{"BadPosition", {{"start", {{"position", {1, 2}}}}}, "/start/position: expected a list of 3 numbers"},
        // The fighter picks coins up; one lying off the street could never be reached.
        BrokenLevel{"CoinOffTheRoad", {{"coins", {{1, 9}}}}, "/coins/0: z 9"},
        BrokenLevel{"ItemOfNoTemplate", {{"items", {{{"template", "PickupCake"}, {"position", {1, 0}}}}}},
                    "/items/0/template: no template \"PickupCake\""},
        BrokenLevel{"ItemOffTheRoad", {{"items", {{{"template", "PickupHealth"}, {"position", {1, 7}}}}}},
                    "/items/0/position: z 7"},
        BrokenLevel{"BarrierBackwards", {{"barriers", {{{"from", -2}, {"to", 2}, {"z", {-4, -2}}}}}},
                    "/barriers/0/from: must lie beyond"},
        BrokenLevel{"BarrierAcrossNothing", {{"barriers", {{{"from", 2}, {"to", -2}, {"z", {1, 1}}}}}},
                    "/barriers/0/z: expected [lower z, higher z]"},

        // Numbers past their range: a street without end, a crowd that does not fit an int.
        BrokenLevel{"EndlessStreet", {{"street", {{"from", 1e30}, {"to", -1e30}}}}, "/street/from: 1e+30 is out of range [-2000, 2000]"},
        BrokenLevel{"LongStreet", {{"street", {{"from", 1500}, {"to", -1500}}}}, "/street: the street is longer than 2000 m"},
        BrokenLevel{"HugeArea",
                    {{"waves", {{{"area", {{"x", 0}, {"width", 1e30}}}, {"enemies", {{{"template", "EnemyThug"}, {"position", {5, 0}}}}}}}}},
                    "/waves/0/area/width: 1e+30 is out of range [0, 500]"},
        BrokenLevel{"HugeMaxAttackers", {{"maxAttackers", 1e10}}, "/maxAttackers: 10000000000.0 is out of range [1, 64]"},

        // The street's own values, which the street kit is built with.
        BrokenLevel{"BuildingOfNoWidth", {{"street", {{"buildings", {"StreetBuilding", "StreetFacade"}}}}},
                    "/street/buildings/1: no width for \"StreetFacade\" in the street kit's \"buildingWidths\""},
        BrokenLevel{"FacadeOfTwoColours", {{"street", {{"colors", json::array({json::array({"#A84C3C", "#E2D6C4"})})}}}},
                    "/street/colors/0: expected [wall, trim, awning] colours"},
        BrokenLevel{"NoColours", {{"street", {{"colors", json::array()}}}}, "/street/colors: must not be empty"},
        BrokenLevel{"LampsTooClose", {{"street", {{"lampSpacing", 1}}}}, "/street/lampSpacing: 1 is out of range [3, 1000]"},
        BrokenLevel{"UnknownPaletteField", {{"street", {{"palette", {{"sky", "#000000"}}}}}},
                    "/street/palette/sky: unknown field"},
        BrokenLevel{"CarOfNoPlace", {{"street", {{"cars", {{{"color", "#D63A32"}}}}}}}, "/street/cars/0/x: missing"}),
    [](const auto& info) { return std::string(info.param.name); });

// The street kit as a designer would change it: a content folder of one's own, its levels and
// templates copied from the shipped ones, the kit's file merge-patched (null: no kit file).
class OwnStreetKit {
public:
    // Copies the content to a test folder, changes the kit there and makes Resources read from it.
    // Only templates and levels are copied, so nothing else can be read from the content root
    // while the object lives.
    explicit OwnStreetKit(const json& patch, const char* emptyParam = nullptr) : dir_(test::testDir("street_kit")) {
        namespace fs = std::filesystem;
        // A run that broke off may have left its folder behind, and copying onto files that
        // already exist would fail.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        for (const char* folder : {"templates", "levels"})
            fs::copy(fs::path(BB_CONTENT_DIR) / folder, dir_ / folder, fs::copy_options::recursive);
        const fs::path kit = dir_ / "templates" / "StreetKit.json";
        if (patch.is_null()) {
            fs::remove(kit);
        } else {
            // The file is read to the end and closed in this one statement, so the same path can
            // be written again below.
            json file = json::parse(std::ifstream(kit));
            file.merge_patch(patch);
            if (emptyParam) file["params"][emptyParam] = nullptr;  // a merge patch cannot add a null
            // The stream is a temporary: it is closed, and the text written out, at the end of the
            // statement, before anything reads the kit.
            std::ofstream(kit) << file.dump(1);
        }
        Resources::setRoot(dir_.string());
        // Files read under the former root may still be cached; without this the tests would go on
        // seeing the unpatched kit.
        Resources::clearCache();
    }
    // The root goes back first and the folder goes last, so Resources never points at a folder
    // that is gone.
    ~OwnStreetKit() {
        Resources::setRoot(BB_CONTENT_DIR);
        Resources::clearCache();
        std::filesystem::remove_all(dir_);
    }
    // A copy would share the folder, and the first of the two to be destroyed would delete it and
    // reset the root under the other.
    OwnStreetKit(const OwnStreetKit&) = delete;
    OwnStreetKit& operator=(const OwnStreetKit&) = delete;

private:
    std::filesystem::path dir_;
};

// The fault may lie in the kit, in the level or in a parameter without a value. An empty object as
// a patch changes nothing, while a null kitPatch removes the file, so the two must not be
// confused.
struct BrokenKit {
    const char* name;
    json kitPatch;    // merged into content/templates/StreetKit.json; null: the file is gone
    json levelPatch;  // merged into the level
    const char* error;
    const char* emptyParam = nullptr;  // a parameter of the kit left without a value
};

class BrokenStreetKits : public ::testing::TestWithParam<BrokenKit> {};

// Refused when the level is read or, for the kit's pieces, when the street is built from it;
// either way the first problem names the kit's file and the JSON path in it.
TEST_P(BrokenStreetKits, AreRefusedNamingTheKitFileAndWhatIsWrong) {
    Engine engine;
    // Must exist before the level is expanded, since that is when the kit is read. Its destructor
    // also runs when a failed ASSERT leaves the test early, so the next test finds the usual
    // content.
    OwnStreetKit kit(GetParam().kitPatch, GetParam().emptyParam);
    json level = {{"version", 1},
                  {"objective", "Win"},
                  {"prize", 50},
                  {"start", {{"position", {10, 0, 0}}}},
                  {"street", {{"from", 20}, {"to", -20}}},
                  {"waves", {{{"enemies", {{{"template", "EnemyThug"}, {"position", {5, 0}}}}}}}}};
    level.merge_patch(GetParam().levelPatch);
    std::vector<std::string> errors;
    // If expand refuses the level, its errors are checked directly. If it lets the fault pass,
    // build must refuse the expanded objects; both write to the same list, so the checks below
    // serve either way.
    if (auto root = LevelLoader::expand(level, "L", "level.json", errors)) {
        EXPECT_FALSE(SceneLoader::build(engine.scene(), json{{"version", 1}, {"objects", {*root}}}, "level.json", errors));
    }
    ASSERT_FALSE(errors.empty()) << "a broken kit builds";
    EXPECT_NE(errors[0].find("templates/StreetKit.json: "), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(GetParam().error), std::string::npos) << errors[0];
}

// Some cases lean on the content itself: the one about the row expects StreetLowBuilding third in
// buildingRow, hence index 2. dashStep must be negative because the dashes run towards smaller x,
// like the street. A null in the patch removes a parameter, as for lamps, and is reported as
// missing; kerbColour instead stays in the file with a null value, which takes emptyParam and
// gives "needs a value".
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenStreetKits,
    ::testing::Values(
        BrokenKit{"NoKit", nullptr, json::object(), "no object template named \"StreetKit\""},
        BrokenKit{"NoDrawnDistance", {{"params", {{"beyond", nullptr}}}}, json::object(), "/params/beyond: missing"},
        BrokenKit{"DashesRunningBack", {{"params", {{"dashStep", 4.5}}}}, json::object(),
                  "/params/dashStep: 4.5 is out of range [-100, -0.1]"},
        BrokenKit{"NoSkylineRows", {{"params", {{"skylineRows", 0}}}}, json::object(), "/params/skylineRows: 0 is out of range [1, 100]"},
        BrokenKit{"NoSkylineHeights", {{"params", {{"skylineHeights", json::array()}}}}, json::object(),
                  "/params/skylineHeights: must not be empty"},
        BrokenKit{"RowOfNoTemplate", {{"params", {{"buildingRow", {"StreetGhost"}}}}}, json::object(),
                  "/params/buildingRow/0: no template \"StreetGhost\""},
        BrokenKit{"RowBuildingOfNoWidth", {{"params", {{"buildingWidths", {{"StreetLowBuilding", nullptr}}}}}}, json::object(),
                  "/params/buildingRow/2: no width for \"StreetLowBuilding\" in \"buildingWidths\""},
        BrokenKit{"NoWidth", {{"params", {{"buildingWidths", {{"StreetBuilding", 0}}}}}}, json::object(),
                  "/params/buildingWidths/StreetBuilding: 0 is out of range [0.5, 100]"},
        BrokenKit{"FacadeOfTwoColours", {{"params", {{"facades", json::array({json::array({"#A84C3C", "#E2D6C4"})})}}}}, json::object(),
                  "/params/facades/0: expected [wall, trim, awning] colours"},
        BrokenKit{"CarOfNoPlace", {{"params", {{"car", {{"position", {0, -2.6}}}}}}}, json::object(),
                  "/params/car/position: expected a list of 3 numbers"},
        BrokenKit{"CarOfNoTemplate", {{"params", {{"car", {{"template", nullptr}}}}}}, json::object(), "/params/car/template: missing"},
        BrokenKit{"NoCarPaints", {{"params", {{"carPaints", json::array()}}}}, json::object(), "/params/carPaints: must not be empty"},
        BrokenKit{"LoaderValueGone", {{"params", {{"lamps", nullptr}}}}, json::object(),
                  "/params/lamps: missing: the level loader fills it"},
        BrokenKit{"ValueNobodyGives", json::object(), json::object(), "/params/kerbColour: needs a value", "kerbColour"},
        // The pieces themselves, found when the street is built.
        BrokenKit{"PieceOfNoParameter", {{"object", {{"children", {{{"name", "Road"}, {"children", "$road_works"}}}}}}}, json::object(),
                  "/object/children/0/children: no parameter \"road_works\""},
        BrokenKit{"BadRoadColour", json::object(), {{"street", {{"palette", {{"road", "tarmac"}}}}}}, "/_Color"}),
    [](const auto& info) { return std::string(info.param.name); });

// A designer's change to the kit shows in every street built from it.
TEST(StreetKit, ChangingAValueChangesTheBuiltStreet) {
    // Builds the level in a fresh engine from whatever content root is set at the time of the call
    // and returns one object of its street as JSON. The engine and its objects are gone on return,
    // so only the dumped data can be compared later.
    const auto built = [](const std::string& path) {
        Engine engine;
        std::vector<std::string> errors;
        GameObject* root = LevelLoader::load(engine.scene(), "Belt1Level1", nullptr, errors);
        EXPECT_NE(root, nullptr) << (errors.empty() ? "" : errors[0]);
        GameObject* o = root ? engine.scene().find("Belt1Level1/Street/" + path, true) : nullptr;
        EXPECT_NE(o, nullptr) << path;
        return o ? SceneLoader::dump(*o) : json();
    };
    // Taken before the patched kit exists, so both hold the values of the usual content.
    const json shippedRoad = built("Road/Asphalt"), shippedBuilding = built("Buildings/Building0");
    // Belt 1's first street: from x 32 to -34, walls at both ends, a low building first.
    EXPECT_EQ(shippedRoad["components"][0]["size"][0], 66 + 2 * 40);
    // The street is 32 + 34 = 66 m long and by default drawn 40 m past each end, 146 m in all;
    // beyond 20 should make that 106. The list of heights replaces the kit's list, while
    // buildingWidths is an object, so its other widths stay.
    const json change = {{"params",
                           {{"beyond", 20},
                            {"road", "#102030"},
                            {"skylineHeights", {30}},
                            {"buildingWidths", {{"StreetLowBuilding", 12}}}}}};
    // From here to the end of the test, built reads the patched copy.
    OwnStreetKit kit(change);
    const json road = built("Road/Asphalt");
    EXPECT_EQ(road["components"][0]["size"][0], 66 + 2 * 20) << "the street is drawn 20 m past its ends";
    // Component 2 is blue, the last pair of #102030: 48 / 255, about 0.188.
    EXPECT_NEAR(road["components"][0]["_Color"][2].get<float>(), 0x30 / 255.0f, 1e-6) << "the asphalt's colour";
    // The row begins 6 m past the drawn end, at 32 + 20 + 6 = 58, and the position is the
    // building's centre, half its width further on: 58 - 6 = 52.
    EXPECT_EQ(built("Buildings/Building0")["position"][0], 32 + 20 + 6 - 12 / 2) << "the low building is 12 m wide";
    // The list holds a single height, so any block will do for the check.
    EXPECT_EQ(built("Buildings/Skyline4")["components"][0]["size"][1], 30) << "every skyline block is 30 m high";
    // The same sum with the usual values: 32 + 40 + 6 = 78, less half of the 9 m width, gives
    // 73.5. It shows that the change above moved the building.
    EXPECT_EQ(shippedBuilding["position"][0], 32 + 40 + 6 - 9 / 2.0);
}

TEST(LevelFiles, AMissingLevelIsReportedNotBuilt) {
    Engine engine;
    std::vector<std::string> errors;
    // A missing file must come back as null plus an error naming the level, so that a caller can
    // tell the player or the log which one it was.
    EXPECT_EQ(LevelLoader::load(engine.scene(), "Belt9Level9", nullptr, errors), nullptr);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("Belt9Level9"), std::string::npos) << errors[0];
}

}  // namespace

namespace {

// The belt's content root as the fight scene holds it: the belt manager switches on the
// chosen level, which is built then and publishes its wave system.
TEST(BeltOne, SwitchesOnTheChosenLevelOnly) {
    Engine engine;
    // Chosen before the belt is created, because the belt manager reads the choice when it
    // switches a level on.
    Picks::level = 4;
    GameObject* belt = instantiate(Prefab{"Belt1"});
    ASSERT_NE(belt, nullptr);
    engine.runFrames(1);
    ASSERT_NE(EnemyWaveSystem::instance, nullptr);
    // Level 4 is the timed level of this belt, so the flag shows that the published wave system
    // belongs to the chosen level and not to another.
    EXPECT_TRUE(EnemyWaveSystem::instance->isTimeLimitLevel);
    for (int i = 1; i <= 5; ++i) {
        GameObject* level = engine.scene().find("Belt1/Level" + std::to_string(i), true);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->activeSelf(), i == 4);
        // A level's content hangs below its holder as one child, built only when the holder goes
        // on; the four others must stay empty.
        EXPECT_EQ(level->transform().childCount(), i == 4 ? 1u : 0u) << "level " << i;
    }
    // The opened level has stopped time, which would otherwise carry over into the tests that
    // follow.
    Time::setTimeScale(1);
}

}  // namespace
