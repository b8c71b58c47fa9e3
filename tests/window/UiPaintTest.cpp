// The UI toolkit's canvas drawn by the GL renderer as its painter: sprites with fills and
// rotation, and anchored text, at the right pixels.
#include <gtest/gtest.h>

#include <cstdlib>

#include "ui/Canvas.h"
#include "render/Display.h"
#include "scene/Engine.h"
#include "log/Log.h"
#include "data/SceneLoader.h"
#include "ui/UiDraw.h"

using bb::ui::Canvas;
using bb::ui::drawUi;

namespace bb {
namespace {

struct UiPaint : ::testing::Test {
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        DisplayOptions options;
        options.window.vsync = false;
        display = Display::create(options).release();
    }
    static void TearDownTestSuite() {
        delete display;
        display = nullptr;
    }
    void SetUp() override { ASSERT_NE(display, nullptr); }

    // Draws `paint` over a black frame and returns the picture.
    template <class Paint>
    static RgbaImage frame(Paint paint) {
        Renderer& r = display->renderer();
        FrameView v;
        v.viewport = display->frameSize();
        v.camera.clearColor = {0, 0, 0, 1};
        r.beginFrame(v);
        paint(r);
        r.endFrame();
        return r.readFrame();
    }
    static bool red(const RgbaImage& f, int x, int y) { return f.at(x, y).r > 200 && f.at(x, y).g < 60; }

    static Display* display;
};
Display* UiPaint::display = nullptr;

TEST_F(UiPaint, SpriteQuadsFillAndTurnAsAsked) {
    const RgbaImage f = frame([](Renderer& r) {
        const Color c{1, 0, 0, 1};
        SpriteQuad bar{{100, 100, 200, 20}, 90, c};  // a wide bar turned upright about its centre
        r.drawRect(bar);
        SpriteQuad up{{400, 100, 40, 200}, 0, c, "white", FillMethod::Vertical, 0.25f};  // from the bottom
        r.drawRect(up);
        SpriteQuad dial{{600, 100, 200, 200}, 0, c, "white", FillMethod::Radial360, 0.25f, 2, false};
        r.drawRect(dial);  // a quarter swept anticlockwise from the top: the top-left quarter
    });
    EXPECT_TRUE(red(f, 200, 30));
    EXPECT_TRUE(red(f, 200, 190));
    EXPECT_FALSE(red(f, 120, 110));
    EXPECT_TRUE(red(f, 420, 290));
    EXPECT_FALSE(red(f, 420, 200));
    EXPECT_TRUE(red(f, 650, 150));
    EXPECT_FALSE(red(f, 750, 150));
    EXPECT_FALSE(red(f, 650, 250));
}

// A round sprite leaves its rectangle's corners empty at every size a button is drawn at:
// no line of a neighbouring sprite along any edge.
TEST_F(UiPaint, ARoundSpriteShowsNothingOfItsNeighboursAtItsEdges) {
    const float sizes[] = {160, 115, 61, 37};
    const char* sprites[] = {"circle", "ring", "roundedRect", "star"};  // one row each
    auto square = [&](int column, int row) {
        float x = 40;
        for (int c = 0; c < column; ++c) x += sizes[c] + 40;
        return ui::ScreenRect{x, 40.0f + 170.0f * float(row), sizes[column], sizes[column]};
    };
    const RgbaImage f = frame([&](Renderer& r) {
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column)
                r.drawRect(SpriteQuad{square(column, row), 0, Color{1, 1, 1, 1}, sprites[row]});
    });
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            SCOPED_TRACE(std::string(sprites[row]) + " at " + std::to_string(int(sizes[column])));
            const ui::ScreenRect q = square(column, row);
            const int left = int(q.x), right = int(q.x + q.w) - 1, top = int(q.y), bottom = int(q.y + q.h) - 1;
            const int in = std::max(1, int(q.w * 0.08f));
            // the edges near the corners, where no shape reaches
            for (int y : {top, top + in, bottom - in, bottom}) {
                EXPECT_LT(f.at(left, y).r, 12) << "left edge";
                EXPECT_LT(f.at(right, y).r, 12) << "right edge";
            }
            for (int x : {left + in, right - in}) {
                EXPECT_LT(f.at(x, top).r, 12) << "top edge";
                EXPECT_LT(f.at(x, bottom).r, 12) << "bottom edge";
            }
        }
}

TEST_F(UiPaint, ACanvasDrawsItsImagesAndAnchoredTextThroughTheRenderer) {
    Engine engine;
    ui::Canvas::setScreenSize(glm::vec2(display->frameSize()));
    std::vector<std::string> errors;
    ASSERT_TRUE(SceneLoader::loadJson(engine.scene(), nlohmann::json::parse(R"({"version": 1, "objects": [
      {"name": "UI", "components": [{"type": "Canvas"}], "children": [
        {"name": "Panel", "components": [
          {"type": "RectTransform", "sizeDelta": [600, 200]},
          {"type": "Image", "sprite": "roundrect", "color": "#2040FF"}], "children": [
          {"name": "Label", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Text", "text": "READY", "fontSize": 80, "bold": true, "color": "#FFFF00"}]}]},
        {"name": "Broken", "components": [{"type": "RectTransform"}, {"type": "Image", "sprite": "nosuch"}]}
      ]}]})"), "ui.json", &errors)) << errors.front();
    engine.runFrames(1);
    log::Capture cap;
    const RgbaImage f = frame([&](Renderer& r) { ui::drawUi(engine.scene(), r); });
    display->renderer().screenshot(std::string(BB_BINARY_DIR) + "/ui.png");
    EXPECT_TRUE(cap.contains("no sprite named \"nosuch\""));
    const glm::u8vec4 panel = f.at(640 - 280, 360);
    EXPECT_GT(panel.b, 200);
    EXPECT_LT(panel.r, 60);
    // the label is centred on the panel: yellow inside the text's box, none beyond it
    Renderer& r = display->renderer();
    const glm::vec2 size = r.measureText("READY", 80, true);
    int yellowInside = 0, yellowOutside = 0;
    for (int y = 260; y < 460; ++y)
        for (int x = 340; x < 940; ++x) {
            const glm::u8vec4 c = f.at(x, y);
            if (c.r > 200 && c.g > 200 && c.b < 80) {
                const bool inside = std::abs(x - 640) < size.x / 2 + 2 && std::abs(y - 360) < size.y / 2 + 2;
                (inside ? yellowInside : yellowOutside)++;
            }
        }
    EXPECT_GT(yellowInside, 1000);
    EXPECT_EQ(yellowOutside, 0);
}

}  // namespace
}  // namespace bb
