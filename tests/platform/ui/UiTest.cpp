// The UI toolkit: layout on the reference canvas, hit testing, pointer callbacks, buttons and
// their bound calls, sliders, selection, and keys and scripts acting as fingers.
#include <fstream>

#include <gtest/gtest.h>

#include "ui/Button.h"
#include "ui/Canvas.h"
#include "scene/Engine.h"
#include "ui/EventSystem.h"
#include "ui/GridLayout.h"
#include "ui/Image.h"
#include "input/Input.h"
#include "log/Log.h"
#include "ui/Outline.h"
#include "RecordingPainter.h"
#include "data/Resources.h"
#include "data/SceneLoader.h"
#include "ui/Slider.h"
#include "ui/Text.h"
#include "ui/UiDraw.h"
#include "input/UiInput.h"
#include "ui/RectTransform.h"

using namespace bb;
using namespace bb::ui;
using Phase = PointerInput::Phase;

namespace {

/// Writes down every pointer callback it hears.
class PointerLog : public Component, public IPointerHandler {
public:
    std::vector<std::string> calls;
    std::vector<PointerEvent> events;
    void onPointerDown(const PointerEvent& e) override { note("down", e); }
    void onDrag(const PointerEvent& e) override { note("drag", e); }
    void onPointerUp(const PointerEvent& e) override { note("up", e); }
    void onPointerClick(const PointerEvent& e) override { note("click", e); }
    void clear() {
        calls.clear();
        events.clear();
    }

private:
    void note(const char* what, const PointerEvent& e) {
        calls.push_back(what);
        events.push_back(e);
    }
};
BB_COMPONENT(PointerLog, "PointerLog");

/// A target for bound button calls.
class Counter : public Component {
public:
    float total = 0;
    std::string label;
    void add(float n) { total += n; }
    void setLabel(const std::string& s) { label = s; }
    static void describe(TypeBuilder<Counter>& b) {
        b.op("add", &Counter::add);
        b.op("setLabel", &Counter::setLabel);
    }
};
BB_COMPONENT(Counter, "Counter");

struct UiTest : ::testing::Test {
    Engine engine;
    UiInput ui;
    GameObject* canvas = nullptr;

    void SetUp() override {
        Canvas::setScreenSize({1280, 720});
        ASSERT_TRUE(ui.loadBindings());  // content/input.json
        Input::clear();
        EventSystem::setSelected(nullptr);
        engine.addSubsystem(&ui);
        canvas = engine.scene().createObject("Canvas");
        canvas->addComponent<Canvas>();
    }
    void TearDown() override { engine.removeSubsystem(&ui); }

    /// A rectangle with an image, centred on its anchors (canvas units, y up).
    GameObject* rect(const std::string& name, glm::vec2 position, glm::vec2 size,
                     GameObject* parent = nullptr, glm::vec2 anchor = {0.5f, 0.5f}) {
        GameObject* o = engine.scene().createObject(name, parent ? parent : canvas);
        auto* r = o->addComponent<RectTransform>();
        r->anchorMin = r->anchorMax = anchor;
        r->anchoredPosition = position;
        r->sizeDelta = size;
        o->addComponent<Image>();
        return o;
    }
    /// Screen pixels of a canvas point given from the screen's centre (at 1280×720).
    static glm::vec2 px(float x, float y) { return {640 + x, 360 - y}; }

    void pointer(Phase phase, int id, glm::vec2 at) {
        ui.push(PointerInput{phase, id, at});
        engine.runFrames(1);
    }
    void key(const std::string& name, bool down) {
        ui.push(KeyInput{name, down});
        engine.runFrames(1);
    }
};

void expectRect(const ScreenRect& r, ScreenRect want) {
    EXPECT_NEAR(r.x, want.x, 1e-3);
    EXPECT_NEAR(r.y, want.y, 1e-3);
    EXPECT_NEAR(r.w, want.w, 1e-3);
    EXPECT_NEAR(r.h, want.h, 1e-3);
}

}  // namespace

// ---- layout -------------------------------------------------------------------------------

