#pragma once
// A sound ready to play: mono 16-bit PCM at a fixed sample rate, synthesised from its recipe.
#include <cstdint>
#include <string>
#include <vector>

namespace bb {

inline constexpr int kAudioSampleRate = 44100;

struct AudioClip {
    std::string name;
    int sampleRate = kAudioSampleRate;
    bool loop = false;  ///< authored to loop seamlessly (music)
    std::vector<std::int16_t> samples;

    /// Length in seconds.
    double seconds() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0; }
};

}  // namespace bb
