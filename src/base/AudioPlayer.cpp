/*
 * Answers sound requests by walking AudioList for items of the asked name. A name without an item
 * may be adopted from the synthesised clips, after which the request runs over the list again.
 * One-shots share the player's own source, a positioned play gets a new scene object with its own
 * source, and music gets a new object whose source is remembered in audioSource for stopmusic.
 */
#include "base/AudioPlayer.h"

#include <algorithm>

#include "base/GameSettings.h"
#include "base/GlobalAudioPlayer.h"
#include "audio/AudioSystem.h"
#include "scene/GameObject.h"
#include "log/Log.h"
#include "scene/Random.h"
#include "scene/Scene.h"
#include "scene/Time.h"

namespace bb {

BB_COMPONENT(AudioPlayer, "AudioPlayer");

// playedOnce is not among the fields, so a lastTimePlayed that comes from data does not hold back
// the first positioned play.
void AudioItem::reflect(Reflector& r) {
    r.field("name", name);
    r.field("volume", volume);
    r.field("MinTimeBetweenCall", MinTimeBetweenCall);
    r.field("loop", loop);
    r.field("clip", clip);
    r.field("lastTimePlayed", lastTimePlayed);
}

namespace {

// The clip list must not be empty; both callers test that before they ask.
const std::string& randomClip(const AudioItem& item) {
    return item.clip[static_cast<std::size_t>(Random::range(0, static_cast<int>(item.clip.size())))];
}

}  // namespace

// A source set beforehand wins, then one already on this object, and only then is a new one added.
// Without game settings the volumes keep the values they had.
void AudioPlayer::onCreate() {
    GlobalAudioPlayer::audioPlayer = this;
    if (!source) source = gameObject().getComponent<AudioSource>();
    if (!source) source = gameObject().addComponent<AudioSource>();
    if (const auto settings = GameSettings::load()) {
        musicVolume = settings->MusicVolume;
        sfxVolume = settings->SFXVolume;
    }
}

// The new item takes the defaults of AudioItem: volume 1, no loop and no spacing between plays. It
// appends to AudioList, which can move the items in memory, so it must not be called from inside a
// loop over that list.
bool AudioPlayer::adoptClip(const std::string& name) {
    const AudioSystem* audio = AudioSystem::current();
    if (!useClipBank || !audio || !audio->clip(name)) return false;
    AudioItem item;
    item.name = name;
    item.clip = {name};
    AudioList.push_back(std::move(item));
    return true;
}

void AudioPlayer::playSFX(const std::string& name) {
    bool found = false;
    for (const AudioItem& item : AudioList) {
        if (item.name != name) continue;
        found = true;
        if (item.clip.empty() || !source) continue;
        // Volume and loop are set anew before each one-shot because all items share this source;
        // an sfxVolume of 0.5 and an item volume of 0.8 give 0.4.
        source->volume = sfxVolume * item.volume;
        source->loop = item.loop;
        source->playOneShot(randomClip(item));
    }
    // The second call finds the adopted item, so this goes one level deep at most.
    if (!found && adoptClip(name)) return playSFX(name);
    if (!found) log::info("no sfx found with name: ", name);
}

void AudioPlayer::playSFXAtPosition(const std::string& name, glm::vec3 position, Transform* parent) {
    bool found = false;
    const float now = static_cast<float>(Time::time());
    for (AudioItem& item : AudioList) {
        if (item.name != name) continue;
        // Set before the spacing test, and also for an item without clips, so such a name is
        // neither adopted nor logged as missing.
        found = true;
        // note: a play too soon after the last one stops the whole request, later items too.
        if (item.playedOnce && now - item.lastTimePlayed < item.MinTimeBetweenCall) return;
        item.playedOnce = true;
        item.lastTimePlayed = now;
        const std::string clip = item.clip.empty() ? std::string() : randomClip(item);

        GameObject* sound = gameObject().scene().createObject(name, parent ? &parent->gameObject() : nullptr);
        sound->transform().setPosition(position);
        auto* s = sound->addComponent<AudioSource>();
        s->clip = clip;
        s->spatial = true;
        s->minDistance = 4;
        s->volume = item.volume * sfxVolume;
        s->group = source ? source->group : MixerGroup::Sfx;
        s->loop = item.loop;
        s->play();
        if (!item.loop && !clip.empty()) {
            // Removes itself when the sound ends; a clip nobody can play ends at once.
            const AudioSystem* audio = AudioSystem::current();
            const AudioClip* c = audio ? audio->clip(clip) : nullptr;
            gameObject().scene().destroy(sound, c ? static_cast<float>(c->seconds()) : 0.0f);
        }
    }
    if (!found && adoptClip(name)) return playSFXAtPosition(name, position, parent);
    if (!found) log::info("no sfx found with name: ", name);
}

void AudioPlayer::playSFXAtPosition(const std::string& name, glm::vec3 position) {
    playSFXAtPosition(name, position, transform().root());
}

void AudioPlayer::playMusic(const std::string& name) {
    GameObject* music = gameObject().scene().createObject("Music");
    auto* s = music->addComponent<AudioSource>();
    audioSource = s;
    s->group = mastermixer;
    // Adoption has to come before the loop below, which then finds the new item like any other.
    if (std::none_of(AudioList.begin(), AudioList.end(), [&](const AudioItem& i) { return i.name == name; }))
        adoptClip(name);
    for (const AudioItem& item : AudioList) {
        if (item.name != name || item.clip.empty()) continue;
        s->clip = item.clip.front();
        // Music repeats whatever the item's own loop flag says.
        s->loop = true;
        s->volume = musicVolume * item.volume;
        s->play();
    }
}

void AudioPlayer::stopmusic(const std::string& name) {
    const bool known =
        std::any_of(AudioList.begin(), AudioList.end(), [&](const AudioItem& i) { return i.name == name; });
    if (known && audioSource) audioSource->stop();
}

void AudioPlayer::reflect(Reflector& r) {
    r.field("AudioList", AudioList);
    r.field("source", source);
    r.field("musicVolume", musicVolume);
    r.field("sfxVolume", sfxVolume);
    r.field("audioSource", audioSource);
    r.field("mastermixer", mastermixer);
    r.field("useClipBank", useClipBank);
}

void AudioPlayer::describe(TypeBuilder<AudioPlayer>& b) {
    b.op("playSFX", &AudioPlayer::playSFX);
    b.op("playMusic", &AudioPlayer::playMusic);
    b.op("stopmusic", &AudioPlayer::stopmusic);
}

}  // namespace bb