TEST_F(UiTest, AnchoredRectsFollowTheWindowSize) {
    // Top-left corner button, a bar stretched along the bottom, a centred panel with a child
    // anchored to its right edge.
    GameObject* corner = rect("Corner", {20, -20}, {100, 50}, nullptr, {0, 1});
    corner->getComponent<RectTransform>()->pivot = {0, 1};
    GameObject* bar = rect("Bar", {0, 10}, {-40, 30});
    auto* barRect = bar->getComponent<RectTransform>();
    barRect->anchorMin = {0, 0};
    barRect->anchorMax = {1, 0};
    barRect->pivot = {0.5f, 0};
    GameObject* panel = rect("Panel", {0, 0}, {400, 200});
    GameObject* side = rect("Side", {-10, 0}, {50, 50}, panel, {1, 0.5f});

    struct Case {
        glm::vec2 window;
        ScreenRect corner, bar, side;
    };
    const Case cases[] = {
        // The reference size: one pixel per unit.
        {{1280, 720}, {20, 20, 100, 50}, {20, 680, 1240, 30}, {805, 335, 50, 50}},
        // Twice the size: everything doubles.
        {{2560, 1440}, {40, 40, 200, 100}, {40, 1360, 2480, 60}, {1610, 670, 100, 100}},
        // A wider window at the same height: the scale stays 1 (match height), the canvas is
        // 1920 wide, the bar stretches and centred things move to the new centre.
        {{1920, 720}, {20, 20, 100, 50}, {20, 680, 1880, 30}, {1125, 335, 50, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.x << "x" << c.window.y);
        Canvas::setScreenSize(c.window);
        expectRect(corner->getComponent<RectTransform>()->screenRect(), c.corner);
        expectRect(barRect->screenRect(), c.bar);
        expectRect(side->getComponent<RectTransform>()->screenRect(), c.side);
    }
}

TEST_F(UiTest, WidthHeightBlendScalesBetweenBothAxes) {
    auto* c = canvas->getComponent<Canvas>();
    Canvas::setScreenSize({2560, 720});  // twice as wide, as high
    c->matchWidthOrHeight = 0;
    EXPECT_FLOAT_EQ(c->scaleFactor(), 2.0f);
    c->matchWidthOrHeight = 1;
    EXPECT_FLOAT_EQ(c->scaleFactor(), 1.0f);
    c->matchWidthOrHeight = 0.5f;
    EXPECT_NEAR(c->scaleFactor(), std::sqrt(2.0f), 1e-5);
}

TEST_F(UiTest, ScreenPointsConvertToTheRectsPlaneAndBack) {
    Canvas::setScreenSize({2560, 1440});  // scale 2
    GameObject* pad = rect("Pad", {-400, -200}, {200, 200});
    GameObject* knob = rect("Knob", {0, 0}, {60, 60}, pad);
    auto* padRect = pad->getComponent<RectTransform>();
    auto* knobRect = knob->getComponent<RectTransform>();
    const glm::vec2 centre = padRect->geometry().screenCenter();
    EXPECT_NEAR(centre.x, 2 * (640 - 400), 1e-3);
    EXPECT_NEAR(centre.y, 2 * (360 + 200), 1e-3);

    // 60 pixels right and 40 up of the pad's centre is (30, 20) units on its plane.
    glm::vec2 local;
    ASSERT_TRUE(padRect->screenToLocal(centre + glm::vec2(60, -40), local));
    EXPECT_NEAR(local.x, 30, 1e-3);
    EXPECT_NEAR(local.y, 20, 1e-3);
    ASSERT_TRUE(knobRect->moveToScreenPoint(centre + glm::vec2(60, -40)));
    EXPECT_NEAR(knobRect->anchoredPosition.x, 30, 1e-3);
    EXPECT_NEAR(knobRect->anchoredPosition.y, 20, 1e-3);
    const glm::vec2 knobCentre = knobRect->geometry().screenCenter();
    EXPECT_NEAR(knobCentre.x, centre.x + 60, 1e-3);
    EXPECT_NEAR(knobCentre.y, centre.y - 40, 1e-3);

    // A quarter turn of the pad turns its plane: screen-right is now local -y.
    pad->transform().setLocalEulerAngles({0, 0, 90});
    ASSERT_TRUE(padRect->screenToLocal(centre + glm::vec2(60, 0), local));
    EXPECT_NEAR(local.x, 0, 1e-3);
    EXPECT_NEAR(local.y, -30, 1e-3);
    EXPECT_NEAR(padRect->geometry().screenRotation(), 90, 1e-3);

    // Off any canvas there is no plane to convert on.
    GameObject* loose = engine.scene().createObject("Loose");
    EXPECT_FALSE(loose->addComponent<RectTransform>()->screenToLocal({0, 0}, local));
}

TEST_F(UiTest, GridPlacesSpawnedItemsRowByRow) {
    GameObject* list = rect("Levels", {0, 0}, {340, 400});
    auto* grid = list->addComponent<GridLayout>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 20};
    grid->padding = {5, 5};
    std::vector<GameObject*> items;
    for (int i = 0; i < 5; ++i) items.push_back(rect("Item" + std::to_string(i), {0, 0}, {1, 1}, list));
    items[1]->setActive(false);  // hidden items leave no gap
    engine.runFrames(1);
    // The list's top-left is at (470, 160) on screen; 3 cells of 100 + 2 gaps fit in 340 - 5.
    expectRect(items[0]->getComponent<RectTransform>()->screenRect(), {475, 165, 100, 50});
    expectRect(items[2]->getComponent<RectTransform>()->screenRect(), {585, 165, 100, 50});
    expectRect(items[3]->getComponent<RectTransform>()->screenRect(), {695, 165, 100, 50});
    expectRect(items[4]->getComponent<RectTransform>()->screenRect(), {475, 235, 100, 50});
}

