// The UI painted through the renderer's 2D calls: pixels to reference pixels, sprite names to
// atlas ids, fills and text alignment.
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/Renderer.h"
#include "platform/RendererPainter.h"

namespace {

// Stands in for a real renderer by storing the image and text calls that reach its hooks, so the
// tests can compare what the painter sent with reference pixels worked out by hand. The fixture
// opens a frame on a window of twice the reference size before each test. A test then draws
// through the painter and reads the stored quads or runs, which stay in call order.
class CapturingRenderer : public bb::Renderer {
public:
    struct Quad {
        bb::UiRect rect;
        bb::UiImage image;
    };
    struct Run {
        std::string text;
        glm::vec2 position;
        bb::TextStyle style;
    };
    std::vector<Quad> quads;
    std::vector<Run> runs;
    bb::Image readFrame() override { return {}; }

private:
    void onBegin(const bb::FrameView&) override {}
    void onMesh(bb::Primitive, const glm::mat4&, const glm::vec4&) override {}
    void onShadow(const glm::vec3&, float, float) override {}
    void onParticle(const bb::Particle&) override {}
    void onUiImage(const bb::UiRect& r, const bb::UiImage& i) override { quads.push_back({r, i}); }
    void onText(std::string_view t, glm::vec2 p, const bb::TextStyle& s) override {
        // The text arrives as a view, so it is copied into a string that stays valid after the
        // call returns.
        runs.push_back({std::string(t), p, s});
    }
    void onEnd() override {}
};

struct RendererPainterTest : ::testing::Test {
    CapturingRenderer renderer;
    bb::ui::RendererPainter painter{renderer};
    void SetUp() override {
        bb::FrameView view;
        view.viewport = {2560, 1440};  // two window pixels per reference pixel
        // The frame is begun before any drawing because the viewport given here sets the scale:
        // 2560 by 1440 halves every coordinate the painter is given.
        renderer.beginFrame(view);
    }
};

}  // namespace

TEST_F(RendererPainterTest, QuadsBecomeReferencePixelsWithAtlasSpritesAndFills) {
    using bb::ui::FillMethod;
    bb::ui::SpriteQuad q;
    q.rect = {100, 200, 300, 40};
    q.sprite = "heart";
    q.fill = FillMethod::Horizontal;
    // For a horizontal fill, origin 1 means filling from the right, which arrives as
    // fillFromRight. The rect keeps its full size and the amount is passed on for the renderer to
    // apply.
    q.fillOrigin = 1;
    q.fillAmount = 0.5f;
    painter.drawRect(q);
    q.fill = FillMethod::Vertical;  // from the bottom: the top part is cut away
    q.fillOrigin = 0;
    q.fillAmount = 0.25f;
    painter.drawRect(q);
    // The capture starts before the first use of the unknown name, and the quad is drawn twice to
    // show that the second draw adds no further error.
    bb::log::Capture cap;
    q.fill = FillMethod::Radial360;
    q.sprite = "sparkles";
    painter.drawRect(q);
    painter.drawRect(q);

    // An unknown sprite still yields a quad, drawn with the White sprite, so all four calls count.
    // The assert also guards the indexing below.
    ASSERT_EQ(renderer.quads.size(), 4u);
    const auto& first = renderer.quads[0];
    EXPECT_EQ(first.rect.x, 50);
    EXPECT_EQ(first.rect.y, 100);
    EXPECT_EQ(first.rect.w, 150);
    EXPECT_EQ(first.rect.h, 20);
    EXPECT_EQ(first.image.sprite, bb::SpriteId::Heart);
    EXPECT_EQ(first.image.fill, bb::FillMethod::Horizontal);
    EXPECT_TRUE(first.image.fillFromRight);
    EXPECT_EQ(first.image.fillAmount, 0.5f);
    // A vertical fill is cut by the painter itself: the rect is 20 high from y 100, a quarter of
    // that is 5, and keeping the bottom part moves the top to 100 + 15 = 115.
    EXPECT_EQ(renderer.quads[1].rect.y, 115);
    EXPECT_EQ(renderer.quads[1].rect.h, 5);
    EXPECT_EQ(renderer.quads[2].image.fill, bb::FillMethod::Radial);
    EXPECT_EQ(renderer.quads[2].image.sprite, bb::SpriteId::White);
    EXPECT_EQ(cap.errors().size(), 1u);  // the unknown name is reported once
    EXPECT_TRUE(cap.contains("no sprite named \"sparkles\""));
}

TEST_F(RendererPainterTest, TextSitsInItsRectByAlignment) {
    bb::ui::TextRun run;
    run.rect = {200, 100, 400, 200};  // reference (100, 50) to (300, 150)
    run.text = "Owned";
    run.size = 48;
    run.outlineWidth = 4;
    // Measured at 24, the reference size of the 48-pixel text, because the expected positions are
    // in reference pixels too.
    const float lineHeight = renderer.measureText("Owned", 24).y;
    struct Case {
        bb::ui::TextAnchor align;
        glm::vec2 at;
        bb::TextAlign horizontal;
    };
    // The x given is the point the text is aligned to, so it is the rect's left edge, middle or
    // right edge. The y is the top of the line, hence the half or whole line height taken off for
    // the middle and lower anchors.
    const Case cases[] = {
        {bb::ui::TextAnchor::UpperLeft, {100, 50}, bb::TextAlign::Left},
        {bb::ui::TextAnchor::MiddleCenter, {200, 100 - lineHeight / 2}, bb::TextAlign::Centre},
        {bb::ui::TextAnchor::LowerRight, {300, 150 - lineHeight}, bb::TextAlign::Right},
    };
    for (const Case& c : cases) {
        run.align = c.align;
        painter.drawText(run);
        const auto& drawn = renderer.runs.back();
        EXPECT_NEAR(drawn.position.x, c.at.x, 1e-3) << int(c.align);
        EXPECT_NEAR(drawn.position.y, c.at.y, 1e-3) << int(c.align);
        EXPECT_EQ(drawn.style.align, c.horizontal);
        EXPECT_EQ(drawn.style.size, 24);
        EXPECT_EQ(drawn.style.outline, 2);
    }
    // Measuring goes the other way: the result is scaled back up to window pixels, twice the width
    // at size 24.
    EXPECT_NEAR(painter.measureText("Owned", 48, false).x, 2 * renderer.measureText("Owned", 24).x, 1e-3);
}
