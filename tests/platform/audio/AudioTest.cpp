// Audio: sound recipes and their errors, synthesis, mixer levels, placement, and playing
// with the dummy driver and with no device at all.
#include "audio/AudioClipBank.h"
#include "audio/AudioMath.h"
#include "audio/AudioSystem.h"
#include "log/Log.h"
#include "audio/SoundRecipe.h"
#include "audio/SoundSynth.h"

#include <gtest/gtest.h>

#include "TestDir.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

namespace bb {
namespace {

using nlohmann::json;

// Follows a sound from JSON text to a playing voice. Text is parsed into a book of recipes plus a
// list of errors, recipes are synthesized into samples, a bank keeps the resulting clips by name,
// and the audio system plays clips through voices. The early tests use small books written in
// place, while the GameSounds tests share one load of the game's own book. Two helpers hold the
// playback checks that must come out the same on the dummy driver and with a failed device, and
// the second needs the clips the first one adds.
SoundBookLoad parse(const std::string& text) { return parseSoundBookText(text, "sounds.json"); }

// Puts one message on each line, both for failure output and so that a test can search all errors
// at once.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

// beepHigh takes its layers and gain from beep, and tune plays beep and drum as instruments, so
// one book covers inheritance and sequences. The bars and spaces in steps are separators and take
// no time.
const char* kSmallBook = R"({"version": 1, "sounds": {
  "beep": {"gain": -3, "layers": [{"wave": "square", "freq": 880, "duration": 0.1,
            "envelope": {"attack": 0.01, "decay": 0.02, "sustain": 0.5, "release": 0.05}}]},
  "beepHigh": {"like": "beep", "pitch": 12},
  "drum": {"layers": [{"wave": "noise", "duration": 0.05, "filter": {"type": "lowpass", "cutoff": 800}}]},
  "tune": {"tempo": 120, "bars": 1, "loop": true,
           "tracks": [{"instrument": "beep", "base": "A5", "steps": "A5 - . . | C6 . . . | x . o . | . . . ."},
                      {"instrument": "drum", "steps": "x..."}]}
}})";

TEST(SoundRecipe, ReadsLayersInheritanceAndSequences) {
    const SoundBookLoad load = parse(kSmallBook);
    ASSERT_TRUE(load.ok()) << joined(load.errors);
    ASSERT_EQ(load.book.sounds.size(), 4u);

    const SoundRecipe* high = load.book.find("beepHigh");
    ASSERT_NE(high, nullptr);
    EXPECT_FLOAT_EQ(high->pitch, 12.0f);
    EXPECT_FLOAT_EQ(high->gainDb, -3.0f) << "inherited from beep";
    ASSERT_EQ(high->layers.size(), 1u);
    EXPECT_EQ(high->layers[0].wave, Wave::Square);
    EXPECT_FLOAT_EQ(high->layers[0].envelope.sustain, 0.5f);

    const SoundRecipe* tune = load.book.find("tune");
    ASSERT_NE(tune, nullptr);
    EXPECT_TRUE(tune->isSequence());
    // One bar has 16 steps; the first track spells them out as four groups of four.
    EXPECT_EQ(tune->totalSteps(), 16);
    const auto& steps = tune->tracks[0].steps;
    ASSERT_EQ(steps.size(), 16u);
    using K = SequenceStep::Kind;
    EXPECT_EQ(steps[0].kind, K::Hit);
    // Pitches are offsets from the track's base note: A5 against a base of A5 gives 0.
    EXPECT_FLOAT_EQ(steps[0].pitch, 0.0f);
    EXPECT_EQ(steps[1].kind, K::Hold);
    EXPECT_EQ(steps[2].kind, K::Rest);
    EXPECT_FLOAT_EQ(steps[4].pitch, 3.0f) << "C6 is three semitones above A5";
    // An x plays at full velocity and an o at half.
    EXPECT_FLOAT_EQ(steps[8].velocity, 1.0f);
    EXPECT_FLOAT_EQ(steps[10].velocity, 0.5f);
    // The shorter track keeps its four steps as written. Its step count has to divide the 16 steps
    // of the sequence.
    EXPECT_EQ(tune->tracks[1].steps.size(), 4u);
}

TEST(SoundRecipe, NoteNames) {
    // The numbers follow the MIDI scale, 12 per octave with C4 at 60: C#3 is 48 + 1, Eb2 is 36 +
    // 3, and octave -1 starts at 0.
    const std::pair<const char*, float> good[] = {{"A4", 69}, {"C4", 60}, {"C#3", 49}, {"Eb2", 39}, {"B0", 23}, {"C-1", 0}};
    for (const auto& [name, note] : good) {
        // Starts at a value no case expects, so a parser that returned true without writing n
        // would be caught. Starting at 0 would hide that for C-1.
        float n = -1.0f;
        EXPECT_TRUE(parseNoteName(name, n)) << name;
        EXPECT_FLOAT_EQ(n, note) << name;
    }
    for (const char* bad : {"", "A", "H2", "a4", "A10", "C##3", "x"}) {
        float n = 0.0f;
        EXPECT_FALSE(parseNoteName(bad, n)) << bad;
    }
}