// ---- hit testing and pointer callbacks ----------------------------------------------------

TEST_F(UiTest, HitTestTakesTheTopMostRaycastTarget) {
    rect("Back", {0, 0}, {400, 400});
    GameObject* front = rect("Front", {0, 0}, {100, 100});
    GameObject* glass = rect("Glass", {0, 0}, {50, 50});
    glass->getComponent<Image>()->raycastTarget = false;
    const Scene& scene = engine.scene();
    EXPECT_EQ(UiInput::hitTest(scene, px(0, 0)), front);  // the later sibling is on top
    EXPECT_EQ(UiInput::hitTest(scene, px(150, 0))->name, "Back");
    EXPECT_EQ(UiInput::hitTest(scene, px(300, 0)), nullptr);

    // A canvas with a higher sort order is on top even when it comes first in the scene.
    GameObject* overlay = engine.scene().createObject("Overlay");
    overlay->addComponent<Canvas>()->sortOrder = 5;
    GameObject* popup = rect("Popup", {0, 0}, {20, 20}, overlay);
    canvas->getComponent<Canvas>()->sortOrder = 1;
    EXPECT_EQ(UiInput::hitTest(scene, px(0, 0)), popup);

    // Hidden images and inactive objects let pointers through.
    popup->getComponent<Image>()->setEnabled(false);
    EXPECT_EQ(UiInput::hitTest(scene, px(0, 0)), front);
    front->setActive(false);
    EXPECT_EQ(UiInput::hitTest(scene, px(0, 0))->name, "Back");
}

