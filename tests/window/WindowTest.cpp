// The real window and GL renderer on SDL's offscreen driver (no display needed): draw, read
// the frame back and check the picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>
#include <set>

#include "DemoStreet.h"
#include "render/Display.h"
#include "log/Log.h"

namespace bb {
namespace {

class WindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        DisplayOptions options;
        options.window.vsync = false;
        display = Display::create(options).release();
    }
    static void TearDownTestSuite() {
        delete display;
        display = nullptr;
    }
    void SetUp() override { ASSERT_NE(display, nullptr) << "no window on the offscreen driver"; }

    static Renderer& renderer() { return display->renderer(); }

    // A plain frame: grey sky, light from above-front, camera at z=-10 looking at the origin.
    static FrameView plainView() {
        FrameView v;
        v.viewport = display->frameSize();
        v.camera.position = {0, 0, -10};
        v.camera.clearColor = {0.5f, 0.5f, 0.5f, 1};
        v.light.direction = {0, -0.3f, 1};
        return v;
    }

    // Where a world point lands in the picture.
    static glm::ivec2 project(const FrameView& v, glm::vec3 p) {
        const glm::vec4 clip =
            v.camera.projection(float(v.viewport.x) / float(v.viewport.y)) * v.camera.view() * glm::vec4(p, 1);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        return {int((ndc.x * 0.5f + 0.5f) * float(v.viewport.x)), int((0.5f - ndc.y * 0.5f) * float(v.viewport.y))};
    }

    static Display* display;
};
Display* WindowTest::display = nullptr;

