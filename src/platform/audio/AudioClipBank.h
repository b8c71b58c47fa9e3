#pragma once
// All synthesised clips of the game by name. Works without an audio device: tests and tools
// read the buffers directly; the audio system plays from it.
#include "audio/AudioClip.h"
#include "audio/SoundRecipe.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace bb {

class AudioClipBank {
public:
    /// What the last load cost (the start-up price of synthesis).
    struct Stats {
        int sounds = 0;
        int errors = 0;
        double audioSeconds = 0.0;     ///< total length of all clips
        double synthMilliseconds = 0.0;  ///< wall time of reading and synthesising
    };

    explicit AudioClipBank(int sampleRate = kAudioSampleRate) : sampleRate_(sampleRate) {}

    /// False: clips are made silent, at their full length, without synthesis (nothing will
    /// hear them).
    bool synthesize = true;

    /// Synthesises every sound of the book at the bank's rate (replacing clips of the same name).
    void addBook(const SoundBook& book);
    /// Reads content's sounds file and synthesises it. Each recipe error is logged (file, JSON
    /// path, problem) and that sound left out; returns false if there was any error.
    bool loadFile(const std::string& path);
    /// Adds or replaces one clip; its rate should be the bank's (it is played as it is).
    void add(AudioClip clip);

    const AudioClip* find(std::string_view name) const;
    std::vector<std::string> names() const;
    std::size_t size() const { return clips_.size(); }
    int sampleRate() const { return sampleRate_; }
    const Stats& stats() const { return stats_; }

    /// sounds.json in the content folder (Resources::root()).
    static std::string defaultPath();

private:
    int sampleRate_;
    std::map<std::string, AudioClip, std::less<>> clips_;
    Stats stats_;
};

}  // namespace bb
