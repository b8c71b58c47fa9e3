#include "audio/SoundRecipe.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace bb {
namespace {

using nlohmann::json;

std::string pointerPart(std::string_view key) {
    std::string out;
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

std::string child(const std::string& path, std::string_view key) { return path + "/" + pointerPart(key); }
std::string child(const std::string& path, std::size_t index) { return path + "/" + std::to_string(index); }

std::string inQuotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string formatNumber(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

/// Reads typed values and records problems as "file: path: problem".
class Reader {
public:
    Reader(std::string_view file, std::vector<std::string>& errors) : file_(file), errors_(errors) {}

    void error(const std::string& path, const std::string& problem) {
        errors_.push_back(file_ + ": " + (path.empty() ? "/" : path) + ": " + problem);
    }
    std::size_t errorCount() const { return errors_.size(); }

    bool number(const json& value, const std::string& path, float& out, double min, double max) {
        if (!value.is_number()) {
            error(path, std::string("expected a number, got ") + value.type_name());
            return false;
        }
        const double v = value.get<double>();
        if (!std::isfinite(v) || v < min || v > max) {
            error(path, formatNumber(v) + " is out of range [" + formatNumber(min) + ", " + formatNumber(max) + "]");
            return false;
        }
        out = static_cast<float>(v);
        return true;
    }

    bool integer(const json& value, const std::string& path, long long& out, long long min, long long max) {
        if (!value.is_number_integer()) {
            error(path, std::string("expected a whole number, got ") +
                            (value.is_number() ? formatNumber(value.get<double>()) : value.type_name()));
            return false;
        }
        const long long v = value.is_number_unsigned() && value.get<unsigned long long>() > 1ull << 62
                                ? max + 1
                                : value.get<long long>();
        if (v < min || v > max) {
            error(path, std::to_string(v) + " is out of range [" + std::to_string(min) + ", " + std::to_string(max) + "]");
            return false;
        }
        out = v;
        return true;
    }

    bool boolean(const json& value, const std::string& path, bool& out) {
        if (!value.is_boolean()) {
            error(path, std::string("expected true or false, got ") + value.type_name());
            return false;
        }
        out = value.get<bool>();
        return true;
    }

    bool text(const json& value, const std::string& path, std::string& out) {
        if (!value.is_string()) {
            error(path, std::string("expected a string, got ") + value.type_name());
            return false;
        }
        out = value.get<std::string>();
        return true;
    }

    bool object(const json& value, const std::string& path) {
        if (value.is_object()) return true;
        error(path, std::string("expected an object, got ") + value.type_name());
        return false;
    }

    bool array(const json& value, const std::string& path) {
        if (value.is_array()) return true;
        error(path, std::string("expected a list, got ") + value.type_name());
        return false;
    }

    /// Calls `field(key, value, path)` for each member; the callback returns false for a key
    /// it does not know.
    void fields(const json& obj, const std::string& path,
                const std::function<bool(const std::string&, const json&, const std::string&)>& field,
                std::string_view knownList) {
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            const std::string at = child(path, it.key());
            if (!field(it.key(), it.value(), at))
                error(at, "unknown field " + inQuotes(it.key()) + " (known: " + std::string(knownList) + ")");
        }
    }

private:
    std::string file_;
    std::vector<std::string>& errors_;
};

template <class Enum, std::size_t N>
bool enumValue(Reader& r, const json& value, const std::string& path, Enum& out,
               const std::pair<const char*, Enum> (&names)[N], const char* what) {
    std::string name;
    if (!r.text(value, path, name)) return false;
    std::string known;
    for (const auto& [key, e] : names) {
        if (name == key) {
            out = e;
            return true;
        }
        known += (known.empty() ? "" : ", ") + std::string(key);
    }
    r.error(path, "unknown " + std::string(what) + " " + inQuotes(name) + " (expected " + known + ")");
    return false;
}

constexpr std::pair<const char*, Wave> kWaves[] = {
    {"sine", Wave::Sine}, {"square", Wave::Square}, {"saw", Wave::Saw}, {"triangle", Wave::Triangle}, {"noise", Wave::Noise}};
constexpr std::pair<const char*, Sweep> kSweeps[] = {{"exp", Sweep::Exponential}, {"linear", Sweep::Linear}};
constexpr std::pair<const char*, FilterType> kFilters[] = {
    {"lowpass", FilterType::Lowpass}, {"highpass", FilterType::Highpass}, {"bandpass", FilterType::Bandpass}};

constexpr double kMaxSeconds = 60.0;

void readFilter(Reader& r, const json& value, const std::string& path, SoundFilter& filter) {
    if (!r.object(value, path)) return;
    SoundFilter f;
    bool typed = false;
    r.fields(value, path, [&](const std::string& key, const json& v, const std::string& at) {
        if (key == "type") typed = enumValue(r, v, at, f.type, kFilters, "filter type");
        else if (key == "cutoff") r.number(v, at, f.cutoff, 10.0, 20000.0);
        else if (key == "cutoffEnd") {
            if (r.number(v, at, f.cutoffEnd, 0.0, 20000.0) && f.cutoffEnd > 0.0f && f.cutoffEnd < 10.0f)
                r.error(at, "a cutoff sweep must end at 10 Hz or more (0: no sweep)");
        } else if (key == "q") r.number(v, at, f.q, 0.1, 30.0);
        else return false;
        return true;
    }, "type, cutoff, cutoffEnd, q");
    if (!value.contains("type")) r.error(path, "missing field \"type\"");
    if (typed) filter = f;
}

void readEnvelope(Reader& r, const json& value, const std::string& path, Envelope& env) {
    if (!r.object(value, path)) return;
    r.fields(value, path, [&](const std::string& key, const json& v, const std::string& at) {
        if (key == "attack") r.number(v, at, env.attack, 0.0, kMaxSeconds);
        else if (key == "decay") r.number(v, at, env.decay, 0.0, kMaxSeconds);
        else if (key == "sustain") r.number(v, at, env.sustain, 0.0, 1.0);
        else if (key == "release") r.number(v, at, env.release, 0.0, kMaxSeconds);
        else return false;
        return true;
    }, "attack, decay, sustain, release");
}

void readLayer(Reader& r, const json& value, const std::string& path, SoundLayer& layer) {
    if (!r.object(value, path)) return;
    r.fields(value, path, [&](const std::string& key, const json& v, const std::string& at) {
        if (key == "wave") enumValue(r, v, at, layer.wave, kWaves, "wave");
        else if (key == "freq") r.number(v, at, layer.freq, 0.0, 20000.0);
        else if (key == "freqEnd") r.number(v, at, layer.freqEnd, 0.0, 20000.0);
        else if (key == "sweepTime") r.number(v, at, layer.sweepTime, 0.0, kMaxSeconds);
        else if (key == "sweep") enumValue(r, v, at, layer.sweep, kSweeps, "sweep");
        else if (key == "duty") r.number(v, at, layer.duty, 0.01, 0.99);
        else if (key == "start") r.number(v, at, layer.start, 0.0, kMaxSeconds);
        else if (key == "duration") r.number(v, at, layer.duration, 0.0, kMaxSeconds);
        else if (key == "gain") r.number(v, at, layer.gainDb, -80.0, 24.0);
        else if (key == "envelope") readEnvelope(r, v, at, layer.envelope);
        else if (key == "filter") readFilter(r, v, at, layer.filter);
        else if (key == "distortion") r.number(v, at, layer.distortion, 0.0, 1.0);
        else if (key == "seed") {
            long long seed = 0;
            if (r.integer(v, at, seed, 0, 0xffffffffll)) layer.seed = static_cast<std::uint32_t>(seed);
        } else return false;
        return true;
    }, "wave, freq, freqEnd, sweepTime, sweep, duty, start, duration, gain, envelope, filter, distortion, seed");
    if (!value.contains("wave")) r.error(path, "missing field \"wave\"");
    if (layer.wave == Wave::Noise && !value.contains("freq")) layer.freq = 0.0f;  // white unless asked
    if (layer.wave != Wave::Noise && layer.freq <= 0.0f)
        r.error(child(path, "freq"), "an oscillator needs a frequency above 0 Hz");
}

void readRepeat(Reader& r, const json& value, const std::string& path, SoundRepeat& repeat) {
    if (!r.object(value, path)) return;
    r.fields(value, path, [&](const std::string& key, const json& v, const std::string& at) {
        if (key == "count") {
            long long count = 1;
            if (r.integer(v, at, count, 1, 64)) repeat.count = static_cast<int>(count);
        } else if (key == "interval") r.number(v, at, repeat.interval, 0.0, 10.0);
        else if (key == "gainStep") r.number(v, at, repeat.gainStepDb, -80.0, 24.0);
        else if (key == "pitchStep") r.number(v, at, repeat.pitchStep, -24.0, 24.0);
        else return false;
        return true;
    }, "count, interval, gainStep, pitchStep");
}

/// Steps of a track: "x" hit, "o" soft hit, "." rest, "-" hold, or a note name.
void readSteps(Reader& r, const std::string& text, const std::string& path, float baseNote,
               std::vector<SequenceStep>& steps) {
    steps.clear();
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
                r.error(path, "\"-\" at character " + std::to_string(i + 1) + " holds no note");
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
            std::size_t end = i + 1;
            if (end < text.size() && (text[end] == '#' || text[end] == 'b')) ++end;
            if (end < text.size() && text[end] == '-') ++end;  // negative octave
            while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
            float note = 0.0f;
            if (!parseNoteName(std::string_view(text).substr(i, end - i), note)) {
                r.error(path, "bad note " + inQuotes(text.substr(i, end - i)) + " at character " + std::to_string(i + 1));
                return;
            }
            step.kind = SequenceStep::Kind::Hit;
            step.pitch = note - baseNote;
            sounding = true;
            i = end;
        } else {
            r.error(path, "unexpected " + inQuotes(std::string(1, c)) + " at character " + std::to_string(i + 1) +
                              " (steps are x, o, ., -, or note names like A2 or C#3)");
            return;
        }
        steps.push_back(step);
    }
    if (steps.empty()) r.error(path, "has no steps");
}

