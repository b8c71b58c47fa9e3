// Start-up cost of the game's sounds: reading the recipes and synthesising every clip.
#include "audio/AudioClipBank.h"
#include "log/Log.h"
#include "audio/SoundRecipe.h"
#include "audio/SoundSynth.h"

#include <benchmark/benchmark.h>
#include "ContentStart.h"

namespace {

// The book is read on the first call and kept until the program ends, so recipe pointers taken
// from it stay valid. Both callers ask for it outside their timed loops, which keeps this read out
// of their results.
const bb::SoundBook& gameBook() {
    static const bb::SoundBook book = bb::loadSoundBook(bb::AudioClipBank::defaultPath()).book;
    return book;
}

void BM_ReadRecipes(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(bb::loadSoundBook(bb::AudioClipBank::defaultPath()));
}
BENCHMARK(BM_ReadRecipes)->Unit(benchmark::kMillisecond);

/// Everything the game does at start: read and synthesise all sounds.
void BM_LoadAllSounds(benchmark::State& state) {
    bb::log::setEcho(false);
    double audioSeconds = 0.0;
    for (auto _ : state) {
        // A new bank on each pass makes every load start from nothing. Its destruction at the end
        // of the body is timed as well.
        bb::AudioClipBank bank;
        bank.loadFile(bb::AudioClipBank::defaultPath());
        // Assigned, not added up, so the counter shows the audio length of one load however many
        // passes run.
        audioSeconds = bank.stats().audioSeconds;
        benchmark::DoNotOptimize(bank);
    }
    bb::log::setEcho(true);
    state.counters["sounds"] = static_cast<double>(gameBook().sounds.size());
    state.counters["audio_s"] = audioSeconds;
}
BENCHMARK(BM_LoadAllSounds)->Unit(benchmark::kMillisecond);

void BM_Synthesize(benchmark::State& state, const char* name) {
    const bb::SoundRecipe* recipe = gameBook().find(name);
    // A name missing from the recipes is reported as an error for this benchmark alone, and the
    // others still run.
    if (!recipe) {
        state.SkipWithError("no such sound");
        return;
    }
    double seconds = 0.0;
    for (auto _ : state) {
        const bb::AudioClip clip = bb::synthesizeSound(*recipe, gameBook());
        seconds = clip.seconds();
        benchmark::DoNotOptimize(clip.samples.data());
    }
    state.counters["audio_s"] = seconds;
}
BENCHMARK_CAPTURE(BM_Synthesize, Music, "Music")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Synthesize, PunchHit1, "PunchHit1")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Synthesize, Explosion, "Explosion")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Synthesize, Winsound, "Winsound")->Unit(benchmark::kMicrosecond);

}  // namespace

BB_BENCHMARK_MAIN();
