#pragma once
// audio/: sound sources and mixer groups over SDL2_mixer (the only code that touches it) and
// the synthesised sounds. Uses scene/ and data/.
//
// The engine's audio: synthesised clips played on SDL2_mixer channels, routed through the
// mixer groups Master, Music and SFX, optionally placed in the world relative to a listener.
//
// With no device (no driver, a failed open, or `useDevice` off) the system runs silently:
// every call works and reports the same as with sound, one line is logged when it opens,
// and nothing crashes. Headless runs set SDL_AUDIODRIVER=dummy (or `driver = "dummy"`).
#include "audio/AudioClipBank.h"
#include "audio/AudioMath.h"
#include "scene/Event.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace bb {

struct AudioSettings {
    bool useDevice = true;     ///< false: silent from the start (tools, tests)
    /// false: sounds are not synthesised, only measured (a run nothing hears: headless)
    bool synthesize = true;
    std::string driver;        ///< SDL audio driver, e.g. "dummy"; empty: SDL_AUDIODRIVER or SDL's choice
    int sampleRate = kAudioSampleRate;
    int voices = 32;           ///< sounds mixed at once; the oldest one-shot gives way beyond this
    int bufferFrames = 1024;   ///< device buffer, sample frames
};

/// Handle of one playing sound. A stale handle (the sound ended, was stopped or gave its
/// voice to a newer sound) is harmless: queries say "not playing", changes do nothing.
struct Voice {
    int slot = -1;
    std::uint32_t generation = 0;
    explicit operator bool() const { return slot >= 0; }
};

struct PlayOptions {
    float volume = 1.0f;               ///< linear, 0..1
    float pitch = 1.0f;                ///< playback speed, 0.25..4 (0.5: an octave lower and twice as long)
    bool loop = false;
    MixerGroup group = MixerGroup::Sfx;
};

/// One sound started, as the play event reports it (for --trace and for tests).
struct PlayedSound {
    std::string_view clip;
    PlayOptions options;
    bool spatial = false;
    glm::vec3 position{0.0f};  ///< world position of a spatial sound
};

class AudioSystem {
public:
    /// Raised for every sound started (known clips only), with or without a device.
    Event<const PlayedSound&> played;

    explicit AudioSystem(const AudioSettings& settings = {});
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// The audio system created last that is still alive (the one components play through),
    /// or null.
    static AudioSystem* current();

    /// True when a device is open and sound is heard.
    bool hasDevice() const;
    int sampleRate() const;

    /// Synthesises the sounds file at the device's rate (content/sounds.json by default).
    /// Recipe errors are logged; the good sounds load anyway. False if there were errors.
    bool loadSounds(const std::string& path = AudioClipBank::defaultPath());
    /// Takes every clip of a bank made elsewhere (e.g. synthesised on another thread while
    /// the window opened).
    void addClips(const AudioClipBank& bank);
    /// Adds or replaces a clip (a replaced clip stops where it plays).
    void addClip(AudioClip clip);
    const AudioClipBank& clips() const;
    const AudioClip* clip(std::string_view name) const;

    /// Plays a clip where the listener is (no pan, no distance). Empty voice (false) if no
    /// clip has that name; the caller logs its own message.
    Voice play(std::string_view clip, const PlayOptions& options = {});
    /// Plays a clip at a world position: panned and attenuated from the listener.
    Voice playAt(std::string_view clip, glm::vec3 position, const PlayOptions& options = {},
                 const Rolloff& rolloff = {});
    /// Starts a clip looping in the Music group.
    Voice playMusic(std::string_view clip, float volume = 1.0f);
    /// Stops every sound of the Music group.
    void stopMusic();

    void stop(Voice voice);
    void stopAll();
    bool isPlaying(Voice voice) const;
    void setVolume(Voice voice, float volume);
    /// Moves a positioned sound (a non-positioned one becomes positioned).
    void setPosition(Voice voice, glm::vec3 position);
    /// Pan and attenuation a positioned sound has now; nothing for a plain or stale voice.
    std::optional<SpatialMix> spatialMixOf(Voice voice) const;
    /// Number of sounds playing now.
    int playingCount() const;

    void setListener(const ListenerPose& listener);
    const ListenerPose& listener() const;

    /// Group level in decibels; kSilentDb or less is silence. Applied at once to what plays.
    void setGroupDb(MixerGroup group, float db);
    float groupDb(MixerGroup group) const;
    /// The same by the group's name ("Master", "Music", "SFX"); false for another name.
    bool setParameter(std::string_view name, float db);
    const MixerLevels& levels() const;

    /// Pauses every sound, including ones started while paused (focus lost); resume
    /// continues them where they were.
    void pauseAll();
    void resumeAll();
    bool paused() const;

    /// Once a frame with the real frame time. One-shots end by their length here, with a
    /// device or without, so "is playing" never depends on the device's thread.
    void update(double realSeconds);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace bb