void readTrack(Reader& r, const json& value, const std::string& path, SequenceTrack& track) {
    if (!r.object(value, path)) return;
    track.baseNote = 69.0f;  // A4
    if (value.contains("base")) {
        std::string base;
        if (r.text(value["base"], child(path, "base"), base) && !parseNoteName(base, track.baseNote))
            r.error(child(path, "base"), "bad note " + inQuotes(base) + " (expected a name like A2 or C#3)");
    }
    r.fields(value, path, [&](const std::string& key, const json& v, const std::string& at) {
        if (key == "instrument") r.text(v, at, track.instrument);
        else if (key == "base") {}
        else if (key == "gain") r.number(v, at, track.gainDb, -80.0, 24.0);
        else if (key == "steps") {
            std::string text;
            if (r.text(v, at, text)) readSteps(r, text, at, track.baseNote, track.steps);
        } else return false;
        return true;
    }, "instrument, base, gain, steps");
    if (!value.contains("instrument")) r.error(path, "missing field \"instrument\"");
    if (!value.contains("steps")) r.error(path, "missing field \"steps\"");
}

class BookReader {
public:
    BookReader(Reader& r, const json& sounds, const std::string& path) : r_(r), sounds_(sounds), path_(path) {}

    void readAll() {
        for (auto it = sounds_.begin(); it != sounds_.end(); ++it) resolve(it.key());
        for (auto& [name, recipe] : done_) {
            if (failed_.count(name)) continue;
            if (!checkTracks(recipe)) failed_.insert(name);
        }
    }

