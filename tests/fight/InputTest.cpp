// The touch controls through the UI toolkit's pointer callbacks: buttons, the joystick and the
// mega-combo cooldown, as the fighter's listeners hear them.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "base/InputManager.h"
#include "fight/UIButton.h"
#include "fight/UIJoystick.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "scene/Engine.h"
#include "ui/Image.h"
#include "scene/Time.h"
#include "input/UiInput.h"
#include "data/Resources.h"
#include "ui/RectTransform.h"

using namespace bb;
using namespace bb::ui;
using Phase = PointerInput::Phase;

namespace {

// Sends pointer events through a real UiInput and records what the input manager's events deliver.
// Tests compare the recorded lists, so the order and number of events matter as well as their
// content.
struct InputTest : ::testing::Test {
    Engine engine;
    UiInput ui;
    GameObject* canvas = nullptr;
    InputManager* manager = nullptr;
    std::vector<std::pair<std::string, BUTTONSTATE>> actions;
    std::vector<glm::vec2> directions;
    // The events are static and outlive the fixture, so the ids are kept for unsubscribing.
    InputManager::InputEventHandler::Id actionSub = 0;
    InputManager::DirectionInputEventHandler::Id directionSub = 0;

    void SetUp() override {
        // Fixes the screen so that its centre is pixel (640, 360), which px() counts from.
        Canvas::setScreenSize({1280, 720});
        ASSERT_TRUE(ui.loadBindings());  // content/input.json
        engine.addSubsystem(&ui);
        canvas = engine.scene().createObject("Canvas");
        canvas->addComponent<Canvas>();
        manager = engine.scene().createObject("InputManager")->addComponent<InputManager>();
        // The callback holds a pointer to this fixture. It must be unsubscribed in TearDown, or a
        // later test's event would write into a destroyed object.
        actionSub = InputManager::onInputEvent.subscribe(
            [this](const std::string& a, BUTTONSTATE s) { actions.emplace_back(a, s); });
        directionSub = InputManager::onDirectionInputEvent.subscribe(
            [this](glm::vec2 d, bool doubleTap) {
                EXPECT_FALSE(doubleTap) << "touch directions never carry a double tap";
                directions.push_back(d);
            });
    }
    void TearDown() override {
        InputManager::onInputEvent.unsubscribe(actionSub);
        InputManager::onDirectionInputEvent.unsubscribe(directionSub);
        // The engine is declared before ui and so is destroyed after it. It must drop the
        // subsystem while ui still exists.
        engine.removeSubsystem(&ui);
    }

    /// A rectangle with an image centred on the screen's centre plus `at` (canvas units).
    GameObject* rect(const std::string& name, glm::vec2 at, glm::vec2 size, GameObject* parent = nullptr) {
        // Without a parent the object goes on the canvas. The joystick passes itself as parent, so
        // its knob's position is counted from the stick.
        GameObject* o = engine.scene().createObject(name, parent ? parent : canvas);
        auto* r = o->addComponent<RectTransform>();
        r->anchoredPosition = at;
        r->sizeDelta = size;
        o->addComponent<Image>();
        return o;
    }
    // The button covers 100 by 100 units around the centre, so a pointer at px(0, 0) hits it. An
    // empty action name means that nothing is sent for that half of the press.
    UIButton* button(const std::string& name, const std::string& down, const std::string& up) {
        auto* b = rect(name, {0, 0}, {100, 100})->addComponent<UIButton>();
        b->actionDown = down;
        b->actionUp = up;
        return b;
    }
    UIJoystick* joystick() {
        GameObject* stick = rect("Joystick", {0, 0}, {200, 200});
        GameObject* knob = rect("Knob", {0, 0}, {60, 60}, stick);
        auto* j = stick->addComponent<UIJoystick>();
        j->handle = knob->getComponent<RectTransform>();
        j->onActivate();  // take the knob added after the joystick became active
        return j;
    }
    /// Screen pixels of a canvas point given from the screen's centre.
    static glm::vec2 px(float x, float y) { return {640 + x, 360 - y}; }
    // Each call runs exactly one frame after its event. The tests that count directions per frame
    // rely on this.
    void pointer(Phase phase, glm::vec2 at, int id = 1) {
        ui.push(PointerInput{phase, id, at});
        engine.runFrames(1);
    }
};

}  // namespace

