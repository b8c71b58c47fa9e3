// What the window reports: SDL's events as our own plain events, and resizing.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "render/Display.h"

namespace bb {
namespace {

// Pushes hand-made SDL events into SDL's queue and checks what comes out of Display::pollEvent as
// PlatformEvents. One Display serves the whole suite, so each test starts by emptying the queue
// and depends on the window having its starting size. A test pushes its input, calls drain() once
// and compares the result by index, which makes push order part of the expectation. The last test
// resizes the real window and reads a drawn frame back.
class WindowEvents : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The final 0 keeps a driver already set in the environment. This has to run before
        // Display::create.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        DisplayOptions options;
        options.window.vsync = false;
        // release() hands ownership to the raw static pointer, so TearDownTestSuite must delete
        // it.
        display = Display::create(options).release();
    }
    static void TearDownTestSuite() {
        delete display;
        display = nullptr;
    }
    void SetUp() override {
        ASSERT_NE(display, nullptr);
        PlatformEvent e;
        // Discards events left by window creation or an earlier test, which would shift the
        // indexes checked later.
        while (display->pollEvent(e)) {
        }
    }
    static std::vector<PlatformEvent> drain() {
        std::vector<PlatformEvent> out;
        PlatformEvent e;
        while (display->pollEvent(e)) out.push_back(e);
        return out;
    }
    // SDL copies the event into its queue, so a test can alter and push the same variable again.
    static void push(SDL_Event e) { SDL_PushEvent(&e); }
    static void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        push(e);
    }
    static Display* display;
};
Display* WindowEvents::display = nullptr;

TEST_F(WindowEvents, MouseAndFingersArePointersWithStableIds) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 50;
    push(e);
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.which = SDL_TOUCH_MOUSEID;  // SDL's copy of a touch: ignored
    push(e);
    finger(SDL_FINGERDOWN, 7001, 0.5f, 0.5f);
    finger(SDL_FINGERDOWN, 7002, 0.25f, 0.75f);
    finger(SDL_FINGERUP, 7001, 0.5f, 0.5f);
    finger(SDL_FINGERDOWN, 7003, 0.1f, 0.1f);  // takes the freed slot
    finger(SDL_FINGERMOTION, 7002, 0.3f, 0.75f);
    finger(SDL_FINGERUP, 9999, 0, 0);  // never went down
    const auto events = drain();
    // Eight events went in; the touch copy and the unknown finger's release yield nothing.
    ASSERT_EQ(events.size(), 6u);
    using T = PlatformEventType;
    EXPECT_EQ(events[0].type, T::PointerDown);
    EXPECT_EQ(events[0].pointerId, kMousePointer);
    EXPECT_EQ(events[0].position, glm::vec2(100, 50));
    const struct {
        T type;
        int id;
        // SDL gives finger positions as fractions of the window, so at 1280x720 the point (0.25,
        // 0.75) becomes (320, 540).
        glm::vec2 at;
    } fingers[] = {{T::PointerDown, 0, {640, 360}},
                   {T::PointerDown, 1, {320, 540}},
                   {T::PointerUp, 0, {640, 360}},
                   {T::PointerDown, 0, {128, 72}},
                   {T::PointerMove, 1, {384, 540}}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(events[i + 1].type, fingers[i].type);
        EXPECT_EQ(events[i + 1].pointerId, fingers[i].id);
        EXPECT_NEAR(events[i + 1].position.x, fingers[i].at.x, 0.5f);
        EXPECT_NEAR(events[i + 1].position.y, fingers[i].at.y, 0.5f);
    }
}

TEST_F(WindowEvents, KeysFocusAndQuitComeThroughByName) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_SPACE;
    push(e);
    e.key.repeat = 1;
    push(e);
    e.type = SDL_KEYUP;
    // The event is reused, so the repeat flag from the previous push must be cleared.
    e.key.repeat = 0;
    e.key.keysym.sym = SDLK_LEFT;
    push(e);
    SDL_Event w{};
    w.type = SDL_WINDOWEVENT;
    w.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    push(w);
    w.window.event = SDL_WINDOWEVENT_MINIMIZED;
    push(w);
    SDL_Event q{};
    q.type = SDL_QUIT;
    push(q);
    const auto events = drain();
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[0].key, "Space");
    EXPECT_FALSE(events[0].repeat);
    EXPECT_TRUE(events[1].repeat);
    EXPECT_EQ(events[2].type, PlatformEventType::KeyUp);
    EXPECT_EQ(events[2].key, "Left");
    EXPECT_EQ(events[3].type, PlatformEventType::FocusLost);
    EXPECT_EQ(events[4].type, PlatformEventType::Minimised);
    EXPECT_EQ(events[5].type, PlatformEventType::Quit);
}

TEST_F(WindowEvents, ResizingChangesTheFrameAndTheUiScale) {
    display->window()->setSize({960, 540});
    bool resized = false;
    for (const PlatformEvent& e : drain())
        if (e.type == PlatformEventType::Resized) resized = e.size == glm::ivec2(960, 540);
    EXPECT_TRUE(resized);
    ASSERT_EQ(display->frameSize(), glm::ivec2(960, 540));
    Renderer& r = display->renderer();
    FrameView v;
    v.viewport = display->frameSize();
    r.beginFrame(v);
    r.drawUiRect({0, 0, 640, 720}, {1, 0, 0, 1});  // the left half in reference pixels
    r.endFrame();
    const RgbaImage f = r.readFrame();
    EXPECT_EQ(f.width, 960);
    EXPECT_FLOAT_EQ(r.uiScale(), 0.75f);
    // The scale is 960 / 1280 = 0.75, which puts the rectangle's right edge at 640 * 0.75 = 480,
    // between the two sampled columns.
    EXPECT_EQ(f.at(470, 270).r, 255);
    EXPECT_NE(f.at(490, 270).r, 255);
    // Restores the shared window, because the finger positions expected above assume 1280x720 if
    // the tests run in another order.
    display->window()->setSize({1280, 720});
    drain();
}

}  // namespace
}  // namespace bb
