// Cost of playing the fighter's controller: one advance (transitions, events, pose sampling
// and crossfade) and the load of the content file.
#include <benchmark/benchmark.h>

#include "animation/AnimatorController.h"
#include "animation/AnimatorRuntime.h"
#include "log/Log.h"
#include "ContentStart.h"

using namespace bb;

// The runtime is built once before the loop, so its state carries from one pass to the next and
// the result averages over the moves, their crossfades and the gaps between them.
static void BM_AdvanceWhileFighting(benchmark::State& state) {
    log::setEcho(false);
    const auto controller = findAnimatorController("Humanoid");
    AnimatorRuntime a(controller);
    const char* moves[] = {"Punch1", "Punch2", "Punch3", "Kick1", "Kick2", "Kick3", "MegaCombo1", "Hit1"};
    int frame = 0;
    for (auto _ : state) {
        // Frame 0 triggers Punch1, frame 20 Punch2 and frame 140 Hit1. Frame 160 starts again with
        // Punch1.
        if (frame % 20 == 0) a.setTrigger(moves[(frame / 20) % 8]);
        // The speed climbs from 0 to 89/30, about 2.97, then drops back to 0 at frame 90.
        a.setFloat("MovementSpeed", float(frame % 90) / 30.0f);
        a.advance(1.0f / 60.0f);
        benchmark::DoNotOptimize(a.pose());
        ++frame;
    }
}
BENCHMARK(BM_AdvanceWhileFighting);

static void BM_SamplePose(benchmark::State& state) {
    const auto controller = findAnimatorController("Humanoid");
    const AnimationClip& clip = controller->clips[std::size_t(controller->findClip("MegaCombo1"))];
    double t = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(clip.sample(t));
        t += 0.013;
        // The wrap comes before the next sample, so no sample is taken past the clip's end.
        if (t > clip.duration) t = 0;
    }
}
BENCHMARK(BM_SamplePose);

static void BM_LoadHumanoid(benchmark::State& state) {
    log::setEcho(false);
    for (auto _ : state) benchmark::DoNotOptimize(loadAnimatorController("Humanoid"));
}
BENCHMARK(BM_LoadHumanoid)->Unit(benchmark::kMillisecond);

BB_BENCHMARK_MAIN();