TEST_F(InputTest, ButtonsSendTheirActionsAndDefendSetsTheFlagWhileHeld) {
    button("Defend", "Defend", "Defend");
    engine.runFrames(1);  // the buttons find the manager
    pointer(Phase::Down, px(0, 0));
    EXPECT_TRUE(InputManager::defendKeyDown);
    pointer(Phase::Up, px(0, 0));
    EXPECT_FALSE(InputManager::defendKeyDown);
    // The recorded list proves the order too: one press, then one release, with nothing sent in
    // between.
    EXPECT_EQ(actions, (std::vector<std::pair<std::string, BUTTONSTATE>>{{"Defend", BUTTONSTATE::PRESS},
                                                                          {"Defend", BUTTONSTATE::RELEASE}}));

    // Any other action leaves the flag alone, pressed or released.
    manager->OnTouchScreenInputEvent("Defend", BUTTONSTATE::PRESS);
    // These calls go straight to the manager with no control involved, so only its own handling of
    // the names is tested.
    manager->OnTouchScreenInputEvent("Punch", BUTTONSTATE::RELEASE);
    manager->OnTouchScreenInputEvent("defend", BUTTONSTATE::RELEASE);
    EXPECT_TRUE(InputManager::defendKeyDown) << "names are case-sensitive";
}

TEST_F(InputTest, ControlsWithoutAManagerSendNothingUntilOneAppears) {
    // The frame afterwards lets the manager go before the button is made, so the button starts
    // with none to find.
    engine.scene().destroy(manager);
    engine.runFrames(1);
    button("Punch", "Punch", "");
    pointer(Phase::Down, px(0, 0));
    pointer(Phase::Up, px(0, 0));
    EXPECT_TRUE(actions.empty());

    engine.scene().createObject("Late")->addComponent<InputManager>();
    engine.runFrames(1);
    pointer(Phase::Down, px(0, 0));
    pointer(Phase::Up, px(0, 0));
    // Exactly one press is expected in total. The one made while there was no manager is lost, not
    // kept and sent later.
    EXPECT_EQ(actions, (std::vector<std::pair<std::string, BUTTONSTATE>>{{"Punch", BUTTONSTATE::PRESS}}))
        << "an empty actionUp sends nothing";
}

TEST_F(InputTest, JoystickSendsUnitDirectionsAndHoldsTheKnobWithinItsRadius) {
    struct Case {
        glm::vec2 drag;  // canvas units from the centre
        glm::vec2 knob;
        glm::vec2 sent;
    };
    // The knob stops 40 units from the centre. A drag of (60, 80) is 100 long, so its direction is
    // (0.6, 0.8) and the knob sits at (24, 32). The first row moves only 10 units and still sends
    // a full (1, 0): the distance does not weaken the direction.
    const Case cases[] = {
        {{10, 0}, {10, 0}, {1, 0}},
        {{100, 0}, {40, 0}, {1, 0}},
        {{0, -30}, {0, -30}, {0, -1}},
        {{60, 80}, {24, 32}, {0.6f, 0.8f}},
    };
    UIJoystick* stick = joystick();
    engine.runFrames(1);
    for (const Case& c : cases) {
        directions.clear();
        pointer(Phase::Down, px(0, 0));
        pointer(Phase::Move, px(c.drag.x, c.drag.y));
        // The press on the centre gave entry 0 and the move gave entry 1.
        ASSERT_EQ(directions.size(), 2u);
        EXPECT_NEAR(directions[1].x, c.sent.x, 1e-4f) << c.drag.x << "," << c.drag.y;
        EXPECT_NEAR(directions[1].y, c.sent.y, 1e-4f) << c.drag.x << "," << c.drag.y;
        EXPECT_NEAR(stick->handle->anchoredPosition.x, c.knob.x, 1e-3f);
        EXPECT_NEAR(stick->handle->anchoredPosition.y, c.knob.y, 1e-3f);
        EXPECT_FALSE(stick->returnToStartPos);
        // Two frames without any event must add two more directions, bringing the count from 2 to
        // 4.
        engine.runFrames(2);
        ASSERT_EQ(directions.size(), 4u) << "a finger resting off centre keeps sending";
        EXPECT_NEAR(directions[3].x, c.sent.x, 1e-4f);
        EXPECT_NEAR(directions[3].y, c.sent.y, 1e-4f);
        pointer(Phase::Up, px(c.drag.x, c.drag.y));
        // Puts the knob home by hand and gives the joystick two frames to notice. If it were still
        // sliding back, its zero directions could mix with the next case and spoil the count of 2.
        stick->handle->anchoredPosition = {0, 0};
        engine.runFrames(2);
    }
    // The list is cleared at the start of every case, so its front is the press of the last one.
    EXPECT_EQ(directions.front(), glm::vec2(0, 0)) << "a press on the centre sends a zero direction";
}

