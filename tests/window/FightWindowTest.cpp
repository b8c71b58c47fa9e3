// The fight scene as a new player meets it in the window: keys and the gamepad through the
// real bindings, where the fighter goes on the screen, what an ad's card lets through, the
// focus leaving, and a HUD that keeps out of the banner and of itself at every window size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdBannerStrip.h"
#include "base/Picks.h"
#include "ads/AdOverlay.h"
#include "base/PrefKeys.h"
#include "economy/UpgradeSeeding.h"
#include "level/EnemyWaveSystem.h"
#include "physics/BoxCollider.h"
#include "fight/GameManager.h"
#include "menus/GameStart.h"
#include "base/InputManager.h"
#include "input/Input.h"
#include "input/UiInput.h"
#include "log/Log.h"
#include "menus/BeltSelection.h"
#include "menus/LevelSelection.h"
#include "level/CameraFollow.h"
#include "render/Camera.h"
#include "render/MeshRenderer.h"
#include "render/ParticleSystem.h"
#include "scene/Engine.h"
#include "scene/GameObject.h"
#include "scene/Scene.h"
#include "scene/Time.h"
#include "store/Prefs.h"
#include "data/SceneManager.h"
#include "data/Settings.h"
#include "ui/Canvas.h"
#include "ui/EventSystem.h"
#include "ui/Graphic.h"
#include "ui/Image.h"
#include "RecordingPainter.h"
#include "ui/RectTransform.h"
#include "ui/UiDraw.h"

using namespace bb;

namespace {

// The game readied as the program readies it, before its engine starts.
struct StartedGame {
    StartedGame() {
        std::vector<std::string> errors;
        started = Settings::load() && startGame(errors);
    }
    bool started = false;
};

class FightWindow : public ::testing::Test {
protected:
    StartedGame game;
    Engine engine;
    ui::UiInput input;

    void SetUp() override {
        ASSERT_TRUE(game.started);
        Prefs::deleteAll();
        // a first run's store, as the program's direct entry seeds it
        PrefKeys::Player(0).set(1);
        PrefKeys::Weapon(0).set(1);
        std::string seedError;
        ASSERT_TRUE(seedUpgradesFromContent(0, 0, &seedError)) << seedError;
        PrefKeys::ModetoPlay().set(0);
        Picks::belt = 1;
        Picks::level = 1;
        std::string error;
        ASSERT_TRUE(input.loadBindings({}, &error)) << error;
        engine.addSubsystem(&input);
        ui::Canvas::setScreenSize({1280, 720});
        ASSERT_TRUE(SceneManager::loadSceneNow("01_Game"));
        engine.runFrames(3);
        gm = GameManager::instance;
        ASSERT_NE(gm, nullptr);
    }
    void TearDown() override {
        engine.removeSubsystem(&input);
        ui::Canvas::setScreenSize({1280, 720});
    }

    void key(const std::string& name) {
        input.push(ui::KeyInput{name, true});
        engine.runFrames(1);
        input.push(ui::KeyInput{name, false});
        engine.runFrames(1);
    }
    void pad(const std::string& button) {
        input.push(ui::GamepadButtonInput{button, true});
        engine.runFrames(1);
        input.push(ui::GamepadButtonInput{button, false});
        engine.runFrames(1);
    }
    // The objective panel's FIGHT, by keyboard alone: the first Enter shows the selection,
    // the second presses it.
    void startByKeyboard() {
        key("Return");
        key("Return");
        ASSERT_FALSE(gm->StartObjectivepanel->activeInHierarchy());
        ASSERT_FLOAT_EQ(Time::timeScale(), 1.0f);
    }
    bool paused() const { return gm->Pausepanel->activeInHierarchy() && Time::timeScale() == 0.0f; }
    std::string selectedName() const {
        GameObject* s = ui::EventSystem::selected();
        return s ? s->name : "";
    }

