/*
 * Renders a layered recipe by summing its oscillators into a float buffer, which is then filtered,
 * driven, fitted to its length and normalized. A sequence renders the notes of its instruments
 * through that same path and mixes them onto a grid of steps. The public functions add the peak
 * limiter and the conversion to 16 bits. The silent variant repeats only the length arithmetic, so
 * a change to how buffers grow or are trimmed must be made in both places. No state survives a
 * call, and noise depends only on seeds.
 */
#include "audio/SoundSynth.h"

#include "audio/AudioMath.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace bb {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Sweeps and filter coefficients change this often (samples); fine enough to hear no steps.
constexpr int kControlInterval = 16;

// 32-bit FNV-1a. Unlike std::hash its result is fixed, which reproducible noise needs; another
// hash would change the sound of each noise layer that has no seed of its own.
std::uint32_t hashName(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

/// xorshift32: fast, deterministic, good enough for noise.
struct Noise {
    std::uint32_t state;
    // Xorshift never leaves the state 0, so a zero seed would give a constant -1 and is swapped
    // for a nonzero one.
    explicit Noise(std::uint32_t seed) : state(seed ? seed : 0x6d2b79f5u) {}
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) * (2.0f / 4294967295.0f) - 1.0f;
    }
};

/// Band-limiting correction at a waveform's jump (removes most aliasing of saw and square).
double polyBlep(double t, double dt) {
    // Within one sample after the jump the correction runs from -1 up to 0. A square at phase 0
    // thus gives 1 - 1 = 0, the middle of its step.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

/// Topology-preserving state-variable filter: stable while its cutoff sweeps.
struct StateVariableFilter {
    double a1 = 0, a2 = 0, a3 = 0, k = 1;
    // The filter's memory. set() leaves it alone, so the cutoff can move in mid-signal without a
    // click.
    double ic1 = 0, ic2 = 0;

    void set(double cutoff, double q, double rate) {
        // The tangent below runs to infinity at half the sample rate; at 0.45 of the rate it is
        // still only about 6.3.
        cutoff = std::clamp(cutoff, 10.0, 0.45 * rate);
        const double g = std::tan(std::numbers::pi * cutoff / rate);
        k = 1.0 / q;
        a1 = 1.0 / (1.0 + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }

    double process(double v0, FilterType type) {
        const double v3 = v0 - ic2;
        // v1 is the band-pass and v2 the low-pass output; the high-pass is what is left of the
        // input once both are taken out.
        const double v1 = a1 * ic1 + a2 * v3;
        const double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0 * v1 - ic1;
        ic2 = 2.0 * v2 - ic2;
        switch (type) {
            case FilterType::Lowpass: return v2;
            case FilterType::Highpass: return v0 - k * v1 - v2;
            case FilterType::Bandpass: return v1;
            case FilterType::None: break;
        }
        return v0;
    }
};

/// Applies a (possibly sweeping) filter over a whole buffer.
/// A loop primes the filter with its own end, so the filter's state carries over the seam.
void applyFilter(std::vector<float>& buffer, std::size_t from, std::size_t count, const SoundFilter& filter,
                 double rate, bool loop = false) {
    if (filter.type == FilterType::None || count == 0) return;
    StateVariableFilter svf;
    const double c0 = filter.cutoff;
    const double c1 = filter.cutoffEnd > 0.0f ? filter.cutoffEnd : filter.cutoff;
    // The cutoff moves by equal ratios in equal times: from 1000 to 4000 Hz it passes 2000 Hz
    // halfway. Without an end cutoff the ratio is 1, its logarithm 0, and the cutoff stays put.
    const double logRatio = std::log(c1 / c0);
    if (loop) {
        svf.set(c1, filter.q, rate);
        // At most the last half second is run through and its output dropped. This must come
        // before the main loop, which overwrites the buffer with filtered samples.
        const std::size_t warm = std::min(count, static_cast<std::size_t>(0.5 * rate));
        for (std::size_t i = count - warm; i < count; ++i) svf.process(buffer[from + i], filter.type);
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (i % kControlInterval == 0)
            svf.set(c0 * std::exp(logRatio * static_cast<double>(i) / static_cast<double>(count)), filter.q, rate);
        float& s = buffer[from + i];
        s = static_cast<float>(svf.process(s, filter.type));
    }
}

/// A rational stand-in for tanh: the same soft knee at a fraction of the cost, exactly 1 from 3 on.
float softClip(float x) {
    // At 3 the fraction below is exactly 3 * 36 / 108 = 1; further out it would grow past 1 again,
    // hence the two cut-offs.
    if (x >= 3.0f) return 1.0f;
    if (x <= -3.0f) return -1.0f;
    const float x2 = x * x;
    return x * (27.0f + x2) / (27.0f + 9.0f * x2);
}

/// Saturation of a given amount (0 clean .. 1 hard), scaled so that full scale stays full scale.
struct Drive {
    float k = 1.0f;
    float norm = 1.0f;
    bool on = false;
    // norm is computed from k, so k must stay declared before it. An amount of 0.05 gives k = 2,
    // softClip(2) = 62 / 63, and norm lifts that back to 1. Amount 0 bypasses the curve, which
    // would bend the signal even at k = 1.
    explicit Drive(float amount) : k(1.0f + 20.0f * amount), norm(1.0f / softClip(k)), on(amount > 0.0f) {}
    float operator()(float x) const { return on ? softClip(k * x) * norm : x; }
};

/// Envelope level at time t for a gate of `gate` seconds.
double envelopeAt(const Envelope& e, double t, double gate) {
    auto held = [&](double u) {
        // With no attack this test fails at once, so there is no division by zero; the decay below
        // works the same way.
        if (u < e.attack) return u / e.attack;
        const double d = u - e.attack;
        if (d < e.decay) {
            const double x = 1.0 - d / e.decay;
            return e.sustain + (1.0 - e.sustain) * x * x;
        }
        return static_cast<double>(e.sustain);
    };
    if (t < gate) return held(t);
    // The release falls from the level actually reached, so a gate that ends early does not jump:
    // an attack of 0.1 s cut at 0.05 s releases from 0.5.
    const double levelAtGate = held(gate);
    const double r = t - gate;
    if (e.release <= 0.0 || r >= e.release) return 0.0;
    const double x = 1.0 - r / e.release;
    return levelAtGate * x * x;
}

// Adds the layer to what `out` already holds and grows it as needed. A negative gateOverride keeps
// the layer's own duration.
void renderLayer(const SoundLayer& layer, std::uint32_t seed, double pitchRatio, double gateOverride, double rate,
                 float gain, std::vector<float>& out) {
    const double gate = gateOverride >= 0.0 ? gateOverride : layer.duration;
    const double total = gate + layer.envelope.release;
    const std::size_t count = static_cast<std::size_t>(std::llround(total * rate));
    const std::size_t offset = static_cast<std::size_t>(std::llround(layer.start * rate));
    if (count == 0) return;
    if (out.size() < offset + count) out.resize(offset + count, 0.0f);

    std::vector<float> voice(count, 0.0f);
    const double f0 = layer.freq * pitchRatio;
    const double f1 = layer.freqEnd > 0.0f ? layer.freqEnd * pitchRatio : f0;
    // Without a sweep time the sweep spans the gate, so a held note sweeps more slowly. The floor
    // of one sample avoids dividing by a zero gate.
    const double sweepTime = layer.sweepTime > 0.0f ? layer.sweepTime : std::max(gate, 1.0 / rate);
    // An exponential sweep cannot start from 0 Hz, so such a layer sweeps linearly whatever it
    // asks for.
    const bool linear = layer.sweep == Sweep::Linear || f0 <= 0.0;
    const double logRatio = f0 > 0.0 && f1 > 0.0 ? std::log(f1 / f0) : 0.0;
    Noise noise(seed);
    double phase = 0.0;
    double dt = 0.0;
    float held = noise.next();

    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        if (i % kControlInterval == 0) {
            const double x = std::min(t / sweepTime, 1.0);
            const double f = linear ? f0 + (f1 - f0) * x : f0 * std::exp(logRatio * x);
            // The cap at half the sample rate also means the phase wraps at most once per sample,
            // so subtracting 1 a single time below is enough.
            dt = std::min(f / rate, 0.5);
        }
        double s = 0.0;
        switch (layer.wave) {
            case Wave::Sine: s = std::sin(kTwoPi * phase); break;
            case Wave::Square: {
                s = phase < layer.duty ? 1.0 : -1.0;
                s += polyBlep(phase, dt);
                // Shifts the phase so that the falling edge lies at 0: with a duty of 0.25, phase
                // 0.25 becomes fmod(1.0, 1) = 0.
                s -= polyBlep(std::fmod(phase + 1.0 - layer.duty, 1.0), dt);
                break;
            }
            case Wave::Saw: s = 2.0 * phase - 1.0 - polyBlep(phase, dt); break;
            case Wave::Triangle: s = 1.0 - 4.0 * std::abs(phase - 0.5); break;
            case Wave::Noise:
                // At 0 Hz the phase never wraps, so a new value is drawn for each sample.
                // Otherwise the value holds until the wrap: 4800 Hz at a rate of 48000 changes it
                // every ten samples.
                if (dt <= 0.0) held = noise.next();
                s = held;
                break;
        }
        phase += dt;
        if (phase >= 1.0) {
            phase -= 1.0;
            if (layer.wave == Wave::Noise) held = noise.next();
        }
        voice[i] = static_cast<float>(s * envelopeAt(layer.envelope, t, gate));
    }
    // The envelope is already applied here, so the drive saturates less as the note fades. The
    // gain comes last and changes only the loudness, not the amount of distortion.
    applyFilter(voice, 0, count, layer.filter, rate);
    const Drive drive(layer.distortion);
    for (std::size_t i = 0; i < count; ++i) out[offset + i] += gain * drive(voice[i]);
}

// Wrapping never resizes, so `out` must already hold wrapLength samples. With a length of 100, a
// clip of 30 placed at 90 puts 10 samples at the end and 20 at the start.
void mixAt(std::vector<float>& out, const std::vector<float>& clip, std::size_t at, float gain, bool wrap,
           std::size_t wrapLength) {
    if (wrap && wrapLength > 0) {
        for (std::size_t i = 0; i < clip.size(); ++i) out[(at + i) % wrapLength] += gain * clip[i];
        return;
    }
    if (out.size() < at + clip.size()) out.resize(at + clip.size(), 0.0f);
    for (std::size_t i = 0; i < clip.size(); ++i) out[at + i] += gain * clip[i];
}

void scalePeak(std::vector<float>& buffer, float target, bool onlyDown) {
    float peak = 0.0f;
    for (float& s : buffer) {
        // A single infinite sample would make the scale 0 and silence the whole buffer.
        if (!std::isfinite(s)) s = 0.0f;
        peak = std::max(peak, std::abs(s));
    }
    if (peak <= 0.0f || (onlyDown && peak <= target)) return;
    const float scale = target / peak;
    for (float& s : buffer) s *= scale;
}

// Keeps a reference to the book, which must outlive it. render() and renderSequence() call each
// other, but only one level deep, since a sequence is not accepted as an instrument.
class Synth {
public:
    Synth(const SoundBook& book, double rate) : book_(book), rate_(rate) {}

    /// Everything of the recipe but the final limiter. `extraPitch` in semitones; a gate of
    /// 0 or more replaces the layers' own durations (a held note).
    std::vector<float> render(const SoundRecipe& s, double extraPitch, double gateOverride) {
        // A sequence ignores both extra arguments, and its own pitch, repeat and length fields are
        // not read either.
        if (s.isSequence()) return renderSequence(s);
        std::vector<float> out;
        const std::uint32_t seedBase = hashName(s.name);
        for (int r = 0; r < s.repeat.count; ++r) {
            const double ratio = std::exp2((s.pitch + extraPitch + r * s.repeat.pitchStep) / 12.0);
            const float gain = dbToGain(r * s.repeat.gainStepDb);
            std::vector<float> copy;
            for (std::size_t l = 0; l < s.layers.size(); ++l) {
                const SoundLayer& layer = s.layers[l];
                // The repeat number enters the seed so that copies do not share the same noise.
                // The pitch does not, so an instrument's notes all start from the same seeds.
                const std::uint32_t seed = layer.seed ? layer.seed + static_cast<std::uint32_t>(r)
                                                      : seedBase ^ ((static_cast<std::uint32_t>(l) + 1u) * 0x9e3779b9u) ^
                                                            (static_cast<std::uint32_t>(r) * 0x85ebca6bu);
                renderLayer(layer, seed, ratio, gateOverride, rate_, dbToGain(layer.gainDb), copy);
            }
            mixAt(out, copy, static_cast<std::size_t>(std::llround(r * s.repeat.interval * rate_)), gain, false, 0);
        }
        applyFilter(out, 0, out.size(), s.filter, rate_);
        const float gain = dbToGain(s.gainDb);
        const Drive drive(s.distortion);
        for (float& v : out) v = gain * drive(v);
        // Fitting comes before normalizing, so a peak in a trimmed tail does not hold the level
        // down, and a folded tail is counted in.
        if (s.length > 0.0f) fitLength(out, static_cast<std::size_t>(std::llround(s.length * rate_)), s.loop);
        if (s.normalize) scalePeak(out, dbToGain(s.normalizeDb), false);
        return out;
    }

private:
    std::vector<float> renderSequence(const SoundRecipe& s) {
        const double step = s.stepSeconds();
        const int total = s.totalSteps();
        // At tempo 120 with 4 steps per beat a step lasts 0.125 s, so 16 steps make 2 s.
        const std::size_t length = static_cast<std::size_t>(std::llround(total * step * rate_));
        std::vector<float> out(length, 0.0f);
        for (const SequenceTrack& track : s.tracks) {
            const SoundRecipe* instrument = book_.find(track.instrument);
            if (!instrument || instrument->isSequence() || track.steps.empty()) continue;
            const int n = static_cast<int>(track.steps.size());
            // Each pitch and held length is rendered once per track. Velocity is not part of the
            // key because it is applied while mixing.
            std::map<std::pair<float, int>, std::vector<float>> notes;  // (pitch, held steps) -> samples
            for (int i = 0; i < total; ++i) {
                const SequenceStep& hit = track.steps[i % n];
                if (hit.kind != SequenceStep::Kind::Hit) continue;
                // Counts the hit and the holds after it: "x--." gives 3. The pattern index wraps,
                // and the bound by total ends the count. A count of 1 leaves the instrument its
                // own durations.
                int held = 1;
                while (held < total && track.steps[(i + held) % n].kind == SequenceStep::Kind::Hold) ++held;
                auto key = std::make_pair(hit.pitch, held);
                auto found = notes.find(key);
                if (found == notes.end())
                    found = notes.emplace(key, render(*instrument, hit.pitch, held > 1 ? held * step : -1.0)).first;
                // Rounded from the exact time of each step, so rounding errors do not add up over
                // a long sequence.
                const std::size_t at = static_cast<std::size_t>(std::llround(i * step * rate_));
                mixAt(out, found->second, at, hit.velocity * dbToGain(track.gainDb), s.loop, length);
            }
        }
        const float gain = dbToGain(s.gainDb);
        applyFilter(out, 0, out.size(), s.filter, rate_, s.loop);
        const Drive drive(s.distortion);
        for (float& v : out) v = gain * drive(v);
        if (s.normalize) scalePeak(out, dbToGain(s.normalizeDb), false);
        return out;
    }

    /// Trims (with a short fade, so it does not click) or pads to `length`; a loop folds its
    /// tail onto its start instead.
    void fitLength(std::vector<float>& out, std::size_t length, bool loop) {
        if (out.size() > length && loop) {
            // The modulo lets a tail longer than the loop fold over more than once; the resize
            // below then cuts it off.
            for (std::size_t i = length; i < out.size(); ++i) out[i % length] += out[i];
        } else if (out.size() > length) {
            // 5 ms, or the whole sound if that is shorter. The factor reaches exactly 0 on the
            // last sample kept.
            const std::size_t fade = std::min<std::size_t>(length, static_cast<std::size_t>(0.005 * rate_));
            for (std::size_t i = 0; i < fade; ++i)
                out[length - fade + i] *= 1.0f - static_cast<float>(i + 1) / static_cast<float>(fade);
        }
        out.resize(length, 0.0f);
    }

    const SoundBook& book_;
    double rate_;
};

// The number of samples render() gives, worked out without rendering: the same rounding, the
// same growth of the buffer by each layer, repeat and trim.
std::size_t renderedLength(const SoundRecipe& s, const SoundBook& book, double rate, double gateOverride = -1.0) {
    if (s.isSequence()) {
        const double step = s.stepSeconds();
        const int total = s.totalSteps();
        std::size_t out = static_cast<std::size_t>(std::llround(total * step * rate));
        if (s.loop) return out;  // a loop folds its notes' tails onto its start
        for (const SequenceTrack& track : s.tracks) {
            const SoundRecipe* instrument = book.find(track.instrument);
            if (!instrument || instrument->isSequence() || track.steps.empty()) continue;
            const int n = static_cast<int>(track.steps.size());
            for (int i = 0; i < total; ++i) {
                if (track.steps[i % n].kind != SequenceStep::Kind::Hit) continue;
                int held = 1;
                while (held < total && track.steps[(i + held) % n].kind == SequenceStep::Kind::Hold) ++held;
                const std::size_t at = static_cast<std::size_t>(std::llround(i * step * rate));
                // A note ringing past the last bar lengthens the result, as mixAt() does when it
                // is not wrapping.
                out = std::max(out, at + renderedLength(*instrument, book, rate, held > 1 ? held * step : -1.0));
            }
        }
        return out;
    }
    std::size_t out = 0;
    for (int r = 0; r < s.repeat.count; ++r) {
        std::size_t copy = 0;
        for (const SoundLayer& layer : s.layers) {
            const double gate = gateOverride >= 0.0 ? gateOverride : layer.duration;
            const std::size_t count = static_cast<std::size_t>(std::llround((gate + layer.envelope.release) * rate));
            const std::size_t offset = static_cast<std::size_t>(std::llround(layer.start * rate));
            // A layer without samples adds nothing, not even its start offset, just as
            // renderLayer() returns before resizing.
            if (count > 0) copy = std::max(copy, offset + count);
        }
        out = std::max(out, static_cast<std::size_t>(std::llround(r * s.repeat.interval * rate)) + copy);
    }
    // A given length replaces the computed one whether it is shorter or longer, as fitLength()
    // trims or pads.
    if (s.length > 0.0f) out = static_cast<std::size_t>(std::llround(s.length * rate));
    return out;
}

}  // namespace