bool near(glm::u8vec4 a, glm::u8vec4 b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Counts pixels of a region that are close to a colour.
int countNear(const RgbaImage& image, ScreenRect pixels, glm::u8vec4 color, int tolerance) {
    int n = 0;
    for (int y = int(pixels.y); y < int(pixels.y + pixels.h); ++y)
        for (int x = int(pixels.x); x < int(pixels.x + pixels.w); ++x) n += near(image.at(x, y), color, tolerance);
    return n;
}

TEST_F(WindowTest, OpensAGl33WindowOfTheAskedSize) {
    EXPECT_EQ(display->frameSize(), glm::ivec2(1280, 720));
    EXPECT_FALSE(display->window()->glRenderer().empty());
}

TEST_F(WindowTest, PrimitivesRigAndTextAppearWhereTheyWereDrawn) {
    Renderer& r = renderer();
    const FrameView view = plainView();
    r.beginFrame(view);
    // a red box in the middle, a blue sphere to its screen-right (the camera's +x, here world
    // +x), a rig to the left
    r.drawMesh(Primitive::Box, glm::scale(glm::mat4(1), glm::vec3(2)), {1, 0, 0, 1});
    r.drawMesh(Primitive::Sphere, glm::scale(glm::translate(glm::mat4(1), {4, 0, 0}), glm::vec3(1.5f)), {0, 0, 1, 1});
    r.drawRig(demoRig(), guardPose(), glm::translate(glm::mat4(1), {-4, -1, 0}), RigColors{});
    const glm::vec4 green(0.1f, 0.9f, 0.2f, 1);
    r.drawText("Brawl Belt", {40, 40}, {60, green, TextAlign::Left, true});
    r.endFrame();
    const RgbaImage frame = r.readFrame();
    ASSERT_EQ(frame.width, 1280);
    ASSERT_EQ(frame.height, 720);

    const glm::u8vec4 box = frame.at(project(view, {0, 0, -1}).x, project(view, {0, 0, -1}).y);
    EXPECT_GT(box.r, 150);
    EXPECT_LT(box.g, 60);
    EXPECT_LT(box.b, 60);
    const glm::ivec2 s = project(view, {4, 0, -0.75f});
    EXPECT_GT(s.x, 640) << "the camera's +x is screen right";
    const glm::u8vec4 sphere = frame.at(s.x, s.y);
    EXPECT_GT(sphere.b, 150);
    EXPECT_LT(sphere.r, 80);
    // the rig's shirt (default red-orange) somewhere around its chest, left of the box
    const glm::ivec2 chest = project(view, {-4, 0.45f, 0});
    EXPECT_GT(countNear(frame, {float(chest.x - 40), float(chest.y - 40), 80, 80}, {200, 55, 45, 255}, 60), 50);
    // the text: its colour appears inside its box and not below it
    const glm::vec2 size = r.measureText("Brawl Belt", 60, true);
    EXPECT_GT(countNear(frame, {40, 40, size.x, size.y}, {26, 230, 51, 255}, 30), 500);
    EXPECT_EQ(countNear(frame, {40, 40 + size.y + 10, size.x, 100}, {26, 230, 51, 255}, 30), 0);
    EXPECT_EQ(countNear(frame, {40 + size.x + 4, 40, 200, size.y}, {26, 230, 51, 255}, 30), 0);
}

TEST_F(WindowTest, FillsShowOnlyTheirShare) {
    Renderer& r = renderer();
    r.beginFrame(plainView());
    // horizontal half from the left, half from the right, and a quarter radial (top-right)
    r.drawUiImage({100, 100, 200, 40}, {SpriteId::White, {1, 0, 0, 1}, FillMethod::Horizontal, 0.5f});
    r.drawUiImage({100, 200, 200, 40}, {SpriteId::White, {1, 0, 0, 1}, FillMethod::Horizontal, 0.5f, 1});
    r.drawUiImage({400, 100, 200, 200}, {SpriteId::White, {1, 0, 0, 1}, FillMethod::Radial360, 0.25f, 2});
    r.drawUiRect({700, 100, 200, 200}, {0, 0, 1, 1}, 60);
    r.endFrame();
    const RgbaImage f = r.readFrame();
    const glm::u8vec4 red(255, 0, 0, 255), grey = f.at(5, 5);
    EXPECT_TRUE(near(f.at(150, 120), red, 10));
    EXPECT_TRUE(near(f.at(250, 120), grey, 10));
    EXPECT_TRUE(near(f.at(150, 220), grey, 10));
    EXPECT_TRUE(near(f.at(250, 220), red, 10));
    EXPECT_TRUE(near(f.at(550, 150), red, 10));   // top right
    EXPECT_TRUE(near(f.at(450, 250), grey, 10));  // bottom left
    EXPECT_TRUE(near(f.at(550, 250), grey, 10));  // bottom right
    EXPECT_TRUE(near(f.at(800, 200), {0, 0, 255, 255}, 10));
    EXPECT_TRUE(near(f.at(703, 103), grey, 10)) << "rounded corner cut";
}

TEST_F(WindowTest, RightAlignedTextEndsAtItsAnchor) {
    Renderer& r = renderer();
    r.beginFrame(plainView());
    const glm::vec4 white(1);
    r.drawText("SCORE 1234", {900, 300}, {40, white, TextAlign::Right, false});
    r.drawText("MID", {640, 500}, {40, white, TextAlign::Centre, true, 3});
    r.endFrame();
    const RgbaImage f = r.readFrame();
    const float width = r.measureText("SCORE 1234", 40).x;
    EXPECT_GT(countNear(f, {900 - width, 300, width, 40}, {255, 255, 255, 255}, 20), 200);
    EXPECT_EQ(countNear(f, {904, 290, 100, 60}, {255, 255, 255, 255}, 20), 0);
    // centred text with a black outline: white in the middle, dark around it
    const float mid = r.measureText("MID", 40, true).x;
    EXPECT_GT(countNear(f, {640 - mid / 2, 500, mid, 40}, {0, 0, 0, 255}, 30), 100);
    EXPECT_EQ(countNear(f, {640 + mid / 2 + 6, 495, 60, 50}, {255, 255, 255, 255}, 20), 0);
}

TEST_F(WindowTest, APunchingRigShowsItsGloveWhereTheArmReaches) {
    Renderer& r = renderer();
    FrameView view = plainView();
    view.camera.position = {-3.5f, 1.3f, 0.0f};  // from the fighter's right side
    view.camera.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    Pose punch = guardPose();
    punch.angles[std::size_t(Bone::UpperArmR)] = {-90, 0, 0};
    punch.angles[std::size_t(Bone::LowerArmR)] = {0, 0, 0};
    RigColors colors;
    colors.gloves = {0, 0.2f, 1, 1};
    r.beginFrame(view);
    r.drawRig(demoRig(), punch, glm::mat4(1), colors);
    r.endFrame();
    r.screenshot(std::string(BB_BINARY_DIR) + "/rig.png");
    const RgbaImage f = r.readFrame();
    const glm::vec3 fist = glm::vec3(rigBoneMatrix(demoRig(), punch, glm::mat4(1), Bone::HandR)[3]);
    const glm::ivec2 at = project(view, fist);
    EXPECT_GT(fist.z, 0.5f);
    EXPECT_GT(countNear(f, {float(at.x - 25), float(at.y - 25), 50, 50}, {0, 40, 230, 255}, 70), 100);
    // and nowhere near the hips, where a hanging arm would put it
    const glm::ivec2 hip = project(view, {-0.25f, 0.8f, 0});
    EXPECT_EQ(countNear(f, {float(hip.x - 25), float(hip.y - 25), 50, 50}, {0, 40, 230, 255}, 70), 0);
}

TEST_F(WindowTest, TheStreetDrawsAndWritesAScreenshot) {
    Renderer& r = renderer();
    log::Capture cap;
    r.beginFrame(demoStreetView(display->frameSize()));
    drawDemoStreet(r, {3, 8, true, 0.3f});
    r.endFrame();
    const std::string path = std::string(BB_BINARY_DIR) + "/street.png";
    std::filesystem::remove(path);
    ASSERT_TRUE(r.screenshot(path));
    EXPECT_GT(std::filesystem::file_size(path), 10000u);
    EXPECT_TRUE(cap.errors().empty());
    // a street is many colours, not a cleared screen
    const RgbaImage f = r.readFrame();
    std::set<int> colours;
    for (int y = 0; y < f.height; y += 8)
        for (int x = 0; x < f.width; x += 8) {
            const glm::u8vec4 c = f.at(x, y);
            colours.insert((c.r >> 4) << 8 | (c.g >> 4) << 4 | (c.b >> 4));
        }
    EXPECT_GT(colours.size(), 60u);
    EXPECT_GT(r.stats().rigs, 3);
    display->present();
}

}  // namespace
}  // namespace bb