    GameManager* gm = nullptr;
};

TEST_F(FightWindow, PushingRightWalksTheFighterRightOnTheScreen) {
    startByKeyboard();
    GameObject* fighter = gm->instantiatedPlayer.get();
    ASSERT_NE(fighter, nullptr);
    GameObject* ring = fighter->transform().find("PlayerRing") ? &fighter->transform().find("PlayerRing")->gameObject() : nullptr;
    ASSERT_NE(ring, nullptr) << "the player's own fighter is marked";
    EXPECT_TRUE(ring->activeInHierarchy());
    const glm::vec3 start = fighter->transform().position();
    input.push(ui::KeyInput{"Right", true});
    engine.runFor(1.0);
    input.push(ui::KeyInput{"Right", false});
    engine.runFrames(1);
    const glm::vec3 now = fighter->transform().position();
    EXPECT_LT(now.x, start.x - 1.0f) << "right is -x on the fighting axis";
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    const glm::ivec2 screen(1280, 720);
    const glm::vec3 from = camera->worldToScreen(start, screen), to = camera->worldToScreen(now, screen);
    EXPECT_GT(to.x, from.x + 40) << "the fighter is right of where it started";
    EXPECT_GT(to.x, 0.0f);
    EXPECT_LT(to.x, float(screen.x));
}

// The street runs from left to right on the screen: every next wave's area lies further
// right than the one before, so the go arrow, which points right, points at it.
TEST_F(FightWindow, EveryLevelRunsToTheRightWhereTheGoArrowPoints) {
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE(level);
        Picks::level = level;
        ASSERT_TRUE(SceneManager::loadSceneNow("01_Game"));
        engine.runFrames(3);
        EnemyWaveSystem* waves = EnemyWaveSystem::instance;
        ASSERT_NE(waves, nullptr);
        Camera* camera = Camera::main();
        ASSERT_NE(camera, nullptr);
        auto screenX = [&](glm::vec3 p) { return camera->worldToScreen({p.x, 0, 0}, {1280, 720}).x; };
        float last = screenX(waves->PlayerPosition->transform().position());
        for (const EnemyWave& wave : waves->EnemyWaves) {
            if (!wave.AreaCollider) continue;
            const float x = screenX(wave.AreaCollider->transform().position());
            EXPECT_GT(x, last);
            last = x;
        }
    }
    GameObject* arrow = engine.scene().find("HUD/InPlay/HandPointer", true);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->getComponent<ui::Image>()->sprite, "nextArrow");
    EXPECT_EQ(arrow->transform().eulerAngles().z, 0.0f) << "not turned from pointing right";
    // NEXT goes on; the ▶ is for the buttons that play a video
    auto icon = [&](const char* button) {
        GameObject* o = engine.scene().find(std::string("Panels/Win/Card/Inner/") + button + "/Icon", true);
        return o ? o->getComponent<ui::Image>()->sprite : std::string("none");
    };
    EXPECT_EQ(icon("Next"), "nextArrow");
    EXPECT_EQ(icon("Double"), "play");
    EXPECT_EQ(icon("Triple"), "play");
}

TEST_F(FightWindow, TheMegaCombosFireballFliesAlongTheStreetTheWayTheFighterFaces) {
    for (const char* way : {"Right", "Left"}) {
        SCOPED_TRACE(way);
        ASSERT_TRUE(SceneManager::loadSceneNow("01_Game"));  // a fresh fight: no cooldown
        engine.runFrames(3);
        gm = GameManager::instance;
        startByKeyboard();
        GameObject* fighter = gm->instantiatedPlayer.get();
        input.push(ui::KeyInput{way, true});
        engine.runFor(0.3);
        input.push(ui::KeyInput{way, false});
        const float facing = std::string(way) == "Right" ? -1.0f : 1.0f;  // on the fighting axis
        key("M");
        const ParticleSystem* fire = nullptr;
        for (int frame = 0; frame < 180 && !fire; ++frame) {
            engine.runFrames(1);
            for (ParticleSystem* p : engine.scene().findObjectsOfType<ParticleSystem>())
                if (p->gameObject().name == "FireBall" && p->particleCount() > 0) fire = p;
        }
        ASSERT_NE(fire, nullptr) << "the mega combo launched its fireball";
        engine.runFor(0.2);
        glm::vec3 flow(0.0f);
        for (const auto& particle : fire->particles()) flow += particle.velocity;
        ASSERT_GT(glm::length(flow), 0.0f);
        flow = glm::normalize(flow);
        EXPECT_GT(flow.x * facing, 0.9f) << "along the street, not towards the camera (z " << flow.z << ")";
        const glm::vec3 from = fire->transform().position() - fighter->transform().position();
        EXPECT_GT(from.x * facing, 0.3f) << "launched in front of the fighter";
    }
}

