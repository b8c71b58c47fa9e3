// The player's layout of the touch controls: the editor keeps a drop or a resize only when every
// control stays on the screen, clear of the ad banner and of every other control (and of the
// HUD's corners); Reset brings the content's layout back; the layout survives a restart and
// every fight puts it on its controls, falling back to the default when a stored record is
// unusable.
#include <gtest/gtest.h>

#include "TestDir.h"

#include <filesystem>
#include <optional>
#include <string>

#include "ads/AdBannerStrip.h"
#include "data/SceneLoader.h"
#include "base/PrefKeys.h"
#include "input/UiInput.h"
#include "menus/ControlEditor.h"
#include "menus/ControlEditorBindings.h"
#include "menus/ControlEditorFightLayout.h"
#include "scene/Engine.h"
#include "scene/GameObject.h"
#include "store/Prefs.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"

using namespace bb;
namespace fs = std::filesystem;

namespace {

fs::path freshStore(const std::string& name) {
    const fs::path dir = bb::test::testDir("control_editor");
    const fs::path file = dir / (name + ".db");
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file.string() + suffix);
    return file;
}

struct ControlEditorTest : ::testing::Test {
    std::optional<Engine> engine;
    fs::path store;

    void SetUp() override {
        store = freshStore(testing::UnitTest::GetInstance()->current_test_info()->name());
        ASSERT_TRUE(Prefs::open(store.string()));
        ui::Canvas::setScreenSize({1280, 720});
    }
    void TearDown() override {
        engine.reset();
        Prefs::close();
    }

    // A fresh scene with one template at the top: the fight's controls, or the editor.
    void load(const char* templ) {
        engine.reset();
        engine.emplace();
        std::vector<std::string> errors;
        const nlohmann::json scene = {{"version", 1}, {"objects", {{{"template", templ}}}}};
        ASSERT_TRUE(SceneLoader::loadJson(engine->scene(), scene, "test.json", &errors)) << errors[0];
        if (GameObject* editor = engine->scene().find("ControlEditor", true)) editor->setActive(true);
        engine->runFrames(2, 1.0 / 60);
    }
    ControlEditorFightLayout& layout() {
        auto* l = engine->scene().findObjectOfType<ControlEditorFightLayout>();
        EXPECT_NE(l, nullptr);
        return *l;
    }
    ControlEditor& editor() { return *engine->scene().findObjectOfType<ControlEditor>(); }
    ui::RectTransform& rect(const char* control) {
        return *ui::Canvas::findControl(engine->scene(), control)->getComponent<ui::RectTransform>();
    }
    float scale(const char* control) { return ui::Canvas::findControl(engine->scene(), control)->transform().localScale.x; }
};

// Moves and resizes on the content's layout at 1280×720, each alone: what the editor says and
// whether the control moved.
struct Edit {
    const char* name;
    const char* control;
    glm::vec2 move;
    float scale;
    bool banner;
    const char* refusal;  ///< "" when the edit is kept
};

TEST_F(ControlEditorTest, AnEditIsKeptOnlyWhenEveryControlStaysOnScreenClearOfTheBannerAndOfTheOthers) {
    const Edit edits[] = {
        {"to open road", "Punch", {-570, 17}, 1, false, ""},
        {"onto Kick", "Punch", {-190, -40}, 1, false, "Punch would lie over Kick"},
        {"Kick onto Punch", "Kick", {190, 40}, 1, false, "Kick would lie over Punch"},
        {"past the right edge", "Punch", {200, 0}, 1, false, "Punch would go off the screen"},
        {"into the HUD's corner", "Joystick", {0, 300}, 1, false, "Joystick would lie over the Health bar"},
        {"a little low, no banner", "Defend", {0, -40}, 1, false, "Defend would go off the screen"},
        {"a little low, banner up", "Defend", {0, -40}, 1, true, "Defend would lie under the ad banner"},
        {"grown onto Kick", "Punch", {0, 0}, 1.6f, false, "Punch would lie over Kick"},
        {"shrunk", "Punch", {0, 0}, 0.6f, false, ""},
        {"grown in open road", "Jump", {-420, 0}, 1.3f, false, ""},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.name);
        Prefs::deleteAll();
        load("MenuControlEditor");
        AdBannerStrip* banner = e.banner ? AdBannerStrip::open("Nimbus Ads", false, {0.5f, 0}, {480, 75}) : nullptr;
        engine->runFrames(2, 1.0 / 60);
        const glm::vec2 before = rect(e.control).anchoredPosition;
        ASSERT_TRUE(editor().Pick(e.control));
        std::string why = e.move != glm::vec2(0) ? editor().MoveBy(e.move) : "";
        if (why.empty() && e.scale != 1) why = editor().Resize(e.scale);
        EXPECT_EQ(why, e.refusal);
        const bool kept = std::string(e.refusal).empty();
        EXPECT_EQ(rect(e.control).anchoredPosition, kept ? before + e.move : before);
        EXPECT_FLOAT_EQ(scale(e.control), kept ? e.scale : 1.0f);
        EXPECT_EQ(PrefKeys::ControlLayout(e.control).exists(), kept) << "only a kept edit is stored";
        if (banner) banner->remove();
    }
}