TEST_F(UiTest, PointerDownDragUpReachTheHandlerUpTheParents) {
    GameObject* pad = rect("Pad", {0, 0}, {200, 200});
    auto* log = pad->addComponent<PointerLog>();
    rect("Knob", {0, 0}, {40, 40}, pad);  // on top, no handler of its own

    pointer(Phase::Down, 0, px(5, 5));
    pointer(Phase::Move, 0, px(25, -5));
    pointer(Phase::Move, 0, px(500, 0));  // far outside: the drag still belongs to the pad
    pointer(Phase::Up, 0, px(500, 0));
    EXPECT_EQ(log->calls, (std::vector<std::string>{"down", "drag", "drag", "up"}));  // no click
    EXPECT_EQ(log->events[1].delta, glm::vec2(20, 10));
    EXPECT_EQ(log->events[1].pressPosition, px(5, 5));
    EXPECT_EQ(log->events[1].pressed, pad);
    EXPECT_EQ(log->events[1].canvas, canvas->getComponent<Canvas>());
    EXPECT_EQ(ui.pointersDown(), 0u);

    // Released over it: a click follows the pointer-up. A move with no press is nothing.
    log->calls.clear();
    pointer(Phase::Move, 3, px(0, 0));
    pointer(Phase::Down, 3, px(0, 0));
    pointer(Phase::Up, 3, px(10, 0));
    EXPECT_EQ(log->calls, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(UiTest, TwoFingersAtOnceEachKeepTheirControl) {
    auto* stick = rect("Joystick", {-400, -200}, {200, 200})->addComponent<PointerLog>();
    auto* punch = rect("Punch", {400, -200}, {100, 100})->addComponent<PointerLog>();

    pointer(Phase::Down, 1, px(-400, -200));
    pointer(Phase::Down, 2, px(400, -200));
    pointer(Phase::Move, 1, px(-350, -200));
    pointer(Phase::Up, 2, px(400, -200));
    EXPECT_EQ(stick->calls, (std::vector<std::string>{"down", "drag"}));
    EXPECT_EQ(punch->calls, (std::vector<std::string>{"down", "up", "click"}));
    EXPECT_EQ(ui.pointersDown(), 1u);
    EXPECT_EQ(ui.pressedBy(1), &stick->gameObject());
    pointer(Phase::Up, 1, px(-350, -200));
    EXPECT_EQ(stick->calls.back(), "click");
    EXPECT_EQ(ui.pointersDown(), 0u);
}

// ---- buttons ------------------------------------------------------------------------------

TEST_F(UiTest, ButtonClicksOnlyWhenInteractableAndReleasedOverIt) {
    GameObject* o = rect("Ok", {0, 0}, {200, 80});
    auto* button = o->addComponent<Button>();
    int clicks = 0;
    button->onClick.subscribe([&] { ++clicks; });

    pointer(Phase::Down, 0, px(0, 0));
    EXPECT_TRUE(button->isPressed());
    pointer(Phase::Up, 0, px(90, 30));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(EventSystem::selected(), o);  // a real pointer selects what it presses

    pointer(Phase::Down, 0, px(0, 0));
    pointer(Phase::Up, 0, px(300, 0));  // slid off before lifting
    EXPECT_EQ(clicks, 1);

    button->interactable = false;
    pointer(Phase::Down, 0, px(0, 0));
    pointer(Phase::Up, 0, px(0, 0));
    EXPECT_EQ(clicks, 1);
    // A disabled button shows the disabled tint on its image.
    RecordingPainter painter;
    drawUi(engine.scene(), painter);
    ASSERT_EQ(painter.ops.size(), 1u);
    EXPECT_EQ(painter.ops[0].color, button->disabledColor);
}

TEST_F(UiTest, BoundCallsReachNamedOperationsWithTheirArguments) {
    const auto scene = nlohmann::json::parse(R"({"version": 1, "objects": [
      {"name": "Target", "components": [{"type": "Counter"}]},
      {"name": "UI", "components": [{"type": "Canvas"}], "children": [
        {"name": "Panel", "components": [{"type": "RectTransform"}]},
        {"name": "Buy", "components": [
          {"type": "RectTransform", "sizeDelta": [200, 80]},
          {"type": "Image", "sprite": "roundedRect"},
          {"type": "Button", "onClick": [
            {"target": "Target", "component": "Counter", "operation": "add", "number": 3},
            {"target": "Target", "operation": "setLabel", "text": "Owned"},
            {"target": "UI/Panel", "component": "GameObject", "operation": "SetActive", "number": 0},
            {"target": "Nowhere", "operation": "add"},
            {"target": "Target", "component": "Counter", "operation": "explode"}
          ]}
        ]}
      ]}
    ]})");
    log::Capture cap;
    std::vector<std::string> errors;
    ASSERT_TRUE(SceneLoader::loadJson(engine.scene(), scene, "buy.json", &errors)) << errors[0];
    engine.runFrames(1);
    // The unknown operation is reported when the button starts.
    EXPECT_TRUE(cap.contains("Button UI/Buy onClick/4: Counter has no operation explode"));

    ui.tap("Buy");
    ui.tap("Buy");
    engine.runFrames(1);
    auto* counter = engine.scene().find("Target")->getComponent<Counter>();
    EXPECT_EQ(counter->total, 6);
    EXPECT_EQ(counter->label, "Owned");
    EXPECT_FALSE(engine.scene().find("UI/Panel", true)->activeSelf());
    // A missing target is named at the click and the other calls still run.
    EXPECT_TRUE(cap.contains("Button UI/Buy: no object \"Nowhere\" for add"));
}

// ---- sliders and images -------------------------------------------------------------------