TEST(SoundRecipe, ErrorsNameFilePathAndProblem) {
    struct Case {
        const char* text;
        const char* expected;  // "sounds.json: <path>: <problem>" (a part of it)
    };
    // Paths lead down to the field at fault, including the index of the layer or track. Character
    // positions count from 1 and include spaces: in "x . H2 ." the H is character 5.
    const Case cases[] = {
        {R"({"sounds": {}})", "sounds.json: /version: missing"},
        {R"({"version": 2, "sounds": {}})", "sounds.json: /version: unsupported version 2 (expected 1)"},
        {R"({"version": 1})", "sounds.json: /sounds: missing"},
        {R"({"version": 1, "sounds": [], "extra": 1})", "sounds.json: /extra: unknown field \"extra\""},
        {R"({"version": 1, "sounds": {"a": {"layers": [{"wave": "sinus"}]}}})",
         "sounds.json: /sounds/a/layers/0/wave: expected one of sine, square, saw, triangle, noise, got \"sinus\""},
        {R"({"version": 1, "sounds": {"a": {"layers": [{"wave": "sine", "frq": 3}]}}})",
         "sounds.json: /sounds/a/layers/0/frq: unknown field \"frq\""},
        {R"({"version": 1, "sounds": {"a": {"layers": [{"wave": "sine", "freq": "high"}]}}})",
         "sounds.json: /sounds/a/layers/0/freq: expected a number, got \"high\""},
        {R"({"version": 1, "sounds": {"a": {"layers": [{"wave": "saw", "envelope": {"sustain": 2}}]}}})",
         "sounds.json: /sounds/a/layers/0/envelope/sustain: 2 is out of range [0, 1]"},
        {R"({"version": 1, "sounds": {"a": {"layers": [{"wave": "saw", "freq": 0}]}}})",
         "sounds.json: /sounds/a/layers/0/freq: an oscillator needs a frequency above 0 Hz"},
        {R"({"version": 1, "sounds": {"a": {"layers": [{"freq": 100}]}}})",
         "sounds.json: /sounds/a/layers/0/wave: missing"},
        {R"({"version": 1, "sounds": {"a": {"layers": [{"wave": "sine", "filter": {"type": "notch"}}]}}})",
         "sounds.json: /sounds/a/layers/0/filter/type: expected one of lowpass, highpass, bandpass, got \"notch\""},
        {R"({"version": 1, "sounds": {"a": {"repeat": {"count": 1.5}, "layers": [{"wave": "sine"}]}}})",
         "sounds.json: /sounds/a/repeat/count: expected a whole number, got 1.5"},
        {R"({"version": 1, "sounds": {"a": {"gain": -3}}})", "sounds.json: /sounds/a: has no layers"},
        {R"({"version": 1, "sounds": {"a": {"like": "b"}}})", "sounds.json: /sounds/a/like: no sound named \"b\""},
        {R"({"version": 1, "sounds": {"a": {"like": "b"}, "b": {"like": "a"}}})",
         "sounds.json: /sounds/b/like: sounds based on each other in a circle"},
        {R"({"version": 1, "sounds": {"s": {"tempo": 100, "tracks": [{"instrument": "nope", "steps": "x"}]}}})",
         "sounds.json: /sounds/s/tracks/0/instrument: no sound named \"nope\""},
        {R"({"version": 1, "sounds": {"d": {"layers": [{"wave": "noise"}]},
             "s": {"tempo": 100, "tracks": [{"instrument": "d", "steps": "x.."}]}}})",
         "sounds.json: /sounds/s/tracks/0/steps: has 3 steps, which do not divide the 16 steps of the sequence"},
        {R"({"version": 1, "sounds": {"d": {"layers": [{"wave": "noise"}]},
             "s": {"tempo": 100, "tracks": [{"instrument": "d", "steps": "x . H2 ."}]}}})",
         "sounds.json: /sounds/s/tracks/0/steps: unexpected \"H\" at character 5"},
        {R"({"version": 1, "sounds": {"d": {"layers": [{"wave": "noise"}]},
             "s": {"tempo": 100, "tracks": [{"instrument": "d", "steps": "- x . ."}]}}})",
         "sounds.json: /sounds/s/tracks/0/steps: \"-\" at character 1 holds no note"},
        {R"({"version": 1, "sounds": {"d": {"layers": [{"wave": "noise"}]}, "t": {"like": "d", "tempo": 90}}})",
         "sounds.json: /sounds/t: has both layers and a tempo"},
        {R"({"version": 1, "sounds": {"a": {"layers": [{"wave": "sine"}]},)", "sounds.json: /: not valid JSON: parse error"},
    };
    for (const Case& c : cases) {
        const SoundBookLoad load = parse(c.text);
        EXPECT_FALSE(load.ok()) << c.text;
        // Searching the joined messages lets a text produce further errors without failing its
        // case.
        EXPECT_NE(joined(load.errors).find(c.expected), std::string::npos)
            << "expected: " << c.expected << "\n got: " << joined(load.errors);
    }
}

