// The generic screens: the level list built from its entries, its items loading their scene
// (and a scene that fails to load leaving the screen working), the fighter selector stepping
// through its portraits, buttons reached by direction presses with their sounds, and the blob
// shadow on the ground under its bone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "audio/AudioSystem.h"
#include "base/InputManager.h"
#include "data/SceneLoader.h"
#include "log/Log.h"
#include "base/GlobalGameSettings.h"
#include "actors/SimpleBlobShadow.h"
#include "menus/UIButtonEvents.h"
#include "menus/UICharSelection.h"
#include "menus/UICharSelectionPortrait.h"
#include "menus/UILevelItem.h"
#include "menus/UILevelSelection.h"
#include "physics/Physics.h"
#include "render/BlobShadow.h"
#include "scene/Engine.h"
#include "ui/EventSystem.h"
#include "ui/Image.h"
#include "ui/Text.h"

using namespace bb;

namespace {

// Drives the generic menu widgets and the blob shadow through the real scene loader instead of
// building the components by hand. Each test writes its objects as JSON text, loads them into the
// fixture's engine, steps it in fixed frames of 1/60 s and sends input through the event system or
// the input manager. Results are read from the components, from the static GlobalGameSettings,
// from captured log lines and from the clip names that the audio system reports as played. A scene
// has to be loaded before its objects can be looked up.
constexpr double kFrame = 1.0 / 60;

struct Screens : ::testing::Test {
    Engine engine;
    // No sound device is opened; the tests count sounds from the played event instead of listening
    // to an output.
    AudioSystem audio{AudioSettings{.useDevice = false, .driver = ""}};
    std::vector<std::string> heard;
    Event<const PlayedSound&>::Id sub = 0;

    // Subscribes before a scene is loaded, so sounds made while a menu opens are recorded too. The
    // callback writes into heard through this, and members are destroyed in reverse order, heard
    // before audio, so TearDown has to end the subscription first.
    void SetUp() override {
        audio.loadSounds();
        sub = audio.played.subscribe([this](const PlayedSound& p) { heard.emplace_back(p.clip); });
    }
    void TearDown() override { audio.played.unsubscribe(sub); }
    // Takes the scene's objects as comma-separated JSON without the surrounding brackets. A failed
    // ASSERT here leaves only this function, not the calling test, which then goes on without its
    // objects. The frame at the end runs before the caller's first check.
    void load(const char* objects) {
        std::vector<std::string> errors;
        const auto scene = nlohmann::json::parse(std::string(R"({"version": 1, "objects": [)") + objects + "]}");
        ASSERT_TRUE(SceneLoader::loadJson(engine.scene(), scene, "screens.json", &errors)) << errors.at(0);
        engine.runFrames(1, kFrame);
    }
    int count(const std::string& name) const { return static_cast<int>(std::count(heard.begin(), heard.end(), name)); }
};

// An audio player with the menu's sounds, and a canvas holding `children`.
std::string menu(const std::string& children) {
    // Yields two sibling objects joined by a comma, ready to go inside load's list. The children
    // are pasted in as raw text, so they must already be valid, comma-separated JSON.
    return R"({"template": "AudioPlayer", "name": "AudioPlayer"},
              {"name": "Menu", "components": [{"type": "Canvas"}], "children": [)" +
           children + "]}";
}

}  // namespace

TEST_F(Screens, TheLevelListBuildsOneTitledNumberedItemPerEntry) {
    // Starts before the load because the warning about Market is logged while the list is being
    // built.
    log::Capture capture;
    load(menu(R"({"name": "List", "components": [{"type": "RectTransform"}, {"type": "UILevelSelection",
                   "LevelItemPrefab": "MenuLevelItem", "UIGrid": "Menu/List/Grid", "selectFirstLevel": true,
                   "levelData": [{"levelTitle": "Docks", "levelSprite": "star", "sceneToLoad": "NoSuchScene"},
                                 {"levelTitle": "Market", "levelSprite": "", "sceneToLoad": "NoSuchScene"},
                                 {"levelTitle": "Bridge", "levelSprite": "shield", "sceneToLoad": "NoSuchScene"}]}],
                  "children": [{"name": "Grid", "components": [{"type": "RectTransform", "sizeDelta": [600, 200]},
                                                              {"type": "GridLayout", "cellSize": [110, 80], "spacing": [10, 10]}]}]})")
             .c_str());
    GameObject* grid = engine.scene().find("Menu/List/Grid");
    ASSERT_EQ(grid->transform().childCount(), 3u);
    ASSERT_EQ(GlobalGameSettings::LevelData.size(), 3u);
    const char* titles[] = {"Docks", "Market", "Bridge"};
    for (int i = 0; i < 3; ++i) {
        GameObject& item = grid->transform().child(i)->gameObject();
        EXPECT_EQ(item.name, titles[i]);
        EXPECT_EQ(item.getComponentInChildren<ui::Text>()->text, titles[i]);
        // Level ids are positions in levelData counted from 0, the same in the item as in the
        // static list: Docks 0, Market 1, Bridge 2.
        EXPECT_EQ(item.getComponent<UILevelItem>()->levelData.levelId, i);
        EXPECT_EQ(GlobalGameSettings::LevelData[i].levelId, i);
    }
    EXPECT_EQ(ui::EventSystem::selected(), &grid->transform().child(0)->gameObject());
    EXPECT_EQ(grid->transform().child(0)->gameObject().getComponent<ui::Image>()->sprite, "star");
    // An entry without a sprite still gets its item; only the image is switched off, with a
    // warning naming the level.
    EXPECT_FALSE(grid->transform().child(1)->gameObject().getComponent<ui::Image>()->enabled());
    EXPECT_TRUE(capture.contains("No level sprite assigned for Market"));

    // Pressing an entry remembers it and loads its scene a second later; a second press while
    // that runs changes nothing, and a scene that cannot load leaves the list working.
    auto* market = grid->transform().child(1)->gameObject().getComponent<UILevelItem>();
    auto* bridge = grid->transform().child(2)->gameObject().getComponent<UILevelItem>();
    ui::EventSystem::setSelected(&market->gameObject());
    ui::EventSystem::submit();
    EXPECT_EQ(GlobalGameSettings::currentLevelId, 1);
    EXPECT_EQ(count("btnclick"), 1);
    EXPECT_TRUE(market->loadSceneInProgress);
    // 70 frames at 1/60 s are about 1.17 s, just past the one-second wait before the load is
    // tried.
    engine.runFrames(70, kFrame);
    EXPECT_TRUE(capture.contains("Scene 'NoSuchScene' could not be loaded; staying here"));
    EXPECT_FALSE(market->loadSceneInProgress);
    EXPECT_EQ(engine.scene().find("Menu/List/Grid")->transform().childCount(), 3u);
    // The failed load must not block the list: Bridge, at index 2, is accepted and replaces the
    // remembered id 1.
    ui::EventSystem::setSelected(&bridge->gameObject());
    ui::EventSystem::submit();
    EXPECT_EQ(GlobalGameSettings::currentLevelId, 2);
}

