/*
 * Plays named clips on a fixed row of slots, where slot i is also SDL_mixer channel i. A start
 * looks the clip up in the bank, takes a free or surrendered slot, fills it in and, when a device
 * is open, hands the channel a stereo copy made for the wanted pitch. Callers keep a slot number
 * and a generation, and a handle that no longer matches changes nothing. Volume, listener and
 * group changes are stored first, then recomputed into channel volume and panning. One-shots end
 * by the time passed to the update, so it must run each frame.
 */
#include "audio/AudioSystem.h"

#include "log/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace bb {
namespace {

AudioSystem* g_current = nullptr;

/// A clip in the device's format: interleaved 16-bit stereo, owned here because SDL_mixer's
/// quick-loaded chunk only points at it.
struct PlayableClip {
    // The chunk points into this buffer, so it must not be resized once the chunk exists.
    std::vector<std::int16_t> frames;
    Mix_Chunk* chunk = nullptr;
    double seconds = 0.0;

    PlayableClip() = default;
    PlayableClip(const PlayableClip&) = delete;
    PlayableClip& operator=(const PlayableClip&) = delete;
    // Runs before the members are destroyed, so the chunk goes while the samples it points at
    // still exist.
    ~PlayableClip() {
        if (chunk) Mix_FreeChunk(chunk);
    }
};

struct Slot {
    // Raised at every start, so a handle from the slot's earlier sound no longer matches.
    std::uint32_t generation = 0;
    bool active = false;
    std::string clip;
    PlayOptions options;
    bool spatial = false;
    glm::vec3 position{0.0f};
    Rolloff rolloff;
    double remaining = 0.0;   // seconds left of a one-shot, by the frames' clock
    std::uint64_t order = 0;  // start order, to find the oldest
};

}  // namespace

struct AudioSystem::Impl {
    AudioSettings settings;
    bool device = false;
    bool sdlAudio = false;
    int rate = kAudioSampleRate;
    AudioClipBank bank;
    std::map<std::string, std::unique_ptr<PlayableClip>, std::less<>> playable;
    std::vector<Slot> slots;
    std::uint64_t nextOrder = 1;
    ListenerPose listener;
    MixerLevels levels;
    bool paused = false;

    // The order counts: open() allocates one channel per slot, so the slots come first, and it may
    // replace the rate with the device's, so the bank is made last. At least one slot is kept even
    // for a setting of 0, because freeSlot() must have a voice to give away.
    explicit Impl(const AudioSettings& s) : settings(s), rate(s.sampleRate > 0 ? s.sampleRate : kAudioSampleRate) {
        slots.resize(static_cast<std::size_t>(std::clamp(s.voices, 1, 256)));
        open();
        bank = AudioClipBank(rate);
    }

    // Channels are halted before the copies are freed, since a running channel reads their
    // samples; the mixer and the subsystem close after that.
    ~Impl() {
        if (device) {
            Mix_HaltChannel(-1);
            playable.clear();
            Mix_CloseAudio();
        }
        if (sdlAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void open() {
        if (!settings.useDevice) {
            log::info("audio: no device requested; sounds are silent");
            return;
        }
        if (!settings.driver.empty()) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, settings.driver.c_str(), SDL_HINT_OVERRIDE);
        const bool initialised = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (!settings.driver.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);  // only this open asked for it
        if (!initialised) {
            log::error("audio: no sound device (", SDL_GetError(), "); sounds are silent");
            return;
        }
        sdlAudio = true;
        // No format changes allowed: SDL converts for the hardware, our clips stay as made.
        if (Mix_OpenAudioDevice(rate, AUDIO_S16SYS, 2, std::max(64, settings.bufferFrames), nullptr, 0) != 0) {
            log::error("audio: the sound device did not open (", Mix_GetError(), "); sounds are silent");
            // Undo the subsystem here and clear the flag, or the destructor would quit it a second
            // time.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            sdlAudio = false;
            return;
        }
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || format != AUDIO_S16SYS || channels != 2) {
            log::error("audio: the sound device has an unexpected format; sounds are silent");
            Mix_CloseAudio();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            sdlAudio = false;
            return;
        }
        // Take the rate the mixer reports; the bank built after open() uses it.
        rate = frequency;
        Mix_AllocateChannels(static_cast<int>(slots.size()));
        device = true;
        const char* driver = SDL_GetCurrentAudioDriver();
        log::info("audio: device open (", driver ? driver : "?", ", ", rate, " Hz, ", slots.size(), " voices)");
    }