TEST_F(UiTest, SliderFollowsTheDragWithinItsRange) {
    GameObject* o = rect("Volume", {0, 0}, {400, 40});
    auto* slider = o->addComponent<Slider>();
    GameObject* fill = rect("Fill", {0, 0}, {0, 0}, o);
    auto* fillRect = fill->getComponent<RectTransform>();
    fillRect->anchorMin = {0, 0};
    fillRect->anchorMax = {1, 1};
    slider->fillRect = fillRect;
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    std::vector<float> changes;
    slider->onValueChanged.subscribe([&](float v) { changes.push_back(v); });

    pointer(Phase::Down, 0, px(-100, 0));  // a quarter along
    EXPECT_EQ(slider->value(), 3);          // 2.5 rounds to a whole number
    EXPECT_NEAR(fillRect->anchorMax.x, 0.3f, 1e-6);
    pointer(Phase::Move, 0, px(900, 0));  // beyond the end
    EXPECT_EQ(slider->value(), 10);
    pointer(Phase::Move, 0, px(1000, 0));  // no change: no event
    pointer(Phase::Up, 0, px(1000, 0));
    EXPECT_EQ(changes, (std::vector<float>{3, 10}));

    slider->setValue(-4);
    EXPECT_EQ(slider->value(), 0);
    slider->draggable = false;
    pointer(Phase::Down, 0, px(0, 0));
    pointer(Phase::Up, 0, px(0, 0));
    EXPECT_EQ(slider->value(), 0);
}

TEST_F(UiTest, DrawingFollowsHierarchyAndClampsFills) {
    GameObject* panel = rect("Panel", {0, 0}, {400, 300});
    panel->getComponent<Image>()->sprite = "roundedRect";
    panel->addComponent<Outline>()->effectDistance = {2, -2};
    GameObject* bar = rect("Bar", {0, 100}, {300, 20}, panel);
    auto* barImage = bar->getComponent<Image>();
    barImage->sprite = "heart";
    barImage->fillMethod = FillMethod::Horizontal;
    barImage->setFillAmount(1.5f);
    EXPECT_EQ(barImage->fillAmount, 1.0f);
    GameObject* label = engine.scene().createObject("Label", panel);
    label->addComponent<RectTransform>()->sizeDelta = {300, 40};
    auto* text = label->addComponent<Text>();
    text->text = "Owned";
    text->fontSize = 24;
    rect("Hidden", {0, 0}, {10, 10}, panel)->getComponent<Image>()->setEnabled(false);

    Canvas::setScreenSize({2560, 1440});
    RecordingPainter painter;
    drawUi(engine.scene(), painter);
    // Four outline copies, the panel, the bar, the label; the hidden image draws nothing.
    ASSERT_EQ(painter.ops.size(), 7u);
    EXPECT_FLOAT_EQ(painter.ops[0].rect.x, painter.ops[4].rect.x + 4);  // shifted by 2 units × 2
    EXPECT_EQ(painter.ops[4].sprite, "roundedRect");
    EXPECT_EQ(painter.ops[5].sprite, "heart");
    EXPECT_EQ(painter.ops[5].fillAmount, 1.0f);
    EXPECT_EQ(painter.ops[6].text, "Owned");
    EXPECT_FLOAT_EQ(painter.ops[6].size, 48);

    // A value written straight into the field is clamped when drawn; an empty fill draws
    // nothing; JSON values are clamped when read.
    barImage->fillAmount = -0.5f;
    painter.clear();
    drawUi(engine.scene(), painter);
    EXPECT_TRUE(painter.find("heart").empty());
    const auto json = nlohmann::json::parse(R"({"version": 1, "objects": [{"name": "I",
        "components": [{"type": "Image", "fillMethod": "Radial360", "fillAmount": 7}]}]})");
    ASSERT_TRUE(SceneLoader::loadJson(engine.scene(), json, "fill.json", nullptr));
    EXPECT_EQ(engine.scene().find("I")->getComponent<Image>()->fillAmount, 1.0f);
}

// ---- keys, gamepad and scripts as fingers -------------------------------------------------