TEST_F(Screens, TheFighterSelectorStepsThroughItsPortraits) {
    load(menu(R"({"name": "Select", "components": [{"type": "RectTransform"}, {"type": "UICharSelection"}],
                  "children": [
                    {"name": "A", "components": [{"type": "UICharSelectionPortrait", "PlayerPrefab": "FighterKenta"}]},
                    {"name": "B", "components": [{"type": "UICharSelectionPortrait", "PlayerPrefab": "FighterMira"}]},
                    {"name": "C", "components": [{"type": "UICharSelectionPortrait", "PlayerPrefab": "FighterBoris"}]}]})")
             .c_str());
    auto* select = engine.scene().findObjectOfType<UICharSelection>();
    ASSERT_EQ(select->portraits.size(), 3u);
    EXPECT_EQ(GlobalGameSettings::Player1Prefab->name, "FighterKenta") << "the first portrait at the start";
    struct Case {
        int marked;  ///< the portrait the scene marks selected, -1 none
        const char* action;
        const char* chosen;
    };
    // With no mark the step counts from the first portrait, so Right gives the second, Mira. Right
    // from the last (2) wraps round to Kenta, while Left without a mark stays on Kenta and does
    // not wrap to Boris. Up is no step and leaves the choice alone.
    for (const Case& c : {Case{-1, "Right", "FighterMira"}, Case{1, "Right", "FighterBoris"},
                          Case{1, "Left", "FighterKenta"}, Case{2, "Right", "FighterKenta"},
                          Case{-1, "Left", "FighterKenta"}, Case{1, "Up", "FighterKenta"}}) {
        // Player1Prefab is static and keeps the previous case's choice, so it is put back before
        // each one.
        GlobalGameSettings::Player1Prefab = Prefab{"FighterKenta"};
        for (int i = 0; i < 3; ++i) select->portraits[i]->Selected = i == c.marked;
        InputManager::onInputEvent(c.action, BUTTONSTATE::PRESS);
        InputManager::onInputEvent(c.action, BUTTONSTATE::RELEASE);
        EXPECT_EQ(GlobalGameSettings::Player1Prefab->name, c.chosen) << c.marked << " " << c.action;
        // Guards the index for the unmarked cases. Where the expected fighter is Kenta, the same
        // as the reset value, the cleared mark is what tells a real step from a press that did
        // nothing.
        if (c.marked >= 0 && std::string(c.action) != "Up") {
            EXPECT_FALSE(select->portraits[c.marked]->Selected) << "a step clears the mark it leaves";
        }
    }
    // A direct call accepts a fighter that none of the portraits offers.
    select->SelectPlayer(Prefab{"FighterDozer"});
    EXPECT_EQ(GlobalGameSettings::Player1Prefab->name, "FighterDozer");
}

