// The duel's start drawn in a real window: the two fighters face to face under the countdown,
// the other opponents of the roster not drawn at all.
#include <gtest/gtest.h>

#include <cstdlib>

#include "data/SceneManager.h"
#include "base/Picks.h"
#include "data/Settings.h"
#include "base/PrefKeys.h"
#include "log/Log.h"
#include "menus/DuelMenu.h"
#include "render/Display.h"
#include "render/RenderSystem.h"
#include "store/Prefs.h"
#include "ui/Canvas.h"
#include "ui/UiDraw.h"

namespace bb {
namespace {

TEST(DuelScene, TwoFightersFaceToFaceUnderTheCountdown) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    DisplayOptions options;
    options.window.vsync = false;
    auto display = Display::create(options);
    ASSERT_NE(display, nullptr);
    Engine engine;
    log::Capture cap;
    ASSERT_TRUE(Settings::load());
    Prefs::deleteAll();
    PrefKeys::ModetoPlay().set(1);
    Picks::duelOpponent = 0;
    ASSERT_TRUE(SceneManager::loadSceneNow("01_Game"));
    RenderSystem render(display->renderer(), [&] { return display->frameSize(); });
    ui::Canvas::setScreenSize(glm::vec2(display->frameSize()));
    render.addOverlay([&](Renderer& r) { drawUi(engine.scene(), r); });
    engine.addSubsystem(&render);
    engine.runFor(1.5);
    EXPECT_TRUE(cap.errors().empty()) << cap.errors().front();

    Renderer& r = display->renderer();
    EXPECT_EQ(r.stats().rigs, 2) << "the fighter and the one opponent chosen";
    ASSERT_TRUE(r.screenshot(std::string(BB_BINARY_DIR) + "/duel_scene.png"));
    const RgbaImage f = r.readFrame();
    // The countdown's "2" in gold at the middle of the screen.
    int gold = 0;
    for (int x = 600; x < 680; x += 2)
        for (int y = 200; y < 320; y += 2) {
            const glm::u8vec4 p = f.at(x, y);
            gold += p.r > 200 && p.g > 150 && p.b < 110;
        }
    EXPECT_GT(gold, 100);
    engine.removeSubsystem(&render);
    display->present();
}

}  // namespace
}  // namespace bb