    SoundBook book() const {
        SoundBook book;
        for (const auto& [name, recipe] : done_)
            if (!failed_.count(name)) book.sounds.push_back(recipe);
        return book;
    }

private:
    /// Parses a sound (its base first); false if it or its base has errors.
    bool resolve(const std::string& name) {
        if (done_.count(name)) return !failed_.count(name);
        const std::string path = child(path_, name);
        const json& value = sounds_[name];
        SoundRecipe recipe;
        recipe.name = name;
        const std::size_t errorsBefore = r_.errorCount();
        bool good = r_.object(value, path);
        if (good && value.contains("like")) {
            std::string base;
            const std::string at = child(path, "like");
            if (!r_.text(value["like"], at, base)) {
                good = false;
            } else if (!sounds_.contains(base)) {
                r_.error(at, "no sound named " + inQuotes(base));
                good = false;
            } else if (resolving_.count(base) || base == name) {
                r_.error(at, "sounds based on each other in a circle (" + inQuotes(name) + " and " + inQuotes(base) + ")");
                good = false;
            } else {
                resolving_.insert(name);
                const bool baseGood = resolve(base);
                resolving_.erase(name);
                if (!baseGood) {
                    r_.error(at, "based on " + inQuotes(base) + ", which has errors");
                    good = false;
                } else {
                    recipe = done_.at(base);
                    recipe.name = name;
                }
            }
        }
        if (good) readFields(value, path, recipe);
        done_[name] = recipe;
        if (!good || r_.errorCount() != errorsBefore) failed_.insert(name);
        return !failed_.count(name);
    }

