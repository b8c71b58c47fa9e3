/*
 * Turns JSON text or a file into a book of sound recipes, gathering the errors it finds as lines
 * of text instead of stopping at the first bad sound. The loaders end in one parser, which checks
 * the version and hands the sounds to a reader. That reader works in two passes: it resolves each
 * sound, its base before itself, and then checks the tracks of sequences against the finished set.
 * A sound with errors is left out of the book while the others stay. The book is sorted by name,
 * and its lookup depends on that.
 */
#include "audio/SoundRecipe.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

#include "data/JsonReflect.h"

namespace bb {
namespace {

using nlohmann::json;

std::string inQuotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

constexpr EnumEntry kWaves[] = {{"sine", int(Wave::Sine)},
                                {"square", int(Wave::Square)},
                                {"saw", int(Wave::Saw)},
                                {"triangle", int(Wave::Triangle)},
                                {"noise", int(Wave::Noise)}};
constexpr EnumEntry kSweeps[] = {{"exp", int(Sweep::Exponential)}, {"linear", int(Sweep::Linear)}};
constexpr EnumEntry kFilters[] = {
    {"lowpass", int(FilterType::Lowpass)}, {"highpass", int(FilterType::Highpass)}, {"bandpass", int(FilterType::Bandpass)}};

/// A named enumeration member; true when it was there and read.
template <class Enum>
bool readEnum(JsonReader& r, std::string_view key, Enum& out, std::span<const EnumEntry> names) {
    // The error count before and after tells a bad value from a good one. The output changes only
    // for a good one, and a missing key leaves this false.
    bool good = false;
    r.at(key, [&] {
        int raw = static_cast<int>(out);
        const std::size_t before = r.errorCount();
        r.enumValue(raw, names);
        good = r.errorCount() == before;
        if (good) out = static_cast<Enum>(raw);
    });
    return good;
}

constexpr Range kSeconds{0.0, 60.0};
constexpr Range kGainDb{-80.0, 24.0};
constexpr Range kHertz{0.0, 20000.0};
constexpr Range kAmount{0.0, 1.0};

// Reads into a fresh filter and hands it over only when the type was read. So a filter on a sound
// made with "like" replaces the inherited one whole, and values left out fall back to the defaults
// rather than to the base's.
void readFilter(JsonReader& r, SoundFilter& filter) {
    if (!r.expectObject()) return;
    SoundFilter f;
    if (!r.has("type")) r.fail("type", "missing");
    const bool typed = readEnum(r, "type", f.type, kFilters);
    r.field("cutoff", f.cutoff, Range{10.0, 20000.0});
    r.at("cutoffEnd", [&] {
        // 0 passes the range and means no sweep, so the gap has to be caught here: 5 is refused, 0
        // and 10 are accepted.
        if (r.read(f.cutoffEnd, kHertz) && f.cutoffEnd > 0.0f && f.cutoffEnd < 10.0f)
            r.fail("a cutoff sweep must end at 10 Hz or more (0: no sweep)");
    });
    r.field("q", f.q, Range{0.1, 30.0});
    r.checkUnknownKeys();
    if (typed) filter = f;
}

void readEnvelope(JsonReader& r, Envelope& env) {
    if (!r.expectObject()) return;
    r.field("attack", env.attack, kSeconds);
    r.field("decay", env.decay, kSeconds);
    r.field("sustain", env.sustain, kAmount);
    r.field("release", env.release, kSeconds);
    r.checkUnknownKeys();
}

// Fills a layer that starts with defaults, so absent keys keep them. The checks that need both
// wave and frequency come last, when both have been read.
void readLayer(JsonReader& r, SoundLayer& layer) {
    if (!r.expectObject()) return;
    if (!r.has("wave")) r.fail("wave", "missing");
    readEnum(r, "wave", layer.wave, kWaves);
    r.field("freq", layer.freq, kHertz);
    r.field("freqEnd", layer.freqEnd, kHertz);
    r.field("sweepTime", layer.sweepTime, kSeconds);
    readEnum(r, "sweep", layer.sweep, kSweeps);
    r.field("duty", layer.duty, Range{0.01, 0.99});
    r.field("start", layer.start, kSeconds);
    r.field("duration", layer.duration, kSeconds);
    r.field("gain", layer.gainDb, kGainDb);
    r.at("envelope", [&] { readEnvelope(r, layer.envelope); });
    r.at("filter", [&] { readFilter(r, layer.filter); });
    r.field("distortion", layer.distortion, kAmount);
    // Read through a wider type because the range goes up to 4294967295, more than a signed 32-bit
    // integer holds.
    long long seed = layer.seed;
    r.field("seed", seed, Range{0.0, double(0xffffffffu)});
    layer.seed = static_cast<std::uint32_t>(seed);
    r.checkUnknownKeys();
    if (layer.wave == Wave::Noise && !r.has("freq")) layer.freq = 0.0f;  // white unless asked
    // The range of "freq" lets 0 through for the sake of noise, so the other waves need their own
    // check.
    if (layer.wave != Wave::Noise && layer.freq <= 0.0f)
        r.fail("freq", "an oscillator needs a frequency above 0 Hz");
}

// Changes only what is given, so a sound made with "like" can alter one value of an inherited
// repeat, unlike a filter.
void readRepeat(JsonReader& r, SoundRepeat& repeat) {
    if (!r.expectObject()) return;
    r.field("count", repeat.count, Range{1, 64});
    r.field("interval", repeat.interval, Range{0.0, 10.0});
    r.field("gainStep", repeat.gainStepDb, kGainDb);
    r.field("pitchStep", repeat.pitchStep, Range{-24.0, 24.0});
    r.checkUnknownKeys();
}

/// Steps of a track: "x" hit, "o" soft hit, "." rest, "-" hold, or a note name.
void readSteps(JsonReader& r, const std::string& text, float baseNote, std::vector<SequenceStep>& steps) {
    // Each symbol or note name adds one step; blanks and bars only separate. With the base at 69,
    // "A2-." gives a hit at 45 - 69 = -24 semitones, a hold and a rest. A bad symbol ends the
    // reading at once with the earlier steps still in the list, and the error fails the whole
    // sound.
    steps.clear();
    // True after a hit and through its holds, false after a rest: "x--" is accepted, "x.-" is
    // refused.
    bool sounding = false;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '|') {
            ++i;
            continue;
        }
        SequenceStep step;
        if (c == '.') {
            step.kind = SequenceStep::Kind::Rest;
            sounding = false;
            ++i;
        } else if (c == '-') {
            if (!sounding) {
                r.fail("\"-\" at character " + std::to_string(i + 1) + " holds no note");
                return;
            }
            step.kind = SequenceStep::Kind::Hold;
            ++i;
        } else if (c == 'x' || c == 'o') {
            step.kind = SequenceStep::Kind::Hit;
            step.velocity = c == 'x' ? 1.0f : 0.5f;
            sounding = true;
            ++i;
        } else if (c >= 'A' && c <= 'G') {
            // A minus right after the letter or accidental belongs to the octave, one after the
            // digits is a hold: "A-1" is one note, "A2-" a note and a hold. The whole run of
            // digits is taken, so "A12" is reported as one bad note.
            std::size_t end = i + 1;
            if (end < text.size() && (text[end] == '#' || text[end] == 'b')) ++end;
            if (end < text.size() && text[end] == '-') ++end;  // negative octave
            while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
            float note = 0.0f;
            if (!parseNoteName(std::string_view(text).substr(i, end - i), note)) {
                r.fail("bad note " + inQuotes(text.substr(i, end - i)) + " at character " + std::to_string(i + 1));
                return;
            }
            step.kind = SequenceStep::Kind::Hit;
            step.pitch = note - baseNote;
            sounding = true;
            i = end;
        } else {
            r.fail("unexpected " + inQuotes(std::string(1, c)) + " at character " + std::to_string(i + 1) +
                              " (steps are x, o, ., -, or note names like A2 or C#3)");
            return;
        }
        steps.push_back(step);
    }
    if (steps.empty()) r.fail("has no steps");
}