TEST_F(InputTest, ReleasedJoystickSendsZeroEveryFrameUntilTheKnobIsHome) {
    UIJoystick* stick = joystick();
    engine.runFrames(1);
    pointer(Phase::Down, px(30, 0));
    // The press alone already moves the knob: 30 of 40 units gives 0.75.
    EXPECT_NEAR(stick->Coordinates().x, 0.75f, 1e-4f);
    pointer(Phase::Up, px(30, 0));
    // Cleared after the frame of the release, so the list and the frame counter start together.
    directions.clear();
    int frames = 0;
    // The limit makes the test fail, not hang, if the knob does not get home.
    while (stick->returnToStartPos && frames < 5000) {
        engine.runFrames(1);
        ++frames;
    }
    ASSERT_FALSE(stick->returnToStartPos);
    // The length squares the coordinates, so a remainder too small for a float square also counts
    // as 0. That is why x itself is only asked to be below 1e-20 further down.
    EXPECT_EQ(glm::length(stick->handle->anchoredPosition), 0.0f);
    // Every frame of the slide sent (0, 0); the frame that found it centred sent nothing.
    EXPECT_EQ(directions.size(), static_cast<std::size_t>(frames - 1));
    for (glm::vec2 d : directions) EXPECT_EQ(d, glm::vec2(0, 0));
    EXPECT_LT(stick->handle->anchoredPosition.x, 1e-20f);
    // Once home, the joystick must fall silent; ten idle frames send nothing.
    directions.clear();
    engine.runFrames(10);
    EXPECT_TRUE(directions.empty());

    // A frame longer than 1 / autoReturnSpeed lands the knob on the centre, not past it.
    pointer(Phase::Down, px(-40, 0));
    pointer(Phase::Up, px(-40, 0));
    // One single frame of 0.3 s, in place of many short ones.
    engine.runFrames(1, 0.3);
    EXPECT_EQ(stick->handle->anchoredPosition, glm::vec2(0, 0));
}

TEST_F(InputTest, MegaComboSendsOnClickOnlyThenCoolsDownForSevenSecondsOfGameTime) {
    UIButton* mega = button("MEGACOMBO", "MEGACOMBO", "");
    // The object carries both components: UIButton hears the pointer going down and up, while the
    // toolkit's Button reports the click, which is set to call megacombo by name.
    auto* b = mega->gameObject().addComponent<Button>();
    b->onClickCalls.push_back(UiCall{"", "UIButton", "megacombo", 0, ""});
    GameObject* fill = rect("Fill", {0, 0}, {100, 100}, &mega->gameObject());
    mega->button = b;
    mega->buttonimage = fill->getComponent<Image>();
    fill->getComponent<Image>()->setEnabled(false);
    engine.runFrames(1);

    pointer(Phase::Down, px(0, 0));
    // An ordinary UIButton would send its actionDown here. If this one did as well, a single tap
    // would send the request twice, on the press and on the click.
    EXPECT_TRUE(actions.empty()) << "pointer-down on MEGACOMBO sends nothing";
    pointer(Phase::Up, px(0, 0));  // the click
    EXPECT_EQ(actions, (std::vector<std::pair<std::string, BUTTONSTATE>>{{"MEGACOMBO", BUTTONSTATE::PRESS}}));
    EXPECT_FALSE(b->interactable);
    EXPECT_TRUE(mega->buttonimage->enabled());

    // Taps the control by its name, which goes through the same click path as a finger.
    auto click = [&] {
        ui.tap("MEGACOMBO");
        engine.runFrames(1);
    };
    engine.runFor(3.5);
    // Half of the 7 s has passed, so the fill stands at one half.
    EXPECT_NEAR(mega->buttonimage->fillAmount, 0.5f, 0.01f);
    click();
    EXPECT_EQ(actions.size(), 1u) << "no second request within 7 seconds";

    // Ten seconds of frames pass with game time stopped, more than the whole cooldown, and the
    // fill must not move.
    Time::setTimeScale(0);
    engine.runFor(10);
    EXPECT_TRUE(mega->coolingDown()) << "a time scale of 0 holds the cooldown";
    EXPECT_NEAR(mega->buttonimage->fillAmount, 0.5f, 0.01f);
    Time::setTimeScale(1);

    // Game time now stands at about 6.9 s, just short of the 7; the next 0.2 s takes it over.
    engine.runFor(3.4);
    EXPECT_TRUE(mega->coolingDown());
    engine.runFor(0.2);
    EXPECT_FALSE(mega->coolingDown());
    EXPECT_TRUE(b->interactable);
    EXPECT_FALSE(mega->buttonimage->enabled());
    click();
    // This click was accepted, so a new cooldown is running when the button is hidden next.
    EXPECT_EQ(actions.size(), 2u);

    // Hidden during a cooldown and shown again, the button finishes its cooldown.
    mega->gameObject().setActive(false);
    engine.runFor(1);
    mega->gameObject().setActive(true);
    // 7.1 s covers a whole cooldown, so the check holds whether the button resumes the old one or
    // starts it afresh when shown.
    engine.runFor(7.1);
    EXPECT_TRUE(b->interactable);
}