    /// Device copy of a clip, resampled when played at another pitch (in hundredths).
    static std::unique_ptr<PlayableClip> convert(const AudioClip& clip, int pitchSteps) {
        auto p = std::make_unique<PlayableClip>();
        // Source samples advanced per output frame. At 200 a 1000-sample clip gives 500 frames and
        // frame 3 reads sample 6; at 50 it gives 2000 and frame 3 reads 1.5, halfway between
        // samples 1 and 2.
        const double step = pitchSteps / 100.0;
        const std::size_t n = clip.samples.size();
        const std::size_t frames = pitchSteps == 100 ? n : static_cast<std::size_t>(static_cast<double>(n) / step);
        p->frames.resize(frames * 2);
        for (std::size_t i = 0; i < frames; ++i) {
            std::int16_t v = 0;
            if (pitchSteps == 100) {
                v = clip.samples[i];
            } else {
                const double at = static_cast<double>(i) * step;
                // Both neighbours stop at the last sample: at 50, frame 1999 of a 1000-sample clip
                // reads 999.5, where a and b are both 999.
                const std::size_t a = std::min(static_cast<std::size_t>(at), n - 1);
                const std::size_t b = std::min(a + 1, n - 1);
                const double t = at - static_cast<double>(a);
                v = static_cast<std::int16_t>(std::lrint(clip.samples[a] * (1.0 - t) + clip.samples[b] * t));
            }
            p->frames[2 * i] = p->frames[2 * i + 1] = v;
        }
        // A clip too short for a single frame leaves the chunk null, which start() treats as
        // nothing to play.
        if (!p->frames.empty()) {
            p->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(p->frames.data()),
                                         static_cast<Uint32>(p->frames.size() * sizeof(std::int16_t)));
        }
        return p;
    }

    // Key of a copy at a pitch other than 100. The separator keeps a search for the copies of
    // "hit" from matching those of "hit2".
    static std::string pitchedKey(std::string_view name, int pitchSteps) {
        return std::string(name) + '\x1f' + std::to_string(pitchSteps);
    }

    // Rebuilds the device copies when a clip is added or replaced. Voices of that name stop first,
    // because their channels still read the samples about to be freed. Then the pitched copies go,
    // and only the one at normal pitch is made now; chunkFor() makes the others when first asked.
    void makePlayable(const AudioClip& clip) {
        if (!device) return;
        haltClip(clip.name);
        // Cut right after the separator, so the prefix matches the clip's copies at whatever
        // pitch.
        const std::string prefix = pitchedKey(clip.name, 0).substr(0, clip.name.size() + 1);
        std::erase_if(playable, [&](const auto& entry) { return entry.first.starts_with(prefix); });
        playable.insert_or_assign(clip.name, convert(clip, 100));
    }

    // Finds or makes the copy for one pitch and keeps it for later plays. Pitches arrive from
    // start() as whole steps from 25 to 400, so one clip can have at most 376 copies.
    Mix_Chunk* chunkFor(const AudioClip& clip, int pitchSteps) {
        const std::string key = pitchSteps == 100 ? clip.name : pitchedKey(clip.name, pitchSteps);
        auto found = playable.find(key);
        if (found == playable.end()) found = playable.emplace(key, convert(clip, pitchSteps)).first;
        return found->second->chunk;
    }

    void haltClip(std::string_view name) {
        for (std::size_t i = 0; i < slots.size(); ++i)
            if (slots[i].active && slots[i].clip == name) stopSlot(static_cast<int>(i));
    }

    // The gate for each call that takes a handle: the slot must exist, still hold the same start
    // and not have been stopped. A default handle has slot -1 and fails at once.
    bool valid(Voice v) const {
        return v.slot >= 0 && v.slot < static_cast<int>(slots.size()) && slots[v.slot].generation == v.generation &&
               slots[v.slot].active;
    }

    bool sounding(int i) const {
        const Slot& s = slots[i];
        // By the frames' clock, never the device's thread: what the game reads of a voice is
        // the same with a device or without one, and a fight replays as it was played.
        return s.active && (s.options.loop || s.remaining > 0.0);
    }

    // Takes the first slot that is not sounding. If all are busy, the oldest one-shot gives way,
    // and a loop only when every slot loops: with a loop of order 1 and one-shots of orders 5 and
    // 3, the one of order 3 stops.
    int freeSlot() {
        int oldest = -1;
        int oldestOneShot = -1;
        for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
            if (!sounding(i)) return i;
            if (oldest < 0 || slots[i].order < slots[oldest].order) oldest = i;
            if (!slots[i].options.loop && (oldestOneShot < 0 || slots[i].order < slots[oldestOneShot].order))
                oldestOneShot = i;
        }
        const int victim = oldestOneShot >= 0 ? oldestOneShot : oldest;
        stopSlot(victim);
        return victim;
    }

    // Leaves the generation alone: the cleared flag already makes the handle stale, and the next
    // start raises the number.
    void stopSlot(int i) {
        if (device) Mix_HaltChannel(i);
        slots[i].active = false;
    }

    // Recomputes channel volume and panning from stored state, so a change to options, position,
    // listener or levels must be stored before this is called. Volume 0.5 in a group at gain 1
    // with attenuation 0.5 gives 0.25, which is 32 of the mixer's 128.
    void apply(int i) {
        if (!device) return;
        const Slot& s = slots[i];
        float gain = std::clamp(s.options.volume, 0.0f, 1.0f) * levels.gain(s.options.group);
        float left = 1.0f, right = 1.0f;
        if (s.spatial) {
            const SpatialMix mix = spatialMix(listener, s.position, s.rolloff);
            gain *= mix.attenuation;
            left = mix.left;
            right = mix.right;
        }
        // Clamped again because a group may be raised by up to 24 dB: that can lift a quiet sound
        // but not push it past full volume.
        Mix_Volume(i, static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
        // Full on both sides removes SDL_mixer's panning effect from the channel altogether.
        Mix_SetPanning(i, static_cast<Uint8>(std::lround(left * 255.0f)), static_cast<Uint8>(std::lround(right * 255.0f)));
    }

    Voice start(std::string_view name, const PlayOptions& options, bool spatial, glm::vec3 position,
                const Rolloff& rolloff) {
        const AudioClip* clip = bank.find(name);
        // Checked before a slot is taken, so an unknown name never cuts off another sound.
        if (!clip) return {};
        // A pitch that is not finite plays at normal speed; the clamp alone would let NaN through.
        const float pitch = std::isfinite(options.pitch) ? std::clamp(options.pitch, 0.25f, 4.0f) : 1.0f;
        const int pitchSteps = static_cast<int>(std::lround(pitch * 100.0f));
        const int i = freeSlot();
        Slot& s = slots[i];
        s.generation++;
        s.active = true;
        s.clip = std::string(name);
        s.options = options;
        s.spatial = spatial;
        s.position = position;
        s.rolloff = rolloff;
        // Uses the rounded steps, as the converted copy does: a 2 s clip at 50 lasts 4 s.
        s.remaining = clip->seconds() * 100.0 / pitchSteps;
        s.order = nextOrder++;
        if (device) {
            Mix_Chunk* chunk = clip->samples.empty() ? nullptr : chunkFor(*clip, pitchSteps);
            if (chunk) {
                // Set before playing, since the channel still has the volume of its last sound.
                apply(i);
                // A loop count of -1 repeats without end and 0 plays once. A channel started
                // during a pause is paused on its own, because the earlier pause reached only
                // channels already playing.
                if (Mix_PlayChannel(i, chunk, options.loop ? -1 : 0) < 0) s.active = false;
                else if (paused) Mix_Pause(i);
            } else {
                s.active = false;  // an empty clip has nothing to play
            }
        }
        // The handle tests true for every known clip, even one the device did not play;
        // isPlaying() tells whether it sounds.
        return Voice{i, s.generation};
    }
};