void readTrack(JsonReader& r, SequenceTrack& track) {
    if (!r.expectObject()) return;
    track.baseNote = 69.0f;  // A4
    // Must be read before the steps, which store their pitch relative to it.
    r.at("base", [&] {
        std::string base;
        if (r.read(base) && !parseNoteName(base, track.baseNote))
            r.fail("bad note " + inQuotes(base) + " (expected a name like A2 or C#3)");
    });
    r.require("instrument", track.instrument);
    r.field("gain", track.gainDb, kGainDb);
    r.at("steps", [&] {
        std::string text;
        if (r.read(text)) readSteps(r, text, track.baseNote, track.steps);
    });
    if (!r.has("steps")) r.fail("steps", "missing");
    r.checkUnknownKeys();
}

// Resolves the sounds of one file. A sound is in done_ once parsed, good or bad, and also in
// failed_ if it has errors; keeping the bad ones lets a track tell a broken instrument from an
// unknown one. The names on the current chain of bases are in resolving_. The JSON and the error
// list are held by reference and must outlive the reader.
class BookReader {
public:
    BookReader(const json& sounds, std::string file, std::vector<std::string>& errors)
        : sounds_(sounds), file_(std::move(file)), errors_(errors) {}

    void readAll() {
        for (auto it = sounds_.begin(); it != sounds_.end(); ++it) resolve(it.key());
        // Tracks wait for a second pass because an instrument may come later than the sequence
        // that uses it.
        for (auto& [name, recipe] : done_) {
            if (failed_.count(name)) continue;
            if (!checkTracks(recipe)) failed_.insert(name);
        }
    }