TEST(SoundRecipe, ABadSoundLeavesTheOthersAndItsDependentsOut) {
    const SoundBookLoad load = parse(R"({"version": 1, "sounds": {
        "good": {"layers": [{"wave": "sine"}]},
        "bad": {"layers": [{"wave": "sine", "gain": 99}]},
        "child": {"like": "bad"},
        "tune": {"tempo": 100, "tracks": [{"instrument": "bad", "steps": "x"}]}}})");
    // One mistake gives three errors: the gain of 99 itself, the child based on that sound, and
    // the tune that plays it.
    EXPECT_EQ(load.errors.size(), 3u) << joined(load.errors);
    ASSERT_EQ(load.book.sounds.size(), 1u);
    EXPECT_EQ(load.book.sounds[0].name, "good");
    EXPECT_NE(joined(load.errors).find("/sounds/child/like: based on \"bad\", which has errors"), std::string::npos);
    EXPECT_NE(joined(load.errors).find("/sounds/tune/tracks/0/instrument: instrument \"bad\" has errors"),
              std::string::npos);
}

TEST(SoundRecipe, TheBankLogsEachErrorAndKeepsTheGoodSounds) {
    log::Capture cap;
    AudioClipBank bank;
    // An unreadable file adds no sounds, and the log names its path.
    EXPECT_FALSE(bank.loadFile("/nonexistent/sounds.json"));
    EXPECT_EQ(bank.size(), 0u);
    EXPECT_TRUE(cap.contains("/nonexistent/sounds.json: cannot be read"));

    const std::string path = (bb::test::testDir("sounds") / "test.json").string();
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // bank reads it.
    std::ofstream(path) << R"({"version": 1, "sounds": {"ok": {"layers": [{"wave": "sine", "duration": 0.1}]},
                              "broken": {"layers": [{"wave": "sine", "duration": -1}]}}})";
    // The false result means that some sound had an error, not that nothing was loaded: ok is
    // still in the bank.
    EXPECT_FALSE(bank.loadFile(path));
    EXPECT_NE(bank.find("ok"), nullptr);
    EXPECT_EQ(bank.find("broken"), nullptr);
    EXPECT_TRUE(cap.contains(path + ": /sounds/broken/layers/0/duration: -1 is out of range [0, 60]"))
        << joined(cap.lines());
    std::remove(path.c_str());
}

// Wraps one sound's JSON into a complete book under the name s. The recipe is returned by value
// and the book copied out, because the parsed result dies with this call.
SoundRecipe recipeOf(const std::string& soundJson, SoundBook* bookOut = nullptr) {
    const SoundBookLoad load = parse(R"({"version": 1, "sounds": {"s": )" + soundJson + "}}");
    EXPECT_TRUE(load.ok()) << joined(load.errors);
    if (bookOut) *bookOut = load.book;
    // A failed parse gives an empty recipe, so the calling test goes on instead of indexing an
    // empty list.
    return load.book.sounds.empty() ? SoundRecipe{} : load.book.sounds[0];
}

// Counts sign changes between neighbouring samples, with zero taken as positive. A sine changes
// sign twice per period, so the count is about twice the frequency times the length in seconds.
int zeroCrossings(const std::vector<float>& s) {
    int n = 0;
    for (std::size_t i = 1; i < s.size(); ++i) n += (s[i - 1] < 0.0f) != (s[i] < 0.0f);
    return n;
}