AudioSystem::AudioSystem(const AudioSettings& settings) : impl_(std::make_unique<Impl>(settings)) { g_current = this; }

AudioSystem::~AudioSystem() {
    // A newer system may have taken over; then the pointer is not ours to clear.
    if (g_current == this) g_current = nullptr;
}

AudioSystem* AudioSystem::current() { return g_current; }

bool AudioSystem::hasDevice() const { return impl_->device; }
int AudioSystem::sampleRate() const { return impl_->rate; }

// Builds the clips in a separate bank and adds whatever it holds before returning, so a false
// result does not mean that nothing was added.
bool AudioSystem::loadSounds(const std::string& path) {
    AudioClipBank loaded(impl_->rate);
    loaded.synthesize = impl_->settings.synthesize;
    const bool ok = loaded.loadFile(path);
    addClips(loaded);
    return ok;
}

void AudioSystem::addClips(const AudioClipBank& bank) {
    for (const std::string& name : bank.names()) addClip(*bank.find(name));
}

void AudioSystem::addClip(AudioClip clip) {
    // Must come before the move, after which the clip's name and samples can no longer be relied
    // on.
    impl_->makePlayable(clip);
    impl_->bank.add(std::move(clip));
}

const AudioClipBank& AudioSystem::clips() const { return impl_->bank; }
const AudioClip* AudioSystem::clip(std::string_view name) const { return impl_->bank.find(name); }

Voice AudioSystem::play(std::string_view clip, const PlayOptions& options) {
    const Voice voice = impl_->start(clip, options, false, glm::vec3(0.0f), Rolloff{});
    // The event borrows the caller's name, so a listener that keeps it must copy it.
    if (voice) played(PlayedSound{clip, options, false, glm::vec3(0.0f)});
    return voice;
}