// The same rules through fingers on the editor's surface: the control follows the drag, a drop
// onto another control sends it back with the reason on the bar, and two fingers pinch it.
TEST_F(ControlEditorTest, FingersDragAndPinchAControlAndADropOntoAnotherIsSentBack) {
    load("MenuControlEditor");
    ui::UiInput input;
    engine->addSubsystem(&input);
    auto centre = [&](const char* control) {
        const ui::ScreenRect r = ControlLayout::extent(*ui::Canvas::findControl(engine->scene(), control));
        return glm::vec2(r.x + r.w / 2, r.y + r.h / 2);
    };
    auto drag = [&](glm::vec2 from, glm::vec2 to) {
        input.push(ui::PointerInput{ui::PointerInput::Phase::Down, 0, from});
        engine->runFrames(1, 1.0 / 60);
        input.push(ui::PointerInput{ui::PointerInput::Phase::Move, 0, (from + to) * 0.5f});
        input.push(ui::PointerInput{ui::PointerInput::Phase::Move, 0, to});
        engine->runFrames(1, 1.0 / 60);
        input.push(ui::PointerInput{ui::PointerInput::Phase::Up, 0, to});
        engine->runFrames(1, 1.0 / 60);
    };
    const glm::vec2 before = rect("Punch").anchoredPosition;
    drag(centre("Punch"), centre("Punch") + glm::vec2(-570, -17));  // screen y runs down
    EXPECT_EQ(rect("Punch").anchoredPosition, before + glm::vec2(-570, 17));
    drag(centre("Punch"), centre("Kick"));
    EXPECT_EQ(rect("Punch").anchoredPosition, before + glm::vec2(-570, 17));
    EXPECT_EQ(editor().messageText->text, "Not there: Punch would lie over Kick");

    // two fingers on it, spread from 60 to 84 pixels apart: 1.4 times as large, kept in place
    const glm::vec2 at = centre("Punch");
    input.push(ui::PointerInput{ui::PointerInput::Phase::Down, 0, at});
    engine->runFrames(1, 1.0 / 60);
    input.push(ui::PointerInput{ui::PointerInput::Phase::Down, 1, at + glm::vec2(60, 0)});
    engine->runFrames(1, 1.0 / 60);
    input.push(ui::PointerInput{ui::PointerInput::Phase::Move, 1, at + glm::vec2(84, 0)});
    engine->runFrames(1, 1.0 / 60);
    input.push(ui::PointerInput{ui::PointerInput::Phase::Up, 1, at + glm::vec2(84, 0)});
    input.push(ui::PointerInput{ui::PointerInput::Phase::Up, 0, at});
    engine->runFrames(1, 1.0 / 60);
    EXPECT_NEAR(scale("Punch"), 1.4f, 1e-4);
    EXPECT_EQ(rect("Punch").anchoredPosition, before + glm::vec2(-570, 17));
    EXPECT_TRUE(PrefKeys::ControlLayout("Punch").exists());
    engine->removeSubsystem(&input);
}

TEST_F(ControlEditorTest, ResetBringsBackTheContentsLayoutAndForgetsTheStoredOne) {
    load("MenuControlEditor");
    const glm::vec2 punch = rect("Punch").anchoredPosition, jump = rect("Jump").anchoredPosition;
    ASSERT_TRUE(editor().Pick("Punch"));
    ASSERT_EQ(editor().MoveBy({-570, 17}), "");
    ASSERT_TRUE(editor().Pick("Jump"));
    ASSERT_EQ(editor().Resize(0.7f), "");
    editor().ResetLayout();
    EXPECT_EQ(rect("Punch").anchoredPosition, punch);
    EXPECT_EQ(rect("Jump").anchoredPosition, jump);
    EXPECT_FLOAT_EQ(scale("Jump"), 1);
    for (const std::string& name : ControlLayout::names()) EXPECT_FALSE(PrefKeys::ControlLayout(name).exists()) << name;
}

TEST_F(ControlEditorTest, TheLayoutSurvivesARestartAndEveryFightUsesIt) {
    load("MenuControlEditor");
    const glm::vec2 punch = rect("Punch").anchoredPosition;
    ASSERT_TRUE(editor().Pick("Punch"));
    ASSERT_EQ(editor().MoveBy({-570, 17}), "");
    ASSERT_EQ(editor().Resize(1.4f), "");
    editor().opacitySlider->setValue(0.5f);
    // the program ends, the store is read again by the next launch, a fight starts
    engine.reset();
    Prefs::close();
    ASSERT_TRUE(Prefs::open(store.string()));
    load("TouchControls");
    EXPECT_EQ(rect("Punch").anchoredPosition, punch + glm::vec2(-570, 17));
    EXPECT_FLOAT_EQ(scale("Punch"), 1.4f);
    const auto* picture = ui::Canvas::findControl(engine->scene(), "Punch")->getComponent<ui::Graphic>();
    EXPECT_NEAR(picture->color.a, 0.8f * 0.5f, 1e-3) << "the content's alpha (CC) times the chosen opacity";
}

