/*
 * Turns the component's fields into voices on the current audio system. Both play() and
 * playOneShot() go through start(); play() keeps one replaceable voice in voice_, while one-shots
 * overlap and gather in oneShots_. Late frames then send volume changes to the main voice and
 * positions to both kinds, until stop() drops every handle.
 */
#include "audio/AudioSource.h"

#include "scene/GameObject.h"

#include <algorithm>

namespace bb {

BB_COMPONENT(AudioSource, "AudioSource");

std::span<const EnumEntry> enumEntries(MixerGroup) {
    static const EnumEntry entries[] = {{"Master", static_cast<int>(MixerGroup::Master)},
                                        {"Music", static_cast<int>(MixerGroup::Music)},
                                        {"SFX", static_cast<int>(MixerGroup::Sfx)}};
    return entries;
}

void AudioSource::reflect(Reflector& r) {
    r.field("clip", clip);
    r.field("loop", loop);
    r.field("volume", volume);
    r.field("pitch", pitch);
    r.field("spatial", spatial);
    r.field("minDistance", minDistance);
    r.field("maxDistance", maxDistance);
    r.field("group", group);
    r.field("playOnBegin", playOnBegin);
}

void AudioSource::describe(TypeBuilder<AudioSource>& b) {
    b.op("play", [](AudioSource& s, const Arg&) { s.play(); });
    b.op("stop", &AudioSource::stop);
    b.op("playOneShot", [](AudioSource& s, const Arg& a) { s.playOneShot(a.text); });
}

Voice AudioSource::start(const std::string& name, bool looping, float gain) {
    AudioSystem* audio = AudioSystem::current();
    if (!audio) return {};
    const PlayOptions options{.volume = gain, .pitch = pitch, .loop = looping, .group = group};
    if (spatial) return audio->playAt(name, transform().position(), options, Rolloff{minDistance, maxDistance});
    return audio->play(name, options);
}

bool AudioSource::play() {
    // Must come before voice_ is overwritten, or a looping clip would play on with no handle left
    // to stop it.
    if (AudioSystem* audio = AudioSystem::current()) audio->stop(voice_);
    voice_ = start(clip, loop, volume);
    appliedVolume_ = volume;
    return static_cast<bool>(voice_);
}

bool AudioSource::playOneShot(const std::string& clipName, float volumeScale) {
    AudioSystem* audio = AudioSystem::current();
    if (!audio) return false;
    // Prunes finished one-shots before adding another, so the list doesn't grow with every shot.
    std::erase_if(oneShots_, [audio](Voice v) { return !audio->isPlaying(v); });
    // The gain is fixed here: volume 0.5 with scale 0.5 starts at 0.25, and later volume changes
    // don't reach one-shots.
    const Voice v = start(clipName, false, volume * volumeScale);
    if (v) oneShots_.push_back(v);
    return static_cast<bool>(v);
}

void AudioSource::stop() {
    if (AudioSystem* audio = AudioSystem::current()) {
        audio->stop(voice_);
        for (Voice v : oneShots_) audio->stop(v);
    }
    // Emptying the handles makes a repeated stop harmless, as when deactivation is followed by
    // destruction.
    voice_ = {};
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    const AudioSystem* audio = AudioSystem::current();
    return audio && audio->isPlaying(voice_);
}

void AudioSource::onBegin() {
    if (playOnBegin) play();
}

void AudioSource::onLateFrame() {
    AudioSystem* audio = AudioSystem::current();
    if (!audio) return;
    if (volume != appliedVolume_) {
        audio->setVolume(voice_, volume);
        appliedVolume_ = volume;
    }
    // Switching spatial on during play makes a plain voice positioned; switching it off leaves the
    // voice at its last position.
    if (spatial) {
        const glm::vec3 here = transform().position();
        if (audio->isPlaying(voice_)) audio->setPosition(voice_, here);
        for (Voice v : oneShots_)
            if (audio->isPlaying(v)) audio->setPosition(v, here);
    }
}

void AudioSource::onDeactivate() { stop(); }
void AudioSource::onDestroy() { stop(); }

}  // namespace bb