TEST_F(UiTest, KeysHoldFingersOnTheirButtonsAndTheJoystick) {
    GameObject* stickObject = rect("Joystick", {-400, -200}, {200, 200});
    auto* stick = stickObject->addComponent<PointerLog>();
    auto* punch = rect("Punch", {400, -200}, {100, 100})->addComponent<PointerLog>();

    key("J", true);
    key("j", true);  // a repeat (any case) presses nothing more
    EXPECT_EQ(punch->calls, (std::vector<std::string>{"down"}));
    EXPECT_EQ(punch->events[0].position, px(400, -200));  // at the control's centre
    EXPECT_TRUE(Input::getKey("J"));
    key("J", false);
    EXPECT_EQ(punch->calls, (std::vector<std::string>{"down", "up", "click"}));

    // W then D: pressed at the centre, dragged up, then up-right; released with the last key.
    const glm::vec2 centre = px(-400, -200);
    key("W", true);
    key("D", true);
    key("W", false);
    key("D", false);
    ASSERT_EQ(stick->calls,
              (std::vector<std::string>{"down", "drag", "drag", "drag", "up", "click"}));
    EXPECT_EQ(stick->events[0].position, centre);
    const glm::vec2 up = stick->events[1].position - centre;
    EXPECT_NEAR(up.x, 0, 1e-3);
    EXPECT_LT(up.y, -50);  // screen y is down
    const glm::vec2 diagonal = stick->events[2].position - centre;
    EXPECT_NEAR(diagonal.x, -diagonal.y, 1e-3);
    const glm::vec2 right = stick->events[3].position - centre;
    EXPECT_GT(right.x, 50);
    EXPECT_NEAR(right.y, 0, 1e-3);

    // The gamepad's stick moves it past the dead zone only; a script's stick likewise.
    stick->clear();
    ui.push(GamepadStickInput{{0.1f, 0}});
    engine.runFrames(1);
    EXPECT_TRUE(stick->calls.empty());
    ui.push(GamepadStickInput{{0, -0.8f}});
    ui.push(GamepadStickInput{{0, 0}});
    ui.setStick({-1, 0});
    ui.setStick({0, 0});
    engine.runFrames(1);
    EXPECT_EQ(stick->calls, (std::vector<std::string>{"down", "drag", "up", "click", "down",
                                                      "drag", "up", "click"}));
    EXPECT_GT(stick->events[1].position.y, centre.y);  // stick down: finger below the centre

    // While the finger on the joystick is held, a finger on the button works too.
    stick->clear();
    punch->clear();
    key("Left", true);
    ui.push(GamepadButtonInput{"x", true});  // Pad X is punch too
    engine.runFrames(1);
    EXPECT_EQ(punch->calls, (std::vector<std::string>{"down"}));
    EXPECT_EQ(stick->calls, (std::vector<std::string>{"down", "drag"}));
    EXPECT_EQ(ui.pointersDown(), 2u);
}

TEST_F(UiTest, KeyQueryTellsHeldAndThisFrame) {
    ui.push(KeyInput{"L", true});
    engine.runFrames(1);
    EXPECT_TRUE(Input::getKey("L"));
    EXPECT_TRUE(Input::getKeyDown("l"));
    engine.runFrames(1);
    EXPECT_TRUE(Input::getKey("L"));
    EXPECT_FALSE(Input::getKeyDown("L"));
    ui.push(KeyInput{"L", false});
    engine.runFrames(1);
    EXPECT_FALSE(Input::getKey("L"));
    EXPECT_TRUE(Input::getKeyUp("L"));
    ui.push(GamepadButtonInput{"start", true});
    engine.runFrames(1);
    EXPECT_TRUE(Input::getKeyDown("Pad Start"));
}

TEST_F(UiTest, EscapeAndStartPressThePauseControlWhenThereIsOne) {
    key("Escape", true);  // no pause control: nothing happens
    key("Escape", false);
    GameObject* pause = rect("Pause", {600, 320}, {60, 60});
    pause->getComponent<Image>()->sprite = "pause";
    auto* button = pause->addComponent<Button>();
    int clicks = 0;
    button->onClick.subscribe([&] { ++clicks; });
    key("Escape", true);
    EXPECT_EQ(clicks, 0);  // a click is a finger lifted
    key("Escape", false);
    EXPECT_EQ(clicks, 1);
    ui.push(GamepadButtonInput{"start", true});
    ui.push(GamepadButtonInput{"start", false});
    engine.runFrames(1);
    EXPECT_EQ(clicks, 2);
    pause->setActive(false);  // no longer on screen
    key("Escape", true);
    key("Escape", false);
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiTest, ScriptedFingersPressNamedControls) {
    auto* resume = rect("resume", {0, 0}, {200, 80})->addComponent<PointerLog>();
    ui.press("resume");
    engine.runFrames(1);
    EXPECT_EQ(resume->calls, (std::vector<std::string>{"down"}));
    ui.release("resume");
    ui.tap("resume");
    engine.runFrames(1);
    EXPECT_EQ(resume->calls,
              (std::vector<std::string>{"down", "up", "click", "down", "up", "click"}));
    EXPECT_EQ(EventSystem::selected(), nullptr);  // fingers of keys and scripts select nothing

    log::Capture cap;
    ui.tap("Missing");
    engine.runFrames(1);
    EXPECT_TRUE(cap.contains("no UI control named \"Missing\" on screen"));
}