TEST_F(FightWindow, EscapePausesAndResumesAndEveryPanelTakesTheKeysAndPad) {
    startByKeyboard();
    key("Escape");
    EXPECT_TRUE(paused());
    key("Escape");
    EXPECT_FALSE(paused());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);

    // the panel's buttons by arrows and Enter: Resume is first, Restart under it
    pad("start");
    ASSERT_TRUE(paused());
    key("Return");
    EXPECT_EQ(selectedName(), "Resume") << "the first press only shows the selection";
    EXPECT_TRUE(paused());
    key("Down");
    EXPECT_EQ(selectedName(), "Restart");
    key("Up");
    EXPECT_EQ(selectedName(), "Resume");
    // the left stick moves the selection once per push while no joystick is on screen
    input.push(ui::GamepadStickInput{{0, -1}});
    engine.runFrames(1);
    input.push(ui::GamepadStickInput{{0, -0.9f}});
    engine.runFrames(1);
    EXPECT_EQ(selectedName(), "Restart");
    input.push(ui::GamepadStickInput{{0, 0}});
    key("Up");
    pad("a");
    EXPECT_FALSE(paused()) << "pad A pressed Resume";
    // and the stick steers the fighter again
    GameObject* fighter = gm->instantiatedPlayer.get();
    const float x = fighter->transform().position().x;
    input.push(ui::GamepadStickInput{{1, 0}});
    engine.runFor(0.5);
    input.push(ui::GamepadStickInput{{0, 0}});
    EXPECT_LT(fighter->transform().position().x, x - 0.3f);
}

TEST_F(FightWindow, TheSelectionIsMarkedWhenKeysMadeItNotWhenAPointerDid) {
    startByKeyboard();
    key("Escape");
    key("Down");
    ASSERT_EQ(selectedName(), "Resume");
    auto marks = [&] {
        ui::RecordingPainter painter;
        ui::drawUi(engine.scene(), painter);
        std::vector<ui::ScreenRect> frame;
        for (const auto& op : painter.ops)
            if (op.kind == ui::RecordingPainter::Op::Kind::Rect && op.sprite == "white" && op.color.g > 0.9f &&
                op.color.b < 0.5f && op.color.r > 0.99f)
                frame.push_back(op.rect);
        return frame;
    };
    const std::vector<ui::ScreenRect> frame = marks();
    ASSERT_EQ(frame.size(), 4u) << "four edges of a frame";
    const ui::ScreenRect resume = ui::uiGeometry(*ui::EventSystem::selected()).screenRect();
    EXPECT_LT(frame[2].x, resume.x);
    EXPECT_GT(frame[3].x, resume.x + resume.w - 1);
    // a finger on Restart selects it without a mark (and presses it only on release)
    GameObject* restart = ui::Canvas::findControl(engine.scene(), "Restart");
    input.push(ui::PointerInput{ui::PointerInput::Phase::Down, 0, ui::uiGeometry(*restart).screenCenter()});
    engine.runFrames(1);
    EXPECT_EQ(selectedName(), "Restart");
    EXPECT_TRUE(marks().empty());
}