TEST_F(Screens, DirectionPressesMoveTheSelectionAFrameLaterWithItsSound) {
    // Used as a printf format, so the arguments must keep this order and these types: name, y as
    // an int, then the word true or false.
    const std::string button = R"({"name": "%s", "components": [
        {"type": "RectTransform", "anchoredPosition": [0, %d], "sizeDelta": [200, 60]},
        {"type": "Image"}, {"type": "Button"},
        {"type": "UIButtonEvents", "selectOnStart": %s, "SFXOnButtonSelect": "prevornext", "SFXOnButtonPress": "btnclick"}]})";
    auto make = [&](const char* name, int y, bool first) {
        // snprintf cuts text that does not fit, and a cut button would be broken JSON, so a longer
        // template needs a larger buffer.
        char text[512];
        std::snprintf(text, sizeof text, button.c_str(), name, y, first ? "true" : "false");
        return std::string(text);
    };
    // Y grows upwards: Top at 100, Middle at 0 and Bottom at -100 are each 60 high, which leaves
    // gaps of 40 between them.
    load(menu(make("Top", 100, true) + "," + make("Middle", 0, false) + "," + make("Bottom", -100, false)).c_str());
    GameObject* top = engine.scene().find("Menu/Top");
    EXPECT_EQ(ui::EventSystem::selected(), top);
    EXPECT_EQ(count("prevornext"), 0) << "the selection as the menu opens is silent";

    engine.runFrames(12, kFrame);
    InputManager::onInputEvent("Down", BUTTONSTATE::RELEASE);
    InputManager::onInputEvent("Punch", BUTTONSTATE::PRESS);
    // A press moves the selection one frame later, so two frames are enough to show that neither
    // input had a delayed effect.
    engine.runFrames(2, kFrame);
    EXPECT_EQ(ui::EventSystem::selected(), top) << "only presses of a direction move it";
    InputManager::onInputEvent("Down", BUTTONSTATE::PRESS);
    EXPECT_EQ(ui::EventSystem::selected(), top) << "not in the same frame";
    engine.runFrames(1, kFrame);
    EXPECT_EQ(ui::EventSystem::selected(), engine.scene().find("Menu/Middle"));
    EXPECT_EQ(count("prevornext"), 1);
    InputManager::onInputEvent("Up", BUTTONSTATE::PRESS);
    engine.runFrames(1, kFrame);
    EXPECT_EQ(ui::EventSystem::selected(), top);
    InputManager::onInputEvent("Up", BUTTONSTATE::PRESS);
    engine.runFrames(1, kFrame);
    EXPECT_EQ(ui::EventSystem::selected(), top) << "nothing above the top";
    ui::EventSystem::submit();
    EXPECT_EQ(count("btnclick"), 1);
}

TEST_F(Screens, TheBlobShadowLiesOnTheGroundAndGrowsWithTheBone) {
    // The ground box is 1 high and centred at y -0.5, so its top lies at y 0 and the shadow rests
    // at its Yoffset, 0.02. It reaches 10 units from the centre in x and z.
    load(R"({"name": "Ground", "layer": "Ground", "position": [0, -0.5, 0],
             "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
            {"name": "Bone", "position": [1, 2, 0]},
            {"name": "Shadow", "components": [{"type": "BlobShadow"},
              {"type": "SimpleBlobShadow", "FollowBone": "Bone", "GroundLayerMask": ["Ground"], "Yoffset": 0.02}]})");
    GameObject* shadow = engine.scene().find("Shadow");
    GameObject* bone = engine.scene().find("Bone");
    struct Case {
        glm::vec3 bone;
        bool shown;
        float scale;
    };
    // Both visible cases fit a scale of 1 + height / 2: height 2 gives 2.0 and height 0.4 gives
    // 1.2. At x 30 there is no ground below the bone, and at height 12 the ground is there but too
    // far down; either way the shadow is hidden.
    for (const Case& c : {Case{{1, 2, 0}, true, 2.0f}, Case{{-3, 0.4f, 2}, true, 1.2f}, Case{{30, 2, 0}, false, 0},
                          Case{{0, 12, 0}, false, 0}}) {
        bone->transform().setPosition(c.bone);
        // The shadow follows in the engine's frame, not at the moment the bone is moved.
        engine.runFrames(1, kFrame);
        EXPECT_EQ(shadow->getComponent<BlobShadow>()->enabled(), c.shown) << c.bone.x << "," << c.bone.y;
        // A hidden shadow has no position or size worth checking, so the scale given in those
        // cases is not read.
        if (!c.shown) continue;
        EXPECT_NEAR(shadow->transform().position().x, c.bone.x, 1e-4f);
        EXPECT_NEAR(shadow->transform().position().y, 0.02f, 1e-3f);
        EXPECT_NEAR(shadow->transform().localScale.x, c.scale, 1e-3f);
    }
}