// ---- selection and navigation -------------------------------------------------------------

TEST_F(UiTest, NavigationPicksTheNearestControlInThatDirection) {
    //   Up
    //   A      B      C
    //          D
    auto button = [&](const char* name, glm::vec2 at) {
        GameObject* o = rect(name, at, {120, 60});
        o->addComponent<Button>();
        return o;
    };
    GameObject* up = button("Up", {-300, 200});
    GameObject* a = button("A", {-300, 0});
    GameObject* b = button("B", {0, 0});
    GameObject* c = button("C", {300, 0});
    GameObject* d = button("D", {0, -200});
    struct Step {
        GameObject* from;
        NavDirection dir;
        GameObject* to;
    };
    const Step steps[] = {
        {a, NavDirection::Right, b}, {b, NavDirection::Right, c}, {c, NavDirection::Right, c},
        {b, NavDirection::Down, d},  {d, NavDirection::Up, b},    {a, NavDirection::Up, up},
        {c, NavDirection::Left, b},  {d, NavDirection::Left, a},
    };
    for (const Step& s : steps) {
        EventSystem::setSelected(s.from);
        EventSystem::navigate(s.dir);
        EXPECT_EQ(EventSystem::selected(), s.to) << s.from->name << " " << int(s.dir);
    }
    // A control that cannot be pressed is passed over; then the nearer one off the line (D)
    // wins over the far one on it (C).
    b->getComponent<Button>()->interactable = false;
    EventSystem::setSelected(a);
    EventSystem::navigate(NavDirection::Right);
    EXPECT_EQ(EventSystem::selected(), d);
    d->getComponent<Button>()->navigation = Navigation::None;
    EventSystem::setSelected(a);
    EventSystem::navigate(NavDirection::Right);
    EXPECT_EQ(EventSystem::selected(), c);
}

TEST_F(UiTest, ArrowKeysNavigateAndEnterSubmitsWithoutAJoystick) {
    GameObject* play = rect("Play", {0, 100}, {200, 60});
    GameObject* shop = rect("Shop", {0, -100}, {200, 60});
    play->addComponent<Button>();
    int shopClicks = 0;
    shop->addComponent<Button>()->onClick.subscribe([&] { ++shopClicks; });

    key("Down", true);  // nothing selected yet: the first control is
    key("Down", false);
    EXPECT_EQ(EventSystem::selected(), play);
    key("Down", true);
    key("Down", false);
    EXPECT_EQ(EventSystem::selected(), shop);
    key("Return", true);
    key("Return", false);
    EXPECT_EQ(shopClicks, 1);

    // With a joystick on screen the arrows steer it instead.
    auto* stick = rect("Joystick", {-400, -200}, {200, 200})->addComponent<PointerLog>();
    key("Up", true);
    EXPECT_EQ(EventSystem::selected(), shop);
    EXPECT_EQ(stick->calls, (std::vector<std::string>{"down", "drag"}));
}

// ---- bindings data ------------------------------------------------------------------------

// The shipped file is the only copy of the bindings: every control has an input, and the
// keys the game leaves free stay free.
TEST(InputBindingsTest, ShippedFileBindsEveryControl) {
    std::vector<std::string> errors;
    auto shipped = InputBindings::load(Resources::root() + "/input.json", errors);
    ASSERT_TRUE(shipped) << errors[0];
    ASSERT_FALSE(shipped->buttons.empty());
    for (const auto& b : shipped->buttons) {
        EXPECT_FALSE(b.inputs.empty()) << b.controls.front();
        for (const auto& input : b.inputs) EXPECT_NE(Input::normalise(input), "l");  // the game's
    }
    EXPECT_FALSE(shipped->submit.empty());
    for (const auto* d : {&shipped->joystick.directions, &shipped->navigate})
        EXPECT_TRUE(!d->up.empty() && !d->down.empty() && !d->left.empty() && !d->right.empty());
}