TEST_F(FightWindow, WhileAnAdCardIsUpOnlyTheCardTakesInput) {
    startByKeyboard();
    key("Escape");
    ASSERT_TRUE(paused());
    AdCard card;
    card.network = "Test Network";
    card.kind = "Interstitial";
    card.duration = 30;
    bool ended = false, watched = true;
    ASSERT_NE(AdOverlay::open(card, [&](bool w) { ended = true, watched = w; }), nullptr);
    engine.runFrames(1);
    GameObject* resume = ui::Canvas::findControl(engine.scene(), "Resume");
    ASSERT_NE(resume, nullptr);
    EXPECT_FALSE(ui::Canvas::reachable(*resume));

    log::Capture cap;
    key("Escape");
    pad("b");
    input.tap("Resume");
    engine.runFrames(1);
    const glm::vec2 at = ui::uiGeometry(*resume).screenCenter();
    input.push(ui::PointerInput{ui::PointerInput::Phase::Down, 0, at});
    input.push(ui::PointerInput{ui::PointerInput::Phase::Up, 0, at});
    engine.runFrames(1);
    ui::EventSystem::setSelected(resume);  // even a selection left under the card
    key("Return");
    EXPECT_TRUE(paused()) << "nothing under the card resumed the fight";
    EXPECT_FALSE(ended);
    EXPECT_TRUE(cap.contains("input script: the UI control \"Resume\" is covered"));

    // a win panel's Triple under the card is as far out of reach
    gm->panels[2]->setActive(true);
    engine.runFrames(1);
    input.tap("Triple");
    engine.runFrames(1);
    EXPECT_TRUE(cap.contains("input script: the UI control \"Triple\" is covered"));
    gm->panels[2]->setActive(false);
    engine.runFrames(1);
    // that Enter showed the card's own close button instead, and the next one presses it
    EXPECT_EQ(selectedName(), AdOverlay::kCloseButton);
    key("Return");
    engine.runFrames(2);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(watched);
    key("Escape");
    EXPECT_FALSE(paused()) << "with the card gone, Escape resumes";
}

TEST_F(FightWindow, LosingTheFocusMidFightLeavesThePausePanelUp) {
    PlatformEvent lost;
    lost.type = PlatformEventType::FocusLost;
    input.push(lost);  // behind the objective panel: nothing to pause
    engine.runFrames(1);
    EXPECT_FALSE(gm->Pausepanel->activeInHierarchy());
    startByKeyboard();
    input.push(ui::KeyInput{"Right", true});
    engine.runFrames(2);
    input.push(lost);  // told at once: the window loop stops stepping while away
    EXPECT_TRUE(paused());
    PlatformEvent back;
    back.type = PlatformEventType::FocusGained;
    input.push(back);
    engine.runFrames(2);
    EXPECT_TRUE(paused()) << "the player comes back to the pause panel";
    EXPECT_FALSE(Input::getKey("Right")) << "keys held when the focus left are let go";
}

// Standing against either end wall of any level of belt 1, in the widest window, the fighter
// sees street and buildings to the screen's edge, not the sky under the horizon.
TEST_F(FightWindow, EveryStreetIsDrawnBeyondWhatTheCameraSeesAtItsEnds) {
    ui::Canvas::setScreenSize({2560, 1080});
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE(level);
        Picks::level = level;
        ASSERT_TRUE(SceneManager::loadSceneNow("01_Game"));
        engine.runFrames(3);
        auto* follow = engine.scene().findObjectOfType<CameraFollow>();
        ASSERT_NE(follow, nullptr);
        auto drawn = [&](const char* name, float& lo, float& hi) {
            lo = 1e9f, hi = -1e9f;
            for (MeshRenderer* m : engine.scene().findObjectsOfType<MeshRenderer>()) {
                if (m->gameObject().name != name) continue;
                const float x = m->transform().position().x, half = m->size.x * 0.5f;
                lo = std::min(lo, x - half), hi = std::max(hi, x + half);
            }
        };
        float roadLo, roadHi, walkLo, walkHi;
        drawn("Asphalt", roadLo, roadHi);
        drawn("PavementFar", walkLo, walkHi);
        GameObject* start = engine.scene().find("WallStart", true);
        ASSERT_NE(start, nullptr);
        const float sees = follow->visibleHalfWidth(-6.3f);  // at the far pavement's depth
        EXPECT_GE(walkHi, start->transform().position().x + sees);
        EXPECT_GE(roadHi, start->transform().position().x + follow->visibleHalfWidth(0));
        GameObject* end = engine.scene().find("WallEnd", true);
        EXPECT_EQ(end == nullptr, level == 2) << "level 2 ends at a quay, in water";
        if (end) {
            EXPECT_LE(walkLo, end->transform().position().x - sees);
            EXPECT_LE(roadLo, end->transform().position().x - follow->visibleHalfWidth(0));
        }
    }
}

// ---- layout ---------------------------------------------------------------------------

