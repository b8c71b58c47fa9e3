// Cost the ad networks add to every frame: the hand-over's catch-up with the service thread
// and the drain, when nothing is due (every frame of play) and for one load answered.
#include <benchmark/benchmark.h>

#include "ads/AdNetworkService.h"
#include "scene/Engine.h"
#include "log/Log.h"
#include "scene/MainThreadDispatcher.h"
#include "ads/NimbusAds.h"
#include "data/Settings.h"
#include "ContentStart.h"

using namespace bb;

static void BM_FrameHandOverWithNothingDueInAnEmptyScene(benchmark::State& state) {
    log::setEcho(false);
    Engine engine;
    AdNetworkService service;
    MainThreadDispatcher dispatcher;
    engine.addSubsystem(&dispatcher);
    for (auto _ : state) engine.runFrames(1);
    engine.removeSubsystem(&dispatcher);
}
BENCHMARK(BM_FrameHandOverWithNothingDueInAnEmptyScene);

static void BM_LoadAnsweredThroughTheServiceThreadInAnEmptyScene(benchmark::State& state) {
    log::setEcho(false);
    Settings::load();
    Settings::set("ads.latency", 0.0f);
    Engine engine;
    AdNetworkService service;
    MainThreadDispatcher dispatcher;
    engine.addSubsystem(&dispatcher);
    auto ad = nimbus::InterstitialAd::create("bench-unit");
    for (auto _ : state) {
        ad->loadAd(nimbus::AdRequest::Builder().build());
        engine.runFrames(1);
        if (!ad->isLoaded()) state.SkipWithError("not loaded after one frame");
    }
    engine.removeSubsystem(&dispatcher);
}
BENCHMARK(BM_LoadAnsweredThroughTheServiceThreadInAnEmptyScene);

BB_BENCHMARK_MAIN();
