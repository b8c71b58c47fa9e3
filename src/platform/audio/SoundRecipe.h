#pragma once
// Sound recipes: how every sound of the game is built from oscillators, read from
// content/sounds.json. The file format (version 1):
//
//   { "version": 1,
//     "sounds": {
//       "<name>": {
//         "like": "<other sound>",    copy that sound, then apply the fields given here
//         "gain": dB, "pitch": semitones, "length": seconds (0: as long as it rings),
//         "loop": bool, "normalize": dB peak (omit: only scaled down if it would clip),
//         "distortion": 0..1, "filter": {...} (both on the sum of all layers),
//         "repeat": {"count": n, "interval": s, "gainStep": dB, "pitchStep": semitones},
//         "layers": [ {
//             "wave": "sine" | "square" | "saw" | "triangle" | "noise",
//             "freq": Hz, "freqEnd": Hz (0: no sweep), "sweepTime": s (0: the gate),
//             "sweep": "exp" | "linear", "duty": 0..1 (square only),
//             "start": s, "duration": s (gate: until the release begins), "gain": dB,
//             "envelope": {"attack": s, "decay": s, "sustain": 0..1, "release": s},
//             "filter": {"type": "lowpass" | "highpass" | "bandpass", "cutoff": Hz,
//                        "cutoffEnd": Hz (0: fixed), "q": resonance},
//             "distortion": 0..1, "seed": n (noise; 0: from the sound's name) } ],
//         or, for music and jingles, a step sequence instead of layers:
//         "tempo": beats per minute, "bars": n, "beatsPerBar": 4, "stepsPerBeat": 4,
//         "tracks": [ {"instrument": "<sound>", "base": "A2", "gain": dB, "steps": "..."} ]
//       } } }
//
// A track's "steps" is read one step at a time, repeated to fill the sequence: "x" a hit,
// "o" a soft hit, "." a rest, "-" holds the previous note one step longer, a note name such
// as "A1", "C#3" or "Eb2" plays the instrument at that pitch (the instrument as authored
// sounds at "base"); spaces and "|" only make it readable. A looping sequence is exactly
// bars long, and whatever rings past its end is wrapped onto its start, so it loops
// seamlessly.
#include <cstdint>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace bb {

inline constexpr int kSoundRecipeVersion = 1;

enum class Wave { Sine, Square, Saw, Triangle, Noise };
enum class Sweep { Exponential, Linear };
enum class FilterType { None, Lowpass, Highpass, Bandpass };

/// Attack-decay-sustain-release. Times in seconds; sustain is a level 0..1.
struct Envelope {
    float attack = 0.002f;
    float decay = 0.05f;
    float sustain = 1.0f;
    float release = 0.03f;
};

struct SoundFilter {
    FilterType type = FilterType::None;
    float cutoff = 1000.0f;   ///< Hz at the start
    float cutoffEnd = 0.0f;   ///< Hz at the end of the layer (0: no sweep)
    float q = 0.707f;         ///< resonance; 0.707 is flat
};

/// One oscillator with its own envelope, filter and drive.
struct SoundLayer {
    Wave wave = Wave::Sine;
    float freq = 440.0f;     ///< Hz; for noise a sample-and-hold rate (noise default 0: white)
    float freqEnd = 0.0f;    ///< Hz reached after sweepTime (0: no sweep)
    float sweepTime = 0.0f;  ///< seconds (0: the whole gate)
    Sweep sweep = Sweep::Exponential;
    float duty = 0.5f;       ///< square: share of the period spent high
    float start = 0.0f;      ///< seconds after the sound's start
    float duration = 0.1f;   ///< seconds of gate, the release follows
    float gainDb = 0.0f;
    Envelope envelope;
    SoundFilter filter;
    float distortion = 0.0f;  ///< 0 clean .. 1 hard saturation
    std::uint32_t seed = 0;   ///< noise seed (0: derived from the sound's name and layer)
};

/// The whole sound played again, e.g. a glass tinkle or a double beep.
struct SoundRepeat {
    int count = 1;
    float interval = 0.1f;    ///< seconds between copies
    float gainStepDb = 0.0f;  ///< added per copy
    float pitchStep = 0.0f;   ///< semitones added per copy
};

/// One step of a sequence track.
struct SequenceStep {
    enum class Kind { Rest, Hit, Hold };
    Kind kind = Kind::Rest;
    float pitch = 0.0f;      ///< semitones above the track's base
    float velocity = 1.0f;   ///< 0..1
};

struct SequenceTrack {
    std::string instrument;  ///< name of another (layered) sound
    float baseNote = 0.0f;   ///< MIDI note the instrument sounds at as authored
    float gainDb = 0.0f;
    std::vector<SequenceStep> steps;
};

struct SoundRecipe {
    std::string name;
    float gainDb = 0.0f;
    float pitch = 0.0f;    ///< semitones, applied to every oscillator
    float length = 0.0f;   ///< seconds (0: as long as it rings; a sequence: its bars)
    bool loop = false;
    bool normalize = false;
    float normalizeDb = -1.0f;
    float distortion = 0.0f;
    SoundFilter filter;
    SoundRepeat repeat;
    std::vector<SoundLayer> layers;

    float tempo = 0.0f;  ///< beats per minute; > 0 makes this a sequence
    int bars = 1;
    int beatsPerBar = 4;
    int stepsPerBeat = 4;
    std::vector<SequenceTrack> tracks;

    bool isSequence() const { return tempo > 0.0f; }
    int totalSteps() const { return bars * beatsPerBar * stepsPerBeat; }
    double stepSeconds() const { return 60.0 / tempo / stepsPerBeat; }
};

/// Every recipe of a sounds file, by name.
struct SoundBook {
    int version = kSoundRecipeVersion;
    std::vector<SoundRecipe> sounds;  ///< sorted by name

    const SoundRecipe* find(std::string_view name) const;
};

/// What reading a sounds file gave: the sounds that were good and one line per problem,
/// each naming the file, the JSON path and what is wrong. A bad sound is left out; the
/// others still load.
struct SoundBookLoad {
    SoundBook book;
    std::vector<std::string> errors;
    bool ok() const { return errors.empty(); }
};

SoundBookLoad parseSoundBook(const nlohmann::json& root, std::string_view fileName);
/// Parse JSON text (syntax errors are reported like the rest).
SoundBookLoad parseSoundBookText(std::string_view text, std::string_view fileName);
/// Read and parse a file (a missing or unreadable file is one error).
SoundBookLoad loadSoundBook(const std::string& path);

/// MIDI note number of a note name ("A4" = 69, "C#3", "Eb2"); false if it is not one.
bool parseNoteName(std::string_view text, float& midiNote);

}  // namespace bb