// A control's extent on screen: the rectangles of its visible pictures.
ui::ScreenRect extent(GameObject& o) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    auto add = [&](GameObject& g) {
        const ui::UiGeometry geo = ui::uiGeometry(g);
        if (!geo || !g.activeInHierarchy()) return;
        const ui::ScreenRect r = geo.screenRect();
        x0 = std::min(x0, r.x), y0 = std::min(y0, r.y), x1 = std::max(x1, r.x + r.w), y1 = std::max(y1, r.y + r.h);
    };
    for (ui::Graphic* g : o.getComponentsInChildren<ui::Graphic>())
        if (g->isActiveAndEnabled()) add(g->gameObject());
    return {x0, y0, x1 - x0, y1 - y0};
}

bool overlap(const ui::ScreenRect& a, const ui::ScreenRect& b) {
    return a.x < b.x + b.w - 0.5f && b.x < a.x + a.w - 0.5f && a.y < b.y + b.h - 0.5f && b.y < a.y + a.h - 0.5f;
}

class HudLayout : public FightWindow, public ::testing::WithParamInterface<glm::ivec2> {};

TEST_P(HudLayout, NoTwoControlsOverlapAndNoneLiesUnderTheBanner) {
    const glm::vec2 size(GetParam());
    ui::Canvas::setScreenSize(size);
    startByKeyboard();
    // everything a level can show at once: the timer and coin counter of the bonus level, the
    // enemy's bar, the go arrow
    for (const char* path : {"HUD/InPlay/Timer", "HUD/InPlay/CoinBox", "HUD/InPlay/EnemyBar/Bar"})
        engine.scene().find(path, true)->setActive(true);
    engine.scene().find("HUD/InPlay/HandPointer", true)->getComponent<ui::Graphic>()->setEnabled(true);
    // the banner the game's primary network shows at the bottom: 320 × 50 at 1.5 units each
    AdBannerStrip* banner = AdBannerStrip::open("Nimbus Ads", false, {0.5f, 0}, {480, 75});
    ASSERT_NE(banner, nullptr);
    engine.runFrames(2);
    const ui::ScreenRect strip = extent(*ui::Canvas::findControl(engine.scene(), AdBannerStrip::kStrip));

    const char* names[] = {"Joystick", "Punch", "Kick", "Jump", "Defend", "Run", "MEGACOMBO", "PlayerBar",
                           "EnemyBar", "Progress", "Timer", "CoinBox", "Pause", "HandPointer"};
    std::vector<std::pair<std::string, ui::ScreenRect>> rects;
    for (const char* name : names) {
        GameObject* o = ui::Canvas::findControl(engine.scene(), name);
        ASSERT_NE(o, nullptr) << name;
        const ui::ScreenRect r = extent(*o);
        EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.w <= size.x + 0.5f && r.y + r.h <= size.y + 0.5f)
            << name << " is off the screen";
        EXPECT_FALSE(overlap(r, strip)) << name << " lies under the banner";
        rects.emplace_back(name, r);
    }
    for (std::size_t i = 0; i < rects.size(); ++i)
        for (std::size_t j = i + 1; j < rects.size(); ++j)
            EXPECT_FALSE(overlap(rects[i].second, rects[j].second)) << rects[i].first << " and " << rects[j].first;

    // the tallest panel's buttons stay clear of the banner too
    gm->panels[2]->setActive(true);
    engine.runFrames(2);
    for (const char* button : {"Next", "Restart", "Double", "Triple"}) {
        GameObject* o = engine.scene().find(std::string("Panels/Win/Card/Inner/") + button, true);
        ASSERT_NE(o, nullptr) << button;
        EXPECT_FALSE(overlap(extent(*o), strip)) << button << " of the win panel lies under the banner";
    }
    banner->remove();
}

INSTANTIATE_TEST_SUITE_P(Sizes, HudLayout,
                         ::testing::Values(glm::ivec2(800, 600), glm::ivec2(1280, 720), glm::ivec2(2560, 1440),
                                           glm::ivec2(2560, 1080), glm::ivec2(720, 1280), glm::ivec2(480, 360)),
                         [](const auto& info) {
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

}  // namespace