    void readFields(const json& value, const std::string& path, SoundRecipe& s) {
        r_.fields(value, path, [&](const std::string& key, const json& v, const std::string& at) {
            if (key == "like") {}
            else if (key == "gain") r_.number(v, at, s.gainDb, -80.0, 24.0);
            else if (key == "pitch") r_.number(v, at, s.pitch, -48.0, 48.0);
            else if (key == "length") r_.number(v, at, s.length, 0.0, kMaxSeconds);
            else if (key == "loop") r_.boolean(v, at, s.loop);
            else if (key == "normalize") s.normalize = r_.number(v, at, s.normalizeDb, -40.0, 0.0);
            else if (key == "distortion") r_.number(v, at, s.distortion, 0.0, 1.0);
            else if (key == "filter") readFilter(r_, v, at, s.filter);
            else if (key == "repeat") readRepeat(r_, v, at, s.repeat);
            else if (key == "layers") {
                if (!r_.array(v, at)) return true;
                s.layers.assign(v.size(), SoundLayer{});
                for (std::size_t i = 0; i < v.size(); ++i) readLayer(r_, v[i], child(at, i), s.layers[i]);
            } else if (key == "tempo") r_.number(v, at, s.tempo, 20.0, 300.0);
            else if (key == "bars") readInt(v, at, s.bars, 1, 64);
            else if (key == "beatsPerBar") readInt(v, at, s.beatsPerBar, 1, 16);
            else if (key == "stepsPerBeat") readInt(v, at, s.stepsPerBeat, 1, 16);
            else if (key == "tracks") {
                if (!r_.array(v, at)) return true;
                s.tracks.assign(v.size(), SequenceTrack{});
                for (std::size_t i = 0; i < v.size(); ++i) readTrack(r_, v[i], child(at, i), s.tracks[i]);
            } else return false;
            return true;
        }, "like, gain, pitch, length, loop, normalize, distortion, filter, repeat, layers, tempo, bars, "
           "beatsPerBar, stepsPerBeat, tracks");

        if (s.isSequence()) {
            if (!s.layers.empty()) r_.error(path, "has both layers and a tempo (a sound is one or the other)");
            if (s.tracks.empty()) r_.error(path, "a sequence (it has a tempo) needs at least one track");
        } else {
            if (!s.tracks.empty()) r_.error(path, "has tracks but no tempo");
            if (s.layers.empty()) r_.error(path, "has no layers");
        }
    }

    void readInt(const json& v, const std::string& at, int& out, int min, int max) {
        long long value = 0;
        if (r_.integer(v, at, value, min, max)) out = static_cast<int>(value);
    }

