/*
 * Turns sound recipes into clips held by name. loadFile reads a book, has addBook make its clips
 * on a few threads or as silence, then gathers statistics from the stored result. The map is
 * touched only by the calling thread, after the helpers have finished.
 */
#include "audio/AudioClipBank.h"

#include "log/Log.h"
#include "data/Resources.h"
#include "audio/SoundSynth.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace bb {

namespace {
constexpr unsigned kSynthThreads = 4;
}  // namespace

void AudioClipBank::addBook(const SoundBook& book) {
    if (!synthesize) {
        for (const SoundRecipe& recipe : book.sounds) add(silentSound(recipe, book, sampleRate_));
        return;
    }
    // Sounds are independent: a few threads share them out (each clip is the same whichever
    // thread makes it), which keeps start-up short on a machine with cores to spare.
    std::vector<AudioClip> made(book.sounds.size());
    // Sequences (the music) take longest: start them first so no thread is left with one at the end.
    std::vector<std::size_t> order(made.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_partition(order.begin(), order.end(), [&](std::size_t i) { return book.sounds[i].isSequence(); });
    std::atomic<std::size_t> next{0};
    // The atomic counter hands each index to one thread, so the threads write to different
    // elements of made and need no lock.
    auto work = [&] {
        for (std::size_t n = next++; n < order.size(); n = next++)
            made[order[n]] = synthesizeSound(book.sounds[order[n]], book, sampleRate_);
    };
    // hardware_concurrency may return 0 when the count is unknown; the result stays between 1 and
    // 4.
    const unsigned threads = std::min<unsigned>(kSynthThreads, std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::thread> helpers;
    // The calling thread works too, so two sounds need only one helper and an empty book none.
    for (unsigned t = 1; t < threads && t < made.size(); ++t) helpers.emplace_back(work);
    work();
    for (std::thread& t : helpers) t.join();
    // Added in book order after the joins, so of two sounds with the same name the later one wins.
    for (AudioClip& clip : made) add(std::move(clip));
}

bool AudioClipBank::loadFile(const std::string& path) {
    const auto started = std::chrono::steady_clock::now();
    const SoundBookLoad load = loadSoundBook(path);
    for (const std::string& problem : load.errors) log::error("sound recipe: ", problem);
    addBook(load.book);
    const auto elapsed = std::chrono::steady_clock::now() - started;

    stats_ = Stats{};
    stats_.sounds = static_cast<int>(load.book.sounds.size());
    stats_.errors = static_cast<int>(load.errors.size());
    for (const SoundRecipe& recipe : load.book.sounds)
        if (const AudioClip* clip = find(recipe.name)) stats_.audioSeconds += clip->seconds();
    stats_.synthMilliseconds = std::chrono::duration<double, std::milli>(elapsed).count();
    // The cast cuts the length to one decimal: 12.37 s is logged as 12.3.
    log::info(synthesize ? "audio: synthesised " : "audio: silent (not synthesised) ", stats_.sounds, " sounds (", static_cast<int>(stats_.audioSeconds * 10) / 10.0,
              " s of audio) in ", static_cast<int>(stats_.synthMilliseconds), " ms");
    return load.ok();
}

void AudioClipBank::add(AudioClip clip) {
    // The key needs its own copy, because the clip moves into the map with its name.
    std::string name = clip.name;
    clips_.insert_or_assign(std::move(name), std::move(clip));
}

// Map nodes do not move, so the pointer survives adding other clips. Adding the same name again
// overwrites the clip it points to, sample buffer included.
const AudioClip* AudioClipBank::find(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : &it->second;
}

std::vector<std::string> AudioClipBank::names() const {
    std::vector<std::string> out;
    out.reserve(clips_.size());
    for (const auto& [name, clip] : clips_) out.push_back(name);
    return out;
}

std::string AudioClipBank::defaultPath() { return Resources::root() + "/sounds.json"; }

}  // namespace bb