TEST(SoundSynth, LengthPitchAndEnvelopeFollowTheRecipe) {
    SoundBook book;
    // With the envelope times at zero and full sustain, the sound lasts exactly its 0.5 s
    // duration, which is 22050 samples at 44100 Hz.
    const SoundRecipe tone = recipeOf(R"({"layers": [{"wave": "sine", "freq": 440, "duration": 0.5,
        "envelope": {"attack": 0, "decay": 0, "sustain": 1, "release": 0}}]})", &book);
    const auto samples = synthesizeSamples(tone, book, 44100);
    EXPECT_EQ(samples.size(), 22050u);
    EXPECT_NEAR(zeroCrossings(samples), 440, 2) << "440 Hz over half a second crosses zero ~440 times";

    // The same at half the rate: half the samples, the same pitch.
    const auto low = synthesizeSamples(tone, book, 22050);
    EXPECT_EQ(low.size(), 11025u);
    EXPECT_NEAR(zeroCrossings(low), 440, 2);

    // An octave up, a start offset, a repeat, a fixed length.
    SoundRecipe shifted = tone;
    shifted.pitch = 12;
    // Twelve semitones double the frequency, and with it the crossings, from 440 to 880.
    EXPECT_NEAR(zeroCrossings(synthesizeSamples(shifted, book, 44100)), 880, 3);
    SoundRecipe late = tone;
    late.layers[0].start = 0.25f;
    const auto lateSamples = synthesizeSamples(late, book, 44100);
    // 0.25 s of offset plus 0.5 s of tone make 0.75 s, or 33075 samples.
    EXPECT_EQ(lateSamples.size(), 33075u);
    // The tone begins at sample 11025, so the first 11000 samples stay clear of it.
    EXPECT_EQ(*std::max_element(lateSamples.begin(), lateSamples.begin() + 11000), 0.0f) << "silent before its start";
    SoundRecipe twice = tone;
    twice.repeat.count = 2;
    twice.repeat.interval = 1.0f;
    // The interval runs from start to start: the second tone begins at sample 44100 and adds its
    // own 22050.
    EXPECT_EQ(synthesizeSamples(twice, book, 44100).size(), 44100u + 22050u);
    SoundRecipe cut = tone;
    cut.length = 0.1f;
    const auto cutSamples = synthesizeSamples(cut, book, 44100);
    EXPECT_EQ(cutSamples.size(), 4410u);
    EXPECT_LT(std::abs(cutSamples.back()), 0.01f) << "a trimmed sound fades instead of clicking";

    // Release: the envelope tail adds to the length and ends at silence.
    SoundRecipe tail = tone;
    tail.layers[0].envelope.release = 0.1f;
    const auto tailSamples = synthesizeSamples(tail, book, 44100);
    EXPECT_EQ(tailSamples.size(), 22050u + 4410u);
    EXPECT_LT(std::abs(tailSamples.back()), 0.001f);
}

TEST(SoundSynth, LoudSoundsAreLimitedNotClipped) {
    SoundBook book;
    // 24 dB is a factor of about 16, and the second layer adds 12 dB more, so the unlimited mix
    // would be far beyond full scale.
    const SoundRecipe loud = recipeOf(R"({"gain": 24, "layers": [{"wave": "square", "freq": 100, "duration": 0.2},
        {"wave": "square", "freq": 150, "duration": 0.2, "gain": 12}]})", &book);
    const AudioClip clip = synthesizeSound(loud, book);
    int peak = 0;
    for (std::int16_t s : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_LT(peak, 32767);
    // The lower bound makes sure that limiting keeps the sound loud instead of just turning it
    // down.
    EXPECT_GT(peak, 30000);
}

TEST(SoundSynth, SequencesRunTheirBarsAndLoopSeamlessly) {
    SoundBook book = parse(kSmallBook).book;
    const SoundRecipe& tune = *book.find("tune");
    const auto samples = synthesizeSamples(tune, book, 44100);
    // 16 steps of a sixteenth at 120 bpm: exactly two seconds, whatever rings longer.
    EXPECT_EQ(samples.size(), 88200u);

    // Ringing past the end wraps onto the start: a note on the last step is heard at the start.
    SoundRecipe late = tune;
    // Keeps just the beep track, so that no drum hit at the start can pass for the wrapped tail.
    late.tracks.resize(1);
    late.tracks[0].steps.assign(16, SequenceStep{});
    // The last step starts at 1.875 s. The beep's 0.1 s duration and 0.05 s release carry it to
    // 2.025 s, so about 1100 samples fall past the end, within the 2000 searched below.
    late.tracks[0].steps[15].kind = SequenceStep::Kind::Hit;
    const auto wrapped = synthesizeSamples(late, book, 44100);
    // Stops the test on a wrong size, since the loop below indexes the samples directly.
    ASSERT_EQ(wrapped.size(), 88200u);
    float headPeak = 0.0f;
    for (std::size_t i = 0; i < 2000; ++i) headPeak = std::max(headPeak, std::abs(wrapped[i]));
    EXPECT_GT(headPeak, 0.05f);
    // Played once instead, the tail makes it longer.
    late.loop = false;
    EXPECT_GT(synthesizeSamples(late, book, 44100).size(), 88200u);
}

/// Every sound of the game, as the game loads them.
class GameSounds : public ::testing::Test {
protected:
    // Runs once for the whole suite, so the tests share one synthesis of the game's sounds. Tests
    // must treat load_ and bank_ as read-only, because a change would carry over into the next
    // test.
    static void SetUpTestSuite() {
        load_ = new SoundBookLoad(loadSoundBook(AudioClipBank::defaultPath()));
        bank_ = new AudioClipBank();
        bank_->addBook(load_->book);
    }
    static void TearDownTestSuite() {
        delete bank_;
        delete load_;
    }
    // Static because the framework creates a new fixture object for each test. The suite owns both
    // objects from SetUpTestSuite() to TearDownTestSuite().
    static SoundBookLoad* load_;
    static AudioClipBank* bank_;
};
SoundBookLoad* GameSounds::load_ = nullptr;
AudioClipBank* GameSounds::bank_ = nullptr;