// Records a fight may find in the store: it uses what obeys the rules, the content's layout
// for the rest.
TEST_F(ControlEditorTest, AFightFallsBackToTheDefaultForARecordItCannotUse) {
    struct Case {
        const char* name;
        std::string record;
        bool used;
    };
    const Case cases[] = {
        {"a good record", R"({"version": 1, "x": -720, "y": 167, "scale": 1.2, "opacity": 1})", true},
        {"another version", R"({"version": 2, "x": -720, "y": 167, "scale": 1.2, "opacity": 1})", false},
        {"not JSON", "{\"version\": 1, \"x\":", false},
        {"a size no editor gives", R"({"version": 1, "x": -720, "y": 167, "scale": 5, "opacity": 1})", false},
        {"off this screen", R"({"version": 1, "x": 400, "y": 167, "scale": 1, "opacity": 1})", false},
        {"over Kick", R"({"version": 1, "x": -340, "y": 110, "scale": 1, "opacity": 1})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::deleteAll();
        PrefKeys::ControlLayout("Punch").set(c.record);
        load("TouchControls");
        EXPECT_EQ(rect("Punch").anchoredPosition, c.used ? glm::vec2(-720, 167) : glm::vec2(-150, 150));
        EXPECT_FLOAT_EQ(scale("Punch"), c.used ? 1.2f : 1.0f);
    }
}

// Rebinding on the editor's key list, from content/input.json's bindings: a key or pad button
// replaces the control's inputs of its kind, unless it already presses another control or
// steers the joystick.
TEST_F(ControlEditorTest, AControlIsReboundToAnInputNoOtherControlUses) {
    struct Case {
        const char* control;
        const char* input;
        const char* refusal;
        std::vector<std::string> after;  ///< the control's inputs afterwards
    };
    const Case cases[] = {
        {"Punch", "P", "", {"P", "Pad X"}},
        {"Punch", "Pad LeftStick", "", {"Pad LeftStick", "J"}},
        {"Punch", "J", "", {"J", "Pad X"}},
        {"Kick", "J", "it already presses Punch", {"K", "Pad Y"}},
        {"Punch", "Pad B", "it already presses Resume", {"J", "Pad X"}},
        {"Jump", "W", "it already steers the joystick", {"Space", "Pad A"}},
        {"Punch", "", "not a key the game knows", {"J", "Pad X"}},
    };
    ui::UiInput router;
    ASSERT_TRUE(router.loadBindings());
    const ui::InputBindings content = router.bindings;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " <- " + c.input);
        Prefs::deleteAll();
        ui::InputBindings bindings = content;
        EXPECT_EQ(ControlEditorBindings::bind(bindings, c.control, c.input), c.refusal);
        for (const ui::ButtonBinding& b : bindings.buttons) {
            if (b.controls.front() == c.control) {
                EXPECT_EQ(b.inputs, c.after);
            }
        }
        EXPECT_EQ(PrefKeys::KeyBinding(c.control).exists(), std::string(c.refusal).empty());
    }
}

TEST_F(ControlEditorTest, ReboundKeysSurviveARestartAndResetBringsBackTheContentsKeys) {
    load("MenuControlEditor");
    ui::UiInput router;
    ASSERT_TRUE(router.loadBindings());
    engine->addSubsystem(&router);
    ControlEditorBindings::applyStored(router.bindings);
    auto* keys = engine->scene().findObjectOfType<ControlEditorBindings>(true);
    ASSERT_NE(keys, nullptr);
    engine->scene().find("ControlEditor/Editor/Keys", true)->setActive(true);
    // a click on the Punch row, then P: it binds, and presses nothing
    keys->Rebind("Punch");
    router.push(ui::KeyInput{"P", true});
    engine->runFrames(1, 1.0 / 60);
    EXPECT_EQ(router.pointersDown(), 0u);
    router.push(ui::KeyInput{"P", false});
    engine->runFrames(1, 1.0 / 60);
    EXPECT_EQ(ControlEditorBindings::describeInputs(router.bindings, "Punch"), "P, Pad X");
    EXPECT_EQ(keys->rowTexts[0]->text, "Punch: P, Pad X");

    // the next launch reads content/input.json, then the player's keys
    engine->removeSubsystem(&router);
    Prefs::close();
    ASSERT_TRUE(Prefs::open(store.string()));
    ui::UiInput relaunched;
    ASSERT_TRUE(relaunched.loadBindings());
    ControlEditorBindings::applyStored(relaunched.bindings);
    EXPECT_EQ(ControlEditorBindings::describeInputs(relaunched.bindings, "Punch"), "P, Pad X");
    keys->ResetBindings();
    EXPECT_EQ(ControlEditorBindings::describeInputs(relaunched.bindings, "Punch"), "J, Pad X");
    EXPECT_FALSE(PrefKeys::KeyBinding("Punch").exists());
}

}  // namespace
