// The shipped touch controls and camera rig, spawned from their templates and used the way
// the game uses them: keys and scripts act as fingers on the named controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/CamShake.h"
#include "actors/CamSlowMotionDelay.h"
#include "level/CameraFollow.h"
#include "base/InputManager.h"
#include "actors/PlayerMovement.h"
#include "actors/UnitState.h"
#include "fight/UIButton.h"
#include "fight/UIJoystick.h"
#include "ui/Button.h"
#include "render/Camera.h"
#include "ui/Canvas.h"
#include "scene/Engine.h"
#include "log/Log.h"
#include "store/Prefs.h"
#include "data/SceneLoader.h"
#include "input/UiInput.h"

using namespace bb;
using namespace bb::ui;

namespace {

// The heard list records button events and stick moves in the order they arrive. Since ui is
// declared after engine it is destroyed first, which is why TearDown has to take it out of the
// engine.
struct ControlsContentTest : ::testing::Test {
    Engine engine;
    UiInput ui;
    std::vector<std::string> heard;
    InputManager::InputEventHandler::Id actionSub = 0;
    InputManager::DirectionInputEventHandler::Id directionSub = 0;

    void SetUp() override {
        Canvas::setScreenSize({1280, 720});
        engine.addSubsystem(&ui);
        // The subscription ids are kept because the events are static and outlive the fixture: a
        // handler left behind would write to a destroyed list in the next test.
        actionSub = InputManager::onInputEvent.subscribe([this](const std::string& a, BUTTONSTATE s) {
            heard.push_back(a + (s == BUTTONSTATE::PRESS ? " down" : " up"));
        });
        directionSub = InputManager::onDirectionInputEvent.subscribe([this](glm::vec2 d, bool) {
            // A resting stick is not recorded, so the list stays readable while only buttons are
            // used. The int conversion cuts off fractions, so "stick 1,0" means full deflection;
            // 0.9 would read as 0.
            if (d != glm::vec2(0.0f)) heard.push_back("stick " + std::to_string(int(d.x)) + "," + std::to_string(int(d.y)));
        });
    }
    void TearDown() override {
        InputManager::onInputEvent.unsubscribe(actionSub);
        InputManager::onDirectionInputEvent.unsubscribe(directionSub);
        engine.removeSubsystem(&ui);
    }
};

}  // namespace

TEST_F(ControlsContentTest, TouchControlsSendEveryFighterActionFromTheirButtons) {
    // Starts before the template is spawned, so that errors logged while loading it are caught.
    log::Capture cap;
    GameObject* controls = instantiate(Prefab{"TouchControls"});
    ASSERT_TRUE(controls) << (cap.errors().empty() ? "" : cap.errors()[0]);
    EXPECT_TRUE(cap.errors().empty()) << cap.errors()[0];
    ASSERT_TRUE(controls->getComponent<InputManager>());
    engine.runFrames(1);  // the controls find the manager

    for (const char* name : {"Punch", "Kick", "Jump", "Defend", "Run"}) {
        // Each tap gets a frame of its own, so the events arrive in the order of the names.
        ui.tap(name);
        engine.runFrames(1);
    }
    // Defend is the one control here that is held: defendKeyDown has to stay true until the
    // release, while a tap sets and clears it again.
    ui.press("Defend");
    engine.runFrames(1);
    EXPECT_TRUE(InputManager::defendKeyDown);
    ui.release("Defend");
    ui.tap("MEGACOMBO");
    engine.runFrames(1);
    EXPECT_FALSE(InputManager::defendKeyDown);
    // Only Defend reports its release; the other buttons send a single "down" per tap.
    EXPECT_EQ(heard, (std::vector<std::string>{"Punch down", "Kick down", "Jump down", "Defend down", "Defend up",
                                               "Run down", "Defend down", "Defend up", "MEGACOMBO down"}));

    auto* mega = Canvas::findControl(engine.scene(), "MEGACOMBO")->getComponent<UIButton>();
    // The tap has started the cooldown: the button cannot be pressed and its overlay image is
    // shown until it ends.
    EXPECT_TRUE(mega->coolingDown());
    EXPECT_FALSE(mega->button->interactable);
    EXPECT_TRUE(mega->buttonimage->enabled());

    // Drops the button events, so whatever arrives next must come from the stick.
    heard.clear();
    ui.setStick({1, 0});
    engine.runFrames(2);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), "stick 1,0");
    auto* stick = Canvas::findControl(engine.scene(), "Joystick")->getComponent<UIJoystick>();
    // At full deflection the handle sits exactly on the rim, one radius from its rest position.
    EXPECT_NEAR(glm::length(stick->handle->anchoredPosition), stick->radius, 1e-3f);
}