TEST_F(GameSounds, AllLoadWithoutErrors) {
    EXPECT_TRUE(load_->ok()) << joined(load_->errors);
    EXPECT_GE(bank_->size(), 40u);
}

TEST_F(GameSounds, TheNamesTheGameRequestsExist) {
    // A sound renamed in the book still loads without errors, so the load test alone would not
    // show that a requested name is gone.
    for (const char* name : {"Music", "FootStep", "DefendHit", "btnclick", "backclick", "prevornext", "itempur",
                             "select", "Winsound", "Losesound", "StarSound", "Trans", "Multisound", "Sorrysound", "3",
                             "2", "1", "Fight", "PunchHit1", "PunchHit2", "PunchHit3", "KickSwish1", "KickHit1",
                             "GuardHit", "KnockDown", "BodyFall", "Jump", "Land", "WeaponSwing", "WeaponBreakWood",
                             "WeaponBreakMetal", "GlassBreak", "WoodBreak", "MetalCrash", "FireBall", "CoinPickup"})
        EXPECT_NE(bank_->find(name), nullptr) << name;
}

TEST_F(GameSounds, AreAudibleUnclippedAndOfSensibleLength) {
    for (const std::string& name : bank_->names()) {
        const AudioClip& clip = *bank_->find(name);
        int peak = 0;
        // Kept as a double: a full-scale sample squared is about 1.07 billion, and two of those
        // already overflow an int.
        double energy = 0.0;
        for (std::int16_t s : clip.samples) {
            peak = std::max(peak, std::abs(static_cast<int>(s)));
            energy += static_cast<double>(s) * s;
        }
        // The divisor is at least 1, so an empty clip gives 0 instead of a division by zero.
        // Dividing by 32768 scales the result so that full scale is 1.
        const double rms = std::sqrt(energy / std::max<std::size_t>(1, clip.samples.size())) / 32768.0;
        EXPECT_GT(peak, 3000) << name << " is (almost) silent";
        EXPECT_LT(peak, 32767) << name << " clips";
        // The peak alone would accept a single click in a silent clip; the RMS asks for sound over
        // the clip's length.
        EXPECT_GT(rms, 0.003) << name;
        EXPECT_GT(clip.seconds(), 0.01) << name;
        EXPECT_LT(clip.seconds(), 30.0) << name;
        EXPECT_EQ(clip.sampleRate, kAudioSampleRate);
    }
}

TEST_F(GameSounds, SynthesisIsDeterministic) {
    AudioClipBank again;
    again.addBook(load_->book);
    for (const std::string& name : bank_->names()) {
        ASSERT_NE(again.find(name), nullptr);
        // Compares sample for sample, not just by length. Passing a plain bool keeps a failure
        // message to the sound's name instead of its sample values.
        EXPECT_TRUE(again.find(name)->samples == bank_->find(name)->samples) << name;
    }
}

// A run nobody hears skips synthesis; its sounds must still last exactly as long, since voices
// and "is it still playing" follow the clip's length.
TEST_F(GameSounds, UnsynthesisedSoundsAreSilentAndExactlyAsLong) {
    AudioClipBank silent;
    // Has to be set before addBook(), which is where the clips are made.
    silent.synthesize = false;
    silent.addBook(load_->book);
    ASSERT_EQ(silent.size(), bank_->size());
    for (const std::string& name : bank_->names()) {
        const AudioClip* quiet = silent.find(name);
        ASSERT_NE(quiet, nullptr) << name;
        EXPECT_EQ(quiet->samples.size(), bank_->find(name)->samples.size()) << name;
        EXPECT_EQ(quiet->loop, bank_->find(name)->loop) << name;
        EXPECT_TRUE(std::all_of(quiet->samples.begin(), quiet->samples.end(), [](std::int16_t v) { return v == 0; }))
            << name;
    }
}

TEST_F(GameSounds, MusicIsEightBarsAndLoopsWithoutAClick) {
    const SoundRecipe* recipe = load_->book.find("Music");
    ASSERT_NE(recipe, nullptr);
    const AudioClip& music = *bank_->find("Music");
    EXPECT_TRUE(music.loop);
    EXPECT_EQ(recipe->bars, 8);
    // Rounds instead of truncating, because the floating-point product can land just below a whole
    // number and would then lose a sample.
    EXPECT_EQ(music.samples.size(),
              static_cast<std::size_t>(std::llround(recipe->totalSteps() * recipe->stepSeconds() * kAudioSampleRate)));
    // The jump from the last sample to the first is no bigger than the music's usual steps.
    const auto& s = music.samples;
    std::vector<int> steps;
    for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
    // Finds the 99th percentile without a full sort: with 1000 steps, the value at index 990 falls
    // into place with the nine largest behind it. Using the maximum instead would let one sharp
    // attack raise the limit.
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
    const int usual = steps[steps.size() * 99 / 100];
    EXPECT_LE(std::abs(s.front() - s.back()), usual);
}