Voice AudioSystem::playAt(std::string_view clip, glm::vec3 position, const PlayOptions& options,
                          const Rolloff& rolloff) {
    const Voice voice = impl_->start(clip, options, true, position, rolloff);
    if (voice) played(PlayedSound{clip, options, true, position});
    return voice;
}

Voice AudioSystem::playMusic(std::string_view clip, float volume) {
    return play(clip, PlayOptions{.volume = volume, .pitch = 1.0f, .loop = true, .group = MixerGroup::Music});
}

// Goes by group, not by how the sound was started: one played into Music through play() stops too.
void AudioSystem::stopMusic() {
    for (std::size_t i = 0; i < impl_->slots.size(); ++i)
        if (impl_->slots[i].active && impl_->slots[i].options.group == MixerGroup::Music)
            impl_->stopSlot(static_cast<int>(i));
}

void AudioSystem::stop(Voice voice) {
    if (impl_->valid(voice)) impl_->stopSlot(voice.slot);
}

void AudioSystem::stopAll() {
    for (std::size_t i = 0; i < impl_->slots.size(); ++i)
        if (impl_->slots[i].active) impl_->stopSlot(static_cast<int>(i));
}

bool AudioSystem::isPlaying(Voice voice) const { return impl_->valid(voice) && impl_->sounding(voice.slot); }

void AudioSystem::setVolume(Voice voice, float volume) {
    if (!impl_->valid(voice)) return;
    impl_->slots[voice.slot].options.volume = volume;
    impl_->apply(voice.slot);
}

// Keeps the rolloff given at the start; a voice from play() has the default one.
void AudioSystem::setPosition(Voice voice, glm::vec3 position) {
    if (!impl_->valid(voice)) return;
    impl_->slots[voice.slot].spatial = true;
    impl_->slots[voice.slot].position = position;
    impl_->apply(voice.slot);
}

// Computed from the stored listener and position rather than read back from the mixer, so it works
// without a device.
std::optional<SpatialMix> AudioSystem::spatialMixOf(Voice voice) const {
    if (!impl_->valid(voice) || !impl_->slots[voice.slot].spatial) return std::nullopt;
    const Slot& s = impl_->slots[voice.slot];
    return spatialMix(impl_->listener, s.position, s.rolloff);
}

int AudioSystem::playingCount() const {
    int count = 0;
    for (std::size_t i = 0; i < impl_->slots.size(); ++i) count += impl_->sounding(static_cast<int>(i)) ? 1 : 0;
    return count;
}

void AudioSystem::setListener(const ListenerPose& listener) {
    impl_->listener = listener;
    for (std::size_t i = 0; i < impl_->slots.size(); ++i)
        if (impl_->slots[i].active && impl_->slots[i].spatial) impl_->apply(static_cast<int>(i));
}

const ListenerPose& AudioSystem::listener() const { return impl_->listener; }

// NaN becomes silence and a level above 24 dB becomes 24. The active slots are all recomputed,
// whatever their group.
void AudioSystem::setGroupDb(MixerGroup group, float db) {
    impl_->levels.db(group) = std::isnan(db) ? kSilentDb : std::clamp(db, kSilentDb, 24.0f);
    for (std::size_t i = 0; i < impl_->slots.size(); ++i)
        if (impl_->slots[i].active) impl_->apply(static_cast<int>(i));
}

float AudioSystem::groupDb(MixerGroup group) const { return impl_->levels.db(group); }

bool AudioSystem::setParameter(std::string_view name, float db) {
    const auto group = mixerGroupFromName(name);
    if (!group) return false;
    setGroupDb(*group, db);
    return true;
}

const MixerLevels& AudioSystem::levels() const { return impl_->levels; }

// The flag also stops the clock in update(), so one-shots keep their remaining time, and it tells
// start() to pause new channels.
void AudioSystem::pauseAll() {
    impl_->paused = true;
    if (impl_->device) Mix_Pause(-1);
}

void AudioSystem::resumeAll() {
    impl_->paused = false;
    if (impl_->device) Mix_Resume(-1);
}

bool AudioSystem::paused() const { return impl_->paused; }

void AudioSystem::update(double realSeconds) {
    // Written so that NaN is turned away along with zero and negative times; a NaN would stay in
    // the remaining time for good.
    if (impl_->paused || !(realSeconds > 0.0)) return;
    // A device may still be sounding the last buffer of a one-shot that ended here: it plays
    // out, or the next sound on its channel takes over.
    for (Slot& s : impl_->slots)
        if (s.active && !s.options.loop) {
            // With 0.05 s left and frames of 0.016 s, three frames leave 0.002 s and the fourth
            // ends the sound.
            s.remaining -= realSeconds;
            if (s.remaining <= 0.0) s.active = false;
        }
}

}  // namespace bb
