// The StreetTest content scene drawn through its components by the render system into a real
// window, with its HUD canvas drawn over it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "render/Display.h"
#include "log/Log.h"
#include "render/RenderSystem.h"
#include "data/Resources.h"
#include "data/SceneManager.h"
#include "ui/Canvas.h"
#include "ui/UiDraw.h"

namespace bb {
namespace {

TEST(StreetScene, LoadsAndDrawsAStreetWithItsFightersAndHud) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    DisplayOptions options;
    options.window.vsync = false;
    auto display = Display::create(options);
    ASSERT_NE(display, nullptr);
    Engine engine;
    log::Capture cap;
    ASSERT_TRUE(SceneManager::loadSceneFileNow(Resources::root() + "/scenes/StreetTest.json"));
    RenderSystem render(display->renderer(), [&] { return display->frameSize(); });
    ui::Canvas::setScreenSize(glm::vec2(display->frameSize()));
    render.addOverlay([&](Renderer& r) { drawUi(engine.scene(), r); });
    engine.addSubsystem(&render);
    engine.runFrames(12);
    EXPECT_TRUE(cap.errors().empty()) << cap.errors().front();

    Renderer& r = display->renderer();
    EXPECT_EQ(r.stats().rigs, 4);
    EXPECT_GT(r.stats().meshes, 400);
    EXPECT_GT(r.stats().particles, 0);
    EXPECT_GT(r.stats().shadows, 10);
    EXPECT_EQ(r.stats().textRuns, 4) << "the HUD's labels";
    const std::string path = std::string(BB_BINARY_DIR) + "/street_scene.png";
    ASSERT_TRUE(r.screenshot(path));
    const RgbaImage f = r.readFrame();
    // sky at the top centre above the roofs is the camera's clear colour, fogged buildings aside
    const glm::u8vec4 road = f.at(640, 560);
    EXPECT_LT(std::abs(road.r - road.b), 40) << "asphalt is grey";
    EXPECT_LT(road.r, 120);
    engine.removeSubsystem(&render);
    display->present();
}

}  // namespace
}  // namespace bb