TEST(AudioMath, DecibelsAndGains) {
    // The gain is 10^(dB / 20), so -20 dB is 0.1, and about 6 dB up or down doubles or halves it.
    // NaN has to give silence rather than spread into the mix.
    const std::pair<float, float> table[] = {{0.0f, 1.0f},  {-6.0206f, 0.5f}, {-20.0f, 0.1f}, {6.0206f, 2.0f},
                                             {-80.0f, 0.0f}, {-120.0f, 0.0f}, {NAN, 0.0f}};
    for (const auto& [db, gain] : table) EXPECT_NEAR(dbToGain(db), gain, 1e-4f) << db;
    EXPECT_NEAR(gainToDb(0.5f), -6.0206f, 1e-3f);  // the settings slider at one half
    EXPECT_FLOAT_EQ(gainToDb(1.0f), 0.0f);
    EXPECT_FLOAT_EQ(gainToDb(0.0f), kSilentDb);
    EXPECT_FLOAT_EQ(gainToDb(-1.0f), kSilentDb);
    // 1e-9 would be -180 dB but is held at the floor. Zero and negative gains, which have no
    // logarithm, land there too.
    EXPECT_FLOAT_EQ(gainToDb(1e-9f), kSilentDb);
}

TEST(AudioMath, GroupsCombineWithMaster) {
    MixerLevels levels;
    levels.masterDb = -6.0206f;
    levels.sfxDb = -6.0206f;
    // Gains multiply: half for the group times half for the master is 0.25.
    EXPECT_NEAR(levels.gain(MixerGroup::Sfx), 0.25f, 1e-4f);
    EXPECT_NEAR(levels.gain(MixerGroup::Music), 0.5f, 1e-4f);
    // The master group has just its own level, which must not be applied twice.
    EXPECT_NEAR(levels.gain(MixerGroup::Master), 0.5f, 1e-4f);
    levels.musicDb = kSilentDb;
    // The silent level gives exactly zero, not a tiny gain, so plain equality holds.
    EXPECT_EQ(levels.gain(MixerGroup::Music), 0.0f);
    levels.masterDb = -100.0f;
    EXPECT_EQ(levels.gain(MixerGroup::Sfx), 0.0f);

    EXPECT_EQ(mixerGroupFromName("SFX"), MixerGroup::Sfx);
    EXPECT_EQ(mixerGroupFromName("music"), MixerGroup::Music);
    EXPECT_EQ(mixerGroupFromName("Master"), MixerGroup::Master);
    // An unknown group gives no value instead of a default one, so a caller can tell it from a
    // real group.
    EXPECT_EQ(mixerGroupFromName("Voices"), std::nullopt);
    EXPECT_EQ(mixerGroupName(MixerGroup::Sfx), "SFX");
}

TEST(AudioMath, PanAndDistanceFromTheListener) {
    const ListenerPose camera;  // at the origin looking down -z: world -x is on its right
    // The attenuation is 4 / distance, with the distance held between 4 and 100.
    const Rolloff rolloff{4.0f, 100.0f};
    struct Case {
        glm::vec3 source;
        // left and right show the pan alone, without the attenuation: the side the sound is on
        // stays at 1 and the other drops to 1 - |pan|.
        float pan, attenuation, left, right;
    };
    // For (-3, 0, -3) the distance is 4.243, so the pan is 3 / 4.243 = 0.7071, the attenuation 4 /
    // 4.243 = 0.9428 and the left gain 1 - 0.7071 = 0.2929. At 1000 the attenuation stays at 4 /
    // 100 = 0.04.
    const Case cases[] = {
        {{-2, 0, 0}, 1.0f, 1.0f, 0.0f, 1.0f},        // right, within min distance
        {{8, 0, 0}, -1.0f, 0.5f, 1.0f, 0.0f},        // left, twice min distance
        {{0, 0, -16}, 0.0f, 0.25f, 1.0f, 1.0f},      // ahead
        {{0, 0, 12}, 0.0f, 1.0f / 3.0f, 1.0f, 1.0f},  // behind: centred
        {{-3, 0, -3}, 0.7071f, 0.9428f, 0.2929f, 1.0f},  // half right, just past min distance
        {{0, 0, -1000}, 0.0f, 0.04f, 1.0f, 1.0f},    // past max distance: held at min/max
        {{0, 0, 0}, 0.0f, 1.0f, 1.0f, 1.0f},         // on the listener
    };
    for (const Case& c : cases) {
        const SpatialMix m = spatialMix(camera, c.source, rolloff);
        EXPECT_NEAR(m.pan, c.pan, 1e-3f) << c.source.x << "," << c.source.z;
        EXPECT_NEAR(m.attenuation, c.attenuation, 1e-3f) << c.source.x << "," << c.source.z;
        EXPECT_NEAR(m.left, c.left, 1e-3f) << c.source.x << "," << c.source.z;
        EXPECT_NEAR(m.right, c.right, 1e-3f) << c.source.x << "," << c.source.z;
    }
    // Turning the listener to face +x puts -z on its right.
    ListenerPose turned;
    turned.forward = {1, 0, 0};
    // Both directions fit a right side of up cross forward: with y up, facing -z gives -x, and
    // facing +x gives -z.
    EXPECT_NEAR(spatialMix(turned, {0, 0, -5}, rolloff).pan, 1.0f, 1e-4f);
    // A broken orientation (looking straight up) centres instead of producing NaN.
    ListenerPose broken;
    broken.forward = broken.up;
    const SpatialMix m = spatialMix(broken, {5, 0, 0}, rolloff);
    EXPECT_EQ(m.pan, 0.0f);
    // Distance does not depend on orientation, so the attenuation is still 4 / 5 = 0.8.
    EXPECT_NEAR(m.attenuation, 0.8f, 1e-4f);
}