    // The map hands the recipes out in name order, which SoundBook::find() needs.
    SoundBook book() const {
        SoundBook book;
        for (const auto& [name, recipe] : done_)
            if (!failed_.count(name)) book.sounds.push_back(recipe);
        return book;
    }

private:
    std::string where(const std::string& name) const { return file_ + ": " + jsonPointer("/sounds", name); }

    /// Parses a sound (its base first); false if it or its base has errors.
    bool resolve(const std::string& name) {
        // A base shared by several sounds is parsed, and its errors reported, only once.
        if (done_.count(name)) return !failed_.count(name);
        JsonReader r(sounds_[name], where(name));
        SoundRecipe recipe;
        recipe.name = name;
        bool good = r.expectObject();
        if (good) {
            r.at("like", [&] {
                std::string base;
                if (!r.read(base)) {
                    good = false;
                } else if (!sounds_.contains(base)) {
                    r.fail("no sound named " + inQuotes(base));
                    good = false;
                } else if (resolving_.count(base) || base == name) {
                    r.fail("sounds based on each other in a circle (" + inQuotes(name) + " and " + inQuotes(base) + ")");
                    good = false;
                } else {
                    // Marked only while the base is read. If a is like b and b like a, resolving b
                    // finds a marked: b fails on the circle and a fails because of b. A sound like
                    // itself is not marked yet at the test, hence the extra comparison with its
                    // own name.
                    resolving_.insert(name);
                    const bool baseGood = resolve(base);
                    resolving_.erase(name);
                    if (!baseGood) {
                        r.fail("based on " + inQuotes(base) + ", which has errors");
                        good = false;
                    } else {
                        // Start from a full copy of the base, whose name has to be replaced again;
                        // readFields() then overrides what this sound gives.
                        recipe = done_.at(base);
                        recipe.name = name;
                    }
                }
            });
        }
        // Skipped after a bad base, or the sound would also be blamed for layers it expected to
        // inherit.
        if (good) readFields(r, recipe);
        done_[name] = recipe;
        if (!good || !r.ok()) failed_.insert(name);
        // The base has added its own errors by now, so they come before those of the sounds built
        // on it.
        errors_.insert(errors_.end(), r.errors().begin(), r.errors().end());
        return !failed_.count(name);
    }

    // Overrides a recipe that may be a copy of a base. Lists are not merged: giving layers or
    // tracks replaces the inherited list, and its entries start from defaults.
    void readFields(JsonReader& r, SoundRecipe& s) {
        r.field("gain", s.gainDb, kGainDb);
        r.field("pitch", s.pitch, Range{-48.0, 48.0});
        r.field("length", s.length, kSeconds);
        r.field("loop", s.loop);
        // Turned on only when the level could be read; without the key an inherited setting stays.
        r.at("normalize", [&] { s.normalize = r.read(s.normalizeDb, Range{-40.0, 0.0}); });
        r.field("distortion", s.distortion, kAmount);
        r.at("filter", [&] { readFilter(r, s.filter); });
        r.at("repeat", [&] { readRepeat(r, s.repeat); });
        r.at("layers", [&] {
            if (!r.expectList()) return;
            s.layers.assign(r.node().size(), SoundLayer{});
            r.elements([&](std::size_t i) { readLayer(r, s.layers[i]); });
        });
        r.field("tempo", s.tempo, Range{20.0, 300.0});
        r.field("bars", s.bars, Range{1, 64});
        r.field("beatsPerBar", s.beatsPerBar, Range{1, 16});
        r.field("stepsPerBeat", s.stepsPerBeat, Range{1, 16});
        r.at("tracks", [&] {
            if (!r.expectList()) return;
            s.tracks.assign(r.node().size(), SequenceTrack{});
            r.elements([&](std::size_t i) { readTrack(r, s.tracks[i]); });
        });
        r.checkUnknownKeys();

        // Judged after inheritance: a sound like a sequence already has its tempo and tracks, so
        // adding layers to it is an error.
        if (s.isSequence()) {
            if (!s.layers.empty()) r.fail("has both layers and a tempo (a sound is one or the other)");
            if (s.tracks.empty()) r.fail("a sequence (it has a tempo) needs at least one track");
        } else {
            if (!s.tracks.empty()) r.fail("has tracks but no tempo");
            if (s.layers.empty()) r.fail("has no layers");
        }
    }