TEST(InputBindingsTest, BadFilesAreNamedByPathAndProblem) {
    struct Case {
        const char* json;
        const char* error;
    };
    const Case cases[] = {
        {R"([1])", "in.json: /: expected an object, got [1]"},
        {R"({"buttons": []})", "in.json: /version: missing"},
        {R"({"version": 3})", "in.json: /version: unsupported version 3"},
        {R"({"version": 2, "keys": []})", "in.json: /keys: unknown field \"keys\""},
        {R"({"version": 2, "buttons": "J"})", "in.json: /buttons: expected a list"},
        {R"({"version": 2, "buttons": [{"controls": ["Punch"], "inputs": [7]}]})",
         "in.json: /buttons/0/inputs/0: expected a text"},
        {R"({"version": 2, "buttons": [{"controls": ["Punch"], "inputs": ["J"]},
                                       {"controls": ["Kick"], "inputs": ["j"]}]})",
         "in.json: /buttons/1/inputs: \"j\" is already bound at /buttons/0"},
        {R"({"version": 2, "buttons": [{"controls": [""], "inputs": [""]}]})",
         "in.json: /buttons/0/controls/0: empty"},
        {R"({"version": 2, "buttons": [{"controls": [], "inputs": ["J"]}]})",
         "in.json: /buttons/0/controls: names no control"},
        {R"({"version": 2, "joystick": {"deadZone": 1.5}})",
         "in.json: /joystick/deadZone: must be at least 0 and below 1"},
        {R"({"version": 2, "joystick": {"directions": {"up": ["W"], "north": ["I"]}}})",
         "in.json: /joystick/directions/north: unknown field \"north\""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        EXPECT_FALSE(InputBindings::fromJson(nlohmann::json::parse(c.json), "in.json", errors));
        bool found = false;
        for (const auto& e : errors) found = found || e.find(c.error) != std::string::npos;
        EXPECT_TRUE(found) << c.json << "\n first error: " << (errors.empty() ? "" : errors[0]);
    }
}

TEST_F(UiTest, BrokenBindingsFileKeepsTheWorkingBindings) {
    const std::string path = std::string(BB_BINARY_DIR) + "/ui_test_input.json";
    std::ofstream(path) << R"({"version": 2, "buttons": [{"controls": ["Punch"], "inputs": "J"}]})";
    log::Capture cap;
    EXPECT_FALSE(ui.loadBindings(path));
    EXPECT_TRUE(cap.contains(path + ": /buttons/0/inputs: expected a list"));
    EXPECT_TRUE(cap.contains("keeping the current ones"));
    auto* punch = rect("Punch", {0, 0}, {100, 100})->addComponent<PointerLog>();
    key("J", true);
    EXPECT_EQ(punch->calls, (std::vector<std::string>{"down"}));
    EXPECT_FALSE(ui.loadBindings(path + ".missing"));
    EXPECT_TRUE(cap.contains("cannot be read"));
    EXPECT_TRUE(ui.loadBindings());  // content/input.json
}

TEST_F(UiTest, WindowEventsReachTheControls) {
    auto* punch = rect("Punch", {400, -200}, {100, 100})->addComponent<PointerLog>();
    auto event = [](PlatformEventType type) {
        PlatformEvent e;
        e.type = type;
        return e;
    };
    PlatformEvent resized = event(PlatformEventType::Resized);
    resized.size = {2560, 1440};
    ui.push(resized);
    EXPECT_EQ(Canvas::screenSize(), glm::vec2(2560, 1440));

    PlatformEvent press = event(PlatformEventType::PointerDown);
    press.pointerId = kMousePointer;
    press.position = {2 * 1040, 2 * 560};  // the button's centre at twice the size
    PlatformEvent hover = event(PlatformEventType::PointerMove);  // no button held: ignored
    hover.position = {0, 0};
    PlatformEvent lift = press;
    lift.type = PlatformEventType::PointerUp;
    for (const auto& e : {press, hover, lift}) ui.push(e);
    engine.runFrames(1);
    EXPECT_EQ(punch->calls, (std::vector<std::string>{"down", "up", "click"}));

    // A held key, its auto-repeats, and the window losing focus before the key comes up.
    punch->clear();
    PlatformEvent j = event(PlatformEventType::KeyDown);
    j.key = "J";
    PlatformEvent repeat = j;
    repeat.repeat = true;
    for (const auto& e : {j, repeat, repeat}) ui.push(e);
    engine.runFrames(1);
    EXPECT_EQ(punch->calls, (std::vector<std::string>{"down"}));
    ui.push(event(PlatformEventType::FocusLost));
    engine.runFrames(1);
    EXPECT_EQ(punch->calls, (std::vector<std::string>{"down", "up", "click"}));
    EXPECT_FALSE(Input::getKey("J"));
}