// Fills the clip with a ramp that repeats every 100 samples from -5000 to 4900, well within 16
// bits.
AudioClip testClip(const std::string& name, double seconds) {
    AudioClip clip;
    clip.name = name;
    clip.samples.resize(static_cast<std::size_t>(seconds * kAudioSampleRate));
    for (std::size_t i = 0; i < clip.samples.size(); ++i) clip.samples[i] = static_cast<std::int16_t>((i % 100) * 100 - 5000);
    return clip;
}

/// The calls the game makes, identical with and without a device.
void playTheGameWay(AudioSystem& audio) {
    // oneShotsEndByTheFramesClock() later counts on these clips and on the 0.5 s length of hit.
    audio.addClip(testClip("hit", 0.5));
    audio.addClip(testClip("tune", 2.0));
    std::vector<std::string> heard;
    // The callback holds a reference to the local list, so it must be unsubscribed before this
    // function returns: the audio system lives on in the caller.
    const auto listening = audio.played.subscribe([&](const PlayedSound& p) {
        heard.push_back(std::string(p.clip) + (p.spatial ? "@" + std::to_string(static_cast<int>(p.position.x)) : ""));
    });

    // A name without a clip gives a voice that tests false, for plain, placed and music playback
    // alike.
    EXPECT_FALSE(audio.play("nothing by that name"));
    EXPECT_FALSE(audio.playAt("nothing", {1, 0, 0}));
    EXPECT_FALSE(audio.playMusic("nothing"));

    const Voice hit = audio.play("hit", {0.8f});
    ASSERT_TRUE(hit);
    EXPECT_TRUE(audio.isPlaying(hit));
    const Voice far = audio.playAt("hit", {30, 0, -5}, {1.0f});
    EXPECT_TRUE(audio.isPlaying(far));
    // Moving a voice is not a new sound: the list keeps the x it started at, 30.
    audio.setPosition(far, {-30, 0, 0});
    audio.setListener(ListenerPose{{1, 2, 3}});

    const Voice lower = audio.play("hit", {.volume = 1.0f, .pitch = 0.7f});  // a prop's random pitch
    EXPECT_TRUE(audio.isPlaying(lower));
    audio.stop(lower);

    const Voice music = audio.playMusic("tune", 0.7f);
    EXPECT_TRUE(audio.isPlaying(music));
    EXPECT_TRUE(audio.setParameter("Music", -6.0f));
    EXPECT_TRUE(audio.setParameter("SFX", kSilentDb));
    EXPECT_FALSE(audio.setParameter("Voices", 0.0f));
    EXPECT_FLOAT_EQ(audio.groupDb(MixerGroup::Music), -6.0f);
    EXPECT_EQ(audio.levels().gain(MixerGroup::Sfx), 0.0f);
    // These are the first hit, the far one and the music; the lower one was stopped. Changing the
    // group levels, even to silence, ended no voice.
    EXPECT_EQ(audio.playingCount(), 3);

    audio.pauseAll();
    EXPECT_TRUE(audio.paused());
    // A sound started during the pause already counts as playing.
    EXPECT_TRUE(audio.isPlaying(audio.play("hit")));
    audio.resumeAll();
    EXPECT_FALSE(audio.paused());

    audio.stop(hit);
    EXPECT_FALSE(audio.isPlaying(hit));
    audio.stop(hit);                 // stale: nothing happens
    audio.setVolume(hit, 1.0f);
    audio.stopMusic();
    EXPECT_FALSE(audio.isPlaying(music));
    EXPECT_TRUE(audio.isPlaying(far)) << "stopping the music leaves effects alone";
    audio.stopAll();
    EXPECT_EQ(audio.playingCount(), 0);
    audio.played.unsubscribe(listening);
    // One entry for each successful start, music included, in order. The last hit is the one
    // started while paused.
    EXPECT_EQ(heard, (std::vector<std::string>{"hit", "hit@30", "hit", "tune", "hit"})) << "unknown names are not reported";
}