    bool checkTracks(const SoundRecipe& s) {
        if (!s.isSequence()) return true;
        bool good = true;
        const std::string path = child(child(path_, s.name), "tracks");
        for (std::size_t i = 0; i < s.tracks.size(); ++i) {
            const SequenceTrack& t = s.tracks[i];
            const std::string at = child(path, i);
            auto found = done_.find(t.instrument);
            if (found == done_.end()) {
                r_.error(child(at, "instrument"), "no sound named " + inQuotes(t.instrument));
                good = false;
            } else if (failed_.count(t.instrument)) {
                r_.error(child(at, "instrument"), "instrument " + inQuotes(t.instrument) + " has errors");
                good = false;
            } else if (found->second.isSequence()) {
                r_.error(child(at, "instrument"), inQuotes(t.instrument) + " is a sequence, not an instrument");
                good = false;
            }
            const int total = s.totalSteps();
            const int n = static_cast<int>(t.steps.size());
            if (n > 0 && (n > total || total % n != 0)) {
                r_.error(child(at, "steps"), "has " + std::to_string(n) + " steps, which do not divide the " +
                                                 std::to_string(total) + " steps of the sequence");
                good = false;
            }
        }
        return good;
    }

    Reader& r_;
    const json& sounds_;
    std::string path_;
    std::map<std::string, SoundRecipe> done_;
    std::set<std::string> failed_;
    std::set<std::string> resolving_;
};

}  // namespace

const SoundRecipe* SoundBook::find(std::string_view name) const {
    auto it = std::lower_bound(sounds.begin(), sounds.end(), name,
                               [](const SoundRecipe& s, std::string_view n) { return s.name < n; });
    return it != sounds.end() && it->name == name ? &*it : nullptr;
}

bool parseNoteName(std::string_view text, float& midiNote) {
    if (text.size() < 2) return false;
    static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (text[0] < 'A' || text[0] > 'G') return false;
    int semitone = kSemitone[text[0] - 'A'];
    std::size_t i = 1;
    if (text[i] == '#') ++semitone, ++i;
    else if (text[i] == 'b') --semitone, ++i;
    bool negative = false;
    if (i < text.size() && text[i] == '-') negative = true, ++i;
    if (i >= text.size() || text.size() - i > 1) return false;
    if (text[i] < '0' || text[i] > '9') return false;
    const int octave = (text[i] - '0') * (negative ? -1 : 1);
    midiNote = static_cast<float>(12 * (octave + 1) + semitone);
    return true;
}

SoundBookLoad parseSoundBook(const json& root, std::string_view fileName) {
    SoundBookLoad load;
    Reader r(fileName, load.errors);
    if (!r.object(root, "")) return load;
    if (!root.contains("version")) {
        r.error("/version", "missing (this game reads version " + std::to_string(kSoundRecipeVersion) + ")");
    } else {
        long long version = 0;
        if (r.integer(root["version"], "/version", version, 0, 1 << 20) && version != kSoundRecipeVersion)
            r.error("/version", "version " + std::to_string(version) + " is not supported (this game reads version " +
                                    std::to_string(kSoundRecipeVersion) + ")");
    }
    if (!load.errors.empty()) return load;  // a different version may mean anything below
    for (auto it = root.begin(); it != root.end(); ++it)
        if (it.key() != "version" && it.key() != "sounds")
            r.error(child("", it.key()), "unknown field " + inQuotes(it.key()) + " (known: version, sounds)");
    if (!root.contains("sounds")) {
        r.error("/sounds", "missing");
        return load;
    }
    if (!r.object(root["sounds"], "/sounds")) return load;
    BookReader reader(r, root["sounds"], "/sounds");
    reader.readAll();
    load.book = reader.book();
    return load;
}

SoundBookLoad parseSoundBookText(std::string_view text, std::string_view fileName) {
    json root;
    try {
        root = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        const std::string what = e.what();
        const auto at = what.find("parse error");
        SoundBookLoad load;
        load.errors.push_back(std::string(fileName) + ": /: not valid JSON: " +
                              (at == std::string::npos ? what : what.substr(at)));
        return load;
    }
    return parseSoundBook(root, fileName);
}

SoundBookLoad loadSoundBook(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        SoundBookLoad load;
        load.errors.push_back(path + ": cannot be read");
        return load;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parseSoundBookText(text.str(), path);
}

}  // namespace bb
