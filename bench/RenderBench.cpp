// Frames per second of a busy street — 1 fighter, 12 enemy rigs, 30 props, the HUD — at
// 1280×720 on the software GL renderer (SDL's offscreen driver, Mesa llvmpipe), drawn
// straight and through the scene (HUD from its canvas); and the scene's gathering cost on the null renderer.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "DemoStreet.h"
#include "menus/GameStart.h"

#include "ui/Canvas.h"
#include "render/Display.h"
#include "log/Log.h"
#include "render/NullRenderer.h"
#include "render/RenderSystem.h"
#include "data/Resources.h"
#include "data/SceneLoader.h"
#include "data/SceneManager.h"
#include "ui/UiDraw.h"
#include "ContentStart.h"

namespace bb {
namespace {

// Static initialisation runs the lambda on the first call alone, so the benchmarks that draw share
// one window. A null result is kept as well: later calls return it without another try, and each
// caller has to test for it.
Display* window() {
    static std::unique_ptr<Display> display = [] {
        // The last argument 0 keeps a driver already set in the environment. This has to come
        // before the window is created, as SDL reads the variable when its video starts.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        DisplayOptions options;
        // With vsync on, presenting could wait for the display, and the figure would be its rate
        // instead of the drawing cost.
        options.window.vsync = false;
        // BB_MSAA=4 times the software renderer with multisampling
        if (const char* msaa = std::getenv("BB_MSAA")) {
            // Text that is not a number gives 0 here.
            options.window.msaa = std::atoi(msaa);
            options.window.msaaOnSoftware = true;
        }
        return Display::create(options);
    }();
    return display.get();
}

// The StreetTest scene with enemies and props added up to the busy count.
void loadBusyStreet() {
    // Needs a live Engine, since the scene is fetched from Engine::get() right after the load.
    SceneManager::loadSceneFileNow(Resources::root() + "/scenes/StreetTest.json");
    Scene& scene = Engine::get().scene();
    GameObject* enemy = scene.find("Enemy0");
    // Adds nine enemies, so the total of 12 relies on three being in the scene file. Odd numbers
    // go to positive x and even ones to negative, turned opposite ways. For i = 3, x is 2.4 + 1 *
    // 1.5 = 3.9 and z is -1.8 + 1 * 0.8 = -1.0; for i = 4, x is -5.4 and z is 0.6.
    for (int i = 3; i < 12; ++i) {
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        instantiate(*enemy, {side * (2.4f + float(i / 2) * 1.5f), 0, -1.8f + float((i * 7) % 5) * 0.8f},
                    glm::angleAxis(glm::radians(side < 0 ? 90.0f : -90.0f), glm::vec3(0, 1, 0)));
    }
    const char* kinds[] = {"StreetBarrel", "StreetCrate", "StreetBin"};
    // Adds 22 props in two staggered rows, counting on eight being there already. The first, i =
    // 8, is a StreetBin at x = -18.4, z = 5.6; the last, i = 29, stands at x = 38.3, z = 6.4.
    for (int i = 8; i < 30; ++i)
        instantiate(Prefab{kinds[i % 3]}, {-40.0f + float(i) * 2.7f, 0.15f, 5.6f + float(i % 2) * 0.8f},
                    glm::quat(1, 0, 0, 0));
}

void BM_StreetDrawnStraight(benchmark::State& state) {
    Display* display = window();
    if (!display) return state.SkipWithError("no offscreen window");
    Renderer& r = display->renderer();
    float t = 0;
    for (auto _ : state) {
        r.beginFrame(demoStreetView(display->frameSize()));
        // The time moves on by 1/60 for each iteration, whatever the clock says, so a slow machine
        // draws the same sequence of frames as a fast one.
        drawDemoStreet(r, {12, 30, true, t += 1.0f / 60.0f});
        r.endFrame();
        r.finish();
        display->present();
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["meshes"] = r.stats().meshes;
    state.counters["drawCalls"] = r.stats().drawCalls;
}
// Wall time is used because llvmpipe rasterises on worker threads, whose work the main thread's
// CPU time would miss.
BENCHMARK(BM_StreetDrawnStraight)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StreetSceneFrame(benchmark::State& state) {
    Display* display = window();
    if (!display) return state.SkipWithError("no offscreen window");
    log::setEcho(false);
    Engine engine;
    loadBusyStreet();
    // Declared after the engine and so destroyed before it, which keeps the engine reference in
    // the overlay below valid for as long as the overlay exists.
    RenderSystem render(display->renderer(), [display] { return display->frameSize(); });
    ui::Canvas::setScreenSize(glm::vec2(display->frameSize()));
    render.addOverlay([&engine](Renderer& r) { drawUi(engine.scene(), r); });
    engine.addSubsystem(&render);
    for (auto _ : state) {
        engine.runFrames(1);
        display->renderer().finish();
        display->present();
    }
    // The engine was given the address of a local that is destroyed before it, so the subsystem is
    // taken out first.
    engine.removeSubsystem(&render);
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["rigs"] = display->renderer().stats().rigs;
    state.counters["meshes"] = display->renderer().stats().meshes;
}
BENCHMARK(BM_StreetSceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StreetSceneHeadless(benchmark::State& state) {
    log::setEcho(false);
    Engine engine;
    NullRenderer renderer;
    renderer.recordMeshes = state.range(0) != 0;
    loadBusyStreet();
    RenderSystem render(renderer);
    ui::Canvas::setScreenSize({1280, 720});
    render.addOverlay([&engine](Renderer& r) { drawUi(engine.scene(), r); });
    engine.addSubsystem(&render);
    for (auto _ : state) engine.runFrames(1);
    engine.removeSubsystem(&render);
    // Without UseRealTime this rate is per second of CPU time, unlike the fps of the two
    // benchmarks that draw.
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["meshes"] = renderer.stats().meshes;
}
// 0: headless as the game runs it; 1: gathering every renderer as if drawing.
BENCHMARK(BM_StreetSceneHeadless)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bb

BB_BENCHMARK_MAIN();