// content/input.json is the only copy of the bindings: every touch control of the fight
// has keys, and a key held presses its control.
TEST_F(ControlsContentTest, TheBindingsFileBindsEveryTouchControl) {
    std::string error;
    ASSERT_TRUE(ui.loadBindings({}, &error)) << error;
    GameObject* controls = instantiate(Prefab{"TouchControls"});
    ASSERT_TRUE(controls);
    const auto buttons = controls->getComponentsInChildren<UIButton>(true);
    ASSERT_FALSE(buttons.empty());
    for (UIButton* b : buttons) {
        const std::string& name = b->gameObject().name;
        // A button is matched to its keys by object name, so renaming a control in the template
        // without changing the bindings fails here.
        const auto bound = std::find_if(ui.bindings.buttons.begin(), ui.bindings.buttons.end(),
                                        [&](const ButtonBinding& binding) {
                                            return std::find(binding.controls.begin(), binding.controls.end(), name) !=
                                                   binding.controls.end();
                                        });
        ASSERT_NE(bound, ui.bindings.buttons.end()) << name << " has no keys";
        EXPECT_FALSE(bound->inputs.empty()) << name;
    }
    const auto sticks = controls->getComponentsInChildren<UIJoystick>(true);
    // The bindings name a single joystick control, so a second stick in the template would be left
    // without keys.
    ASSERT_EQ(sticks.size(), 1u);
    EXPECT_EQ(sticks[0]->gameObject().name, ui.bindings.joystick.control);
    EXPECT_FALSE(ui.bindings.joystick.directions.left.empty());

    engine.runFrames(1);  // the controls find the manager
    // Presses the first key of the first binding. The check below expects that binding's first
    // control to send an action of the same name, as Punch does, so the order in the bindings file
    // matters to this test.
    ui.push(KeyInput{ui.bindings.buttons.front().inputs.front(), true});
    engine.runFrames(2);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), ui.bindings.buttons.front().controls.front() + " down");
}

TEST_F(ControlsContentTest, CameraRigFollowsThePlayerAndCarriesShakeAndSlowMotion) {
    // The hero, tagged "Player", exists before the rig is spawned, so the rig has someone to
    // follow from its first frame.
    GameObject* hero = engine.scene().createObject("Hero");
    hero->tag = "Player";
    hero->transform().setPosition({-12, 0, 0});
    log::Capture cap;
    GameObject* rig = instantiate(Prefab{"GameCamera"});
    ASSERT_TRUE(rig);
    EXPECT_TRUE(cap.errors().empty()) << cap.errors()[0];
    engine.runFrames(1);
    // One frame is enough to reach the hero at -12: the rig starts in place and does not glide
    // there from the origin.
    EXPECT_NEAR(rig->transform().position().x, -12.0f, 1e-4f);
    EXPECT_NEAR(rig->transform().position().z, 10.0f, 1e-4f);

    ASSERT_TRUE(CamShake::onMainCamera());
    ASSERT_TRUE(CamSlowMotionDelay::onMainCamera());
    CamShake::onMainCamera()->Shake(0.3f);
    engine.runFrames(3);
    // The shake moves the camera's local position while following moves the rig, so the two do not
    // overwrite each other.
    Transform& camera = Camera::main()->transform();
    EXPECT_GT(glm::length(camera.localPosition), 0.01f);
    // Three frames have already passed, so another 0.3 s goes beyond the shake's length. The
    // offset must then be exactly zero, or each shake would leave the camera a little off.
    engine.runFor(0.3);
    EXPECT_EQ(camera.localPosition, glm::vec3(0.0f));
}

// The fight scene's input resource: the touch controls with their manager.
TEST_F(ControlsContentTest, TheStickAndJumpButtonMoveTheFighter) {
    // Stored before the scene is loaded, so the fighter has its speed of 3 per second when it
    // first reads it.
    Prefs::setFloat("Playerspeedlevel0", 3);
    std::vector<std::string> errors;
    // The ground is 1 thick with its centre at -0.5, so its top is at 0, where the hero's capsule
    // (centre 0.9, height 1.8) has its bottom. The hero therefore starts standing, and without
    // friction the capsule walks at its full speed.
    ASSERT_TRUE(SceneLoader::loadJson(engine.scene(), nlohmann::json::parse(R"({"version": 1, "objects": [
      {"template": "InputManager"},
      {"name": "Ground", "layer": "Environment", "position": [0, -0.5, 0],
       "components": [{"type": "BoxCollider", "size": [80, 1, 8]}]},
      {"name": "Hero", "tag": "Player", "layer": "Player",
       "components": [
         {"type": "Rigidbody", "mass": 70, "freezeRotationX": true, "freezeRotationY": true, "freezeRotationZ": true},
         {"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.3, "height": 1.8, "friction": 0},
         {"type": "UnitState"},
         {"type": "PlayerMovement", "CollisionLayer": ["Environment"]}]}]})"),
                                      "fight", &errors))
        << errors[0];
    GameObject* hero = engine.scene().find("Hero");
    // Gives the controls time to find their manager and the hero to settle before any input.
    engine.runFrames(10, 0.02);
    ui.setStick({-1, 0});
    // 50 frames of 0.02 s are one second, so speed 3 gives a distance of 3; the tolerance allows
    // for the start of the walk.
    engine.runFrames(50, 0.02);
    EXPECT_NEAR(hero->transform().position().x, 3.0f, 0.15f) << "stick left walks towards world +x";
    EXPECT_LT(hero->transform().forward().z, -0.99f) << "and turns to face Left while the stick is held still";

    ui.setStick({0, 0});
    ui.tap("Jump");
    // Only 0.2 s after the tap the hero is still in the air, so both height and state can be
    // checked before landing.
    engine.runFrames(10, 0.02);
    EXPECT_GT(hero->transform().position().y, 0.8f);
    EXPECT_EQ(hero->getComponent<UnitState>()->currentState, UNITSTATE::JUMPING);
    // The store is shared between tests, so the speed must not be left behind.
    Prefs::deleteKey("Playerspeedlevel0");
}