AudioClip silentSound(const SoundRecipe& recipe, const SoundBook& book, int sampleRate) {
    AudioClip clip;
    clip.name = recipe.name;
    // The same floor as in the functions below, so that silent and real clips agree in length and
    // rate.
    clip.sampleRate = std::max(sampleRate, 1000);
    clip.loop = recipe.loop;
    clip.samples.assign(renderedLength(recipe, book, clip.sampleRate), 0);
    return clip;
}

std::vector<float> synthesizeSamples(const SoundRecipe& recipe, const SoundBook& book, int sampleRate) {
    Synth synth(book, std::max(sampleRate, 1000));
    std::vector<float> out = synth.render(recipe, 0.0, -1.0);
    scalePeak(out, 0.98f, true);  // limiter: never clip
    return out;
}

AudioClip synthesizeSound(const SoundRecipe& recipe, const SoundBook& book, int sampleRate) {
    AudioClip clip;
    clip.name = recipe.name;
    clip.sampleRate = std::max(sampleRate, 1000);
    clip.loop = recipe.loop;
    const std::vector<float> samples = synthesizeSamples(recipe, book, clip.sampleRate);
    clip.samples.resize(samples.size());
    // Scaling by 32767 on both sides keeps the wave symmetric; -32768 is never produced.
    for (std::size_t i = 0; i < samples.size(); ++i)
        clip.samples[i] = static_cast<std::int16_t>(std::lrint(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
    return clip;
}

}  // namespace bb