// One-shots end by their length on the frames' clock, with a device or without (the device's
// thread never decides what the game reads); loops run until stopped.
namespace {
// Call this after playTheGameWay(), which adds the clips and ends with everything stopped.
void oneShotsEndByTheFramesClock(AudioSystem& audio) {
    const Voice hit = audio.play("hit");
    const Voice loop = audio.playMusic("tune");
    audio.update(0.4);
    EXPECT_TRUE(audio.isPlaying(hit));
    audio.pauseAll();
    audio.update(10.0);
    EXPECT_TRUE(audio.isPlaying(hit)) << "paused time does not count";
    audio.resumeAll();
    audio.update(0.2);
    // 0.4 s before the pause and 0.2 s after it make 0.6 s, past the clip's 0.5 s.
    EXPECT_FALSE(audio.isPlaying(hit));
    EXPECT_TRUE(audio.isPlaying(loop));

    // Pitch changes the speed and so the length.
    const Voice fast = audio.play("hit", {.volume = 1.0f, .pitch = 2.0f});
    const Voice slow = audio.play("hit", {.volume = 1.0f, .pitch = 0.5f});
    // At double speed the 0.5 s clip lasts 0.25 s, at half speed 1 s. So 0.3 s ends the fast one,
    // while the slow one still plays at 0.99 s and is over at 1.01 s.
    audio.update(0.3);
    EXPECT_FALSE(audio.isPlaying(fast));
    EXPECT_TRUE(audio.isPlaying(slow));
    audio.update(0.69);
    EXPECT_TRUE(audio.isPlaying(slow));
    audio.update(0.02);
    EXPECT_FALSE(audio.isPlaying(slow));
}
}  // namespace

TEST(AudioSystem, PlaysOnTheDummyDriver) {
    log::Capture cap;
    AudioSystem audio(AudioSettings{.driver = "dummy"});
    ASSERT_TRUE(audio.hasDevice()) << joined(cap.lines());
    EXPECT_EQ(AudioSystem::current(), &audio);
    EXPECT_EQ(audio.sampleRate(), kAudioSampleRate);
    playTheGameWay(audio);
    oneShotsEndByTheFramesClock(audio);
    // The capture began before the system was created, so this covers opening the device too. The
    // unknown clip names and the unknown group asked for on the way must not log errors either.
    EXPECT_TRUE(cap.errors().empty()) << joined(cap.errors());
}

TEST(AudioSystem, WithAFailedDeviceEverythingIsSilentAndNothingBreaks) {
    log::Capture cap;
    {
        // The inner block destroys the system before the last check, that current() is null again.
        AudioSystem audio(AudioSettings{.driver = "no-such-driver"});
        EXPECT_FALSE(audio.hasDevice());
        ASSERT_EQ(cap.errors().size(), 1u);
        EXPECT_TRUE(cap.contains("sounds are silent"));
        playTheGameWay(audio);

        oneShotsEndByTheFramesClock(audio);

        // The real sounds load and play silently too.
        EXPECT_TRUE(audio.loadSounds());
        EXPECT_TRUE(audio.play("PunchHit1"));
        EXPECT_TRUE(audio.playMusic("Music"));
    }
    EXPECT_EQ(cap.errors().size(), 1u) << "the failure is logged once: " << joined(cap.errors());
    EXPECT_EQ(AudioSystem::current(), nullptr);
}

TEST(AudioSystem, TheOldestOneShotGivesWayWhenAllVoicesAreBusy) {
    // With three voices, the music and the first two hits fill them, so the third hit has to take
    // one over.
    AudioSystem audio(AudioSettings{.useDevice = false, .driver = "", .voices = 3});
    audio.addClip(testClip("hit", 1.0));
    audio.addClip(testClip("tune", 1.0));
    const Voice music = audio.playMusic("tune");
    const Voice first = audio.play("hit");
    const Voice second = audio.play("hit");
    const Voice third = audio.play("hit");
    EXPECT_TRUE(audio.isPlaying(music)) << "a loop is not the first to go";
    EXPECT_FALSE(audio.isPlaying(first));
    EXPECT_TRUE(audio.isPlaying(second));
    EXPECT_TRUE(audio.isPlaying(third));
    // The old handle must no longer match, or stopping it would cut off the newer sound.
    audio.stop(first);  // its voice now belongs to `third`
    EXPECT_TRUE(audio.isPlaying(third));
}

TEST(AudioSystem, ReplacingAClipStopsItWhereItPlays) {
    AudioSystem audio(AudioSettings{.driver = "dummy"});
    audio.addClip(testClip("hit", 1.0));
    const Voice v = audio.play("hit");
    EXPECT_TRUE(audio.isPlaying(v));
    // Adding a clip under a name in use replaces its samples, so a voice still playing the old
    // ones has to end. Later plays use the new clip.
    audio.addClip(testClip("hit", 0.5));
    EXPECT_FALSE(audio.isPlaying(v));
    EXPECT_NEAR(audio.clip("hit")->seconds(), 0.5, 1e-6);
    EXPECT_TRUE(audio.isPlaying(audio.play("hit")));
}

}  // namespace
}  // namespace bb