TEST_F(InputTest, ANewSceneStartsWithTheGuardDown) {
    // The last scene was cleared with Defend held: its finger went without a release.
    engine.runFrames(1);
    manager->OnTouchScreenInputEvent("Defend", BUTTONSTATE::PRESS);
    ASSERT_TRUE(InputManager::defendKeyDown);
    // A second manager in the same scene plays the part of the next scene's. The flag is static
    // and outlives any manager, so a new one has to clear it when it begins.
    engine.scene().createObject("NextScenesInputManager")->addComponent<InputManager>();
    engine.runFrames(1);
    EXPECT_FALSE(InputManager::defendKeyDown);
}

namespace {

// A binding must name a control that some object of the game is called, exactly: "pause" for
// the "Pause" button was silently nothing.
TEST(InputBindingsControls, ABindingNamingNoControlOfTheGameIsALoadError) {
    const std::set<std::string> known = objectNamesInContent(Resources::root());
    // Makes sure the scan of the content found real names. With an empty set the rows that expect
    // an error would pass for the wrong reason.
    ASSERT_TRUE(known.count("Pause") && known.count("Resume") && known.count("Joystick") && known.count("MEGACOMBO"));
    EXPECT_FALSE(known.count("pause"));
    struct Case {
        const char* json;
        const char* error;  ///< empty: loads
    };
    // An error gives the file, then the path of the bad entry inside it. In the third row "Resume"
    // is accepted, so the path ends in index 1. Some rows hold only the start of the message,
    // since it is searched for as a part.
    const Case cases[] = {
        {R"({"version": 2, "buttons": [{"controls": ["Resume", "Pause"], "inputs": ["Escape"]}]})", ""},
        {R"({"version": 2, "buttons": [{"controls": ["pause"], "inputs": ["Escape"]}]})",
         "in.json: /buttons/0/controls/0: no control named \"pause\" in the game's scenes and templates"},
        {R"({"version": 2, "buttons": [{"controls": ["Resume", "Paws"], "inputs": ["Escape"]}]})",
         "in.json: /buttons/0/controls/1: no control named \"Paws\""},
        {R"({"version": 2, "joystick": {"control": "Stick"}})", "in.json: /joystick/control: no control named \"Stick\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::vector<std::string> errors;
        // The set of known names is handed in, and it is what lets the parser reject a well-formed
        // name that no object has.
        const bool loaded = InputBindings::fromJson(nlohmann::json::parse(c.json), "in.json", errors, &known).has_value();
        // A row with an empty error text must load, and the others must not.
        EXPECT_EQ(loaded, std::string(c.error).empty());
        if (!loaded) {
            ASSERT_FALSE(errors.empty());
            EXPECT_NE(errors.front().find(c.error), std::string::npos) << errors.front();
        }
    }
    // the program's own load refuses such a file and keeps the bindings it had
    const std::string path = std::string(BB_BINARY_DIR) + "/input_unknown_control.json";
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // on disk before it is loaded.
    std::ofstream(path) << cases[1].json;
    UiInput ui;
    std::string error;
    EXPECT_FALSE(ui.loadBindings(path, &error));
    EXPECT_NE(error.find("no control named \"pause\""), std::string::npos) << error;
    // The same object loads the default file after the refusal, so a failed load must not leave it
    // unable to load again.
    EXPECT_TRUE(ui.loadBindings({}, &error)) << error;  // the shipped file names only real controls
}

}  // namespace
