#pragma once
// Turns a sound recipe into PCM. Deterministic: the same recipe and rate give the same
// samples on every run (noise comes from seeds, not from the clock).
#include "audio/AudioClip.h"
#include "audio/SoundRecipe.h"

#include <vector>

namespace bb {

/// Renders `recipe` at `sampleRate`. Sequences look their instruments up in `book` (a
/// missing instrument track is silent; the recipe loader reports it first). The result
/// peaks at most just under full scale: never clips.
AudioClip synthesizeSound(const SoundRecipe& recipe, const SoundBook& book, int sampleRate = kAudioSampleRate);
/// The clip synthesizeSound would make, as long, but silent and made without synthesis: for a
/// run where nothing is heard (headless), whose sounds still last as long as they would.
AudioClip silentSound(const SoundRecipe& recipe, const SoundBook& book, int sampleRate = kAudioSampleRate);

/// The same as float samples in [-1, 1], before conversion to 16 bits.
std::vector<float> synthesizeSamples(const SoundRecipe& recipe, const SoundBook& book, int sampleRate);

}  // namespace bb