    // Needs every sound resolved first. Goes through all tracks even after a bad one, so a single
    // load reports the problems of each.
    bool checkTracks(const SoundRecipe& s) {
        if (!s.isSequence()) return true;
        bool good = true;
        const std::string tracks = jsonPointer(jsonPointer("/sounds", s.name), "tracks");
        for (std::size_t i = 0; i < s.tracks.size(); ++i) {
            const SequenceTrack& t = s.tracks[i];
            const std::string at = file_ + ": " + jsonPointer(tracks, i);
            auto found = done_.find(t.instrument);
            if (found == done_.end()) {
                errors_.push_back(at + "/instrument: no sound named " + inQuotes(t.instrument));
                good = false;
            } else if (failed_.count(t.instrument)) {
                errors_.push_back(at + "/instrument: instrument " + inQuotes(t.instrument) + " has errors");
                good = false;
            } else if (found->second.isSequence()) {
                errors_.push_back(at + "/instrument: " + inQuotes(t.instrument) + " is a sequence, not an instrument");
                good = false;
            }
            const int total = s.totalSteps();
            const int n = static_cast<int>(t.steps.size());
            // The steps must fit the sequence a whole number of times: for a total of 32, tracks
            // of 8, 16 or 32 pass, 12 and 64 fail. The test for n above 0 also prevents a division
            // by zero.
            if (n > 0 && (n > total || total % n != 0)) {
                errors_.push_back(at + "/steps: has " + std::to_string(n) + " steps, which do not divide the " +
                                  std::to_string(total) + " steps of the sequence");
                good = false;
            }
        }
        return good;
    }

    const json& sounds_;
    std::string file_;
    std::vector<std::string>& errors_;
    std::map<std::string, SoundRecipe> done_;
    std::set<std::string> failed_;
    std::set<std::string> resolving_;
};

}  // namespace

// Binary search, so the sounds must be sorted by name. It lands on the first name not below the
// one asked for, hence the test for equality.
const SoundRecipe* SoundBook::find(std::string_view name) const {
    auto it = std::lower_bound(sounds.begin(), sounds.end(), name,
                               [](const SoundRecipe& s, std::string_view n) { return s.name < n; });
    return it != sounds.end() && it->name == name ? &*it : nullptr;
}

// The number is 12 * (octave + 1) + semitone: "C#3" is 12 * 4 + 1 = 49 and "A-1" is 9. An
// accidental may cross the octave: "Cb4" is 60 - 1 = 59, the same as "B3". The output is written
// only on success.
bool parseNoteName(std::string_view text, float& midiNote) {
    if (text.size() < 2) return false;
    // Octaves begin at C, so A and B have the highest values although they come first here.
    static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (text[0] < 'A' || text[0] > 'G') return false;
    int semitone = kSemitone[text[0] - 'A'];
    std::size_t i = 1;
    if (text[i] == '#') ++semitone, ++i;
    else if (text[i] == 'b') --semitone, ++i;
    bool negative = false;
    if (i < text.size() && text[i] == '-') negative = true, ++i;
    // Exactly one digit must be left, so octaves run from -9 to 9 and "C10" is refused.
    if (i >= text.size() || text.size() - i > 1) return false;
    if (text[i] < '0' || text[i] > '9') return false;
    const int octave = (text[i] - '0') * (negative ? -1 : 1);
    midiNote = static_cast<float>(12 * (octave + 1) + semitone);
    return true;
}

SoundBookLoad parseSoundBook(const json& root, std::string_view fileName) {
    SoundBookLoad load;
    JsonReader r(root, std::string(fileName));
    // A different version may mean anything below.
    if (r.version(kSoundRecipeVersion)) {
        const bool listed = r.at("sounds", [&] {
            if (!r.expectObject()) return;
            // The reader puts its errors straight into the result, while r keeps those of the
            // outer level until the end.
            BookReader reader(r.node(), std::string(fileName), load.errors);
            reader.readAll();
            load.book = reader.book();
        });
        if (!listed) r.fail("sounds", "missing");
        r.checkUnknownKeys();
    }
    // Inserted in front, so problems with the file as a whole come before those of single sounds.
    load.errors.insert(load.errors.begin(), r.errors().begin(), r.errors().end());
    return load;
}

SoundBookLoad parseSoundBookText(std::string_view text, std::string_view fileName) {
    std::string error;
    auto root = parseJson(text, std::string(fileName), &error);
    // Text that cannot be parsed gives no sounds and a single error.
    if (!root) {
        SoundBookLoad load;
        load.errors.push_back(error);
        return load;
    }
    return parseSoundBook(*root, fileName);
}

// The path also serves as the file name in error messages. A file that cannot be read is reported
// like bad text, as one error in the result.
SoundBookLoad loadSoundBook(const std::string& path) {
    std::string error;
    auto root = readJsonFile(path, &error);
    if (!root) {
        SoundBookLoad load;
        load.errors.push_back(error);
        return load;
    }
    return parseSoundBook(*root, path);
}

}  // namespace bb
