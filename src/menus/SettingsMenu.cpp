/*
 * Ties the two volume sliders to the stored preferences, the audio mixer and the percentage
 * labels. A slider move stores its value, flushes the preferences and then calls
 * UpdateAudioVolume, which refreshes both channels together. When a slider is not set, the stored
 * preference stands in for its value. The static functions need no menu on screen, so stored
 * volumes can be applied without one.
 */
#include "menus/SettingsMenu.h"

#include <cmath>

#include "audio/AudioMath.h"
#include "audio/AudioSystem.h"
#include "base/PrefKeys.h"
#include "store/Prefs.h"

namespace bb {

namespace {
void setMixer(const char* parameter, float value) {
    // With no current audio system the volume is not applied, and nothing is reported.
    if (AudioSystem* audio = AudioSystem::current()) audio->setParameter(parameter, SettingsMenu::volumeToDb(value));
}
}  // namespace

void SettingsMenu::describe(TypeBuilder<SettingsMenu>& t) {
    t.op("UpdateAudioVolume", &SettingsMenu::UpdateAudioVolume);
    t.op("SetMusicLevel", &SettingsMenu::SetMusicLevel);
    t.op("SetSfxLevel", &SettingsMenu::SetSfxLevel);
}

float SettingsMenu::volumeToDb(float value) {
    if (!(value > kMinVolume)) value = kMinVolume;  // NaN too
    // Amplitude to decibels: 1 gives 0 dB, 0.5 about -6 dB and 0.1 gives -20 dB. The clamp above
    // keeps zero and negative values away from the logarithm, and kSilentDb is the lowest result.
    return std::max(kSilentDb, 20.0f * std::log10(value));
}

std::string SettingsMenu::volumeLabel(float value) {
    // Written as a negation so that NaN, which fails every comparison, also becomes 0 and reads "0
    // %".
    if (!(value > 0)) value = 0;
    // note: a hair of tolerance so that 0.29 reads 29, not 28, after the float multiplication
    return std::to_string(static_cast<int>(std::floor(value * 100.0f + 1e-3f))) + " %";
}

void SettingsMenu::applyStoredVolumes() {
    setMixer("Music", PrefKeys::Musicvolume().get());
    setMixer("SFX", PrefKeys::SFXvolume().get());
}

void SettingsMenu::onActivate() {
    // The callback captures this, so the subscription has to end in onDeactivate; the id is kept
    // for that.
    if (MusicSlider) musicSub_ = MusicSlider->onValueChanged.subscribe([this](float) { SetMusicLevel(); });
    if (SfxSlider) sfxSub_ = SfxSlider->onValueChanged.subscribe([this](float) { SetSfxLevel(); });
}

void SettingsMenu::onDeactivate() {
    if (MusicSlider && musicSub_) MusicSlider->onValueChanged.unsubscribe(musicSub_);
    if (SfxSlider && sfxSub_) SfxSlider->onValueChanged.unsubscribe(sfxSub_);
    // Zero stands for no subscription, so a second deactivation does not unsubscribe again.
    musicSub_ = sfxSub_ = 0;
}

void SettingsMenu::onBegin() {
    // Set without notifying, because the change handler would write the value just read back to
    // the store and flush it. The mixer and labels are therefore updated by the explicit call
    // below.
    if (MusicSlider) MusicSlider->setValueWithoutNotify(PrefKeys::Musicvolume().get());
    if (SfxSlider) SfxSlider->setValueWithoutNotify(PrefKeys::SFXvolume().get());
    UpdateAudioVolume();
}

void SettingsMenu::UpdateAudioVolume() {
    const float music = MusicSlider ? MusicSlider->value() : PrefKeys::Musicvolume().get();
    const float sfx = SfxSlider ? SfxSlider->value() : PrefKeys::SFXvolume().get();
    setMixer("Music", music);
    setMixer("SFX", sfx);
    if (musicVolText) musicVolText->text = volumeLabel(music);
    if (sfxVolText) sfxVolText->text = volumeLabel(sfx);
}

void SettingsMenu::SetMusicLevel() {
    if (MusicSlider) PrefKeys::Musicvolume().set(MusicSlider->value());
    Prefs::flush();
    UpdateAudioVolume();
}

void SettingsMenu::SetSfxLevel() {
    if (SfxSlider) PrefKeys::SFXvolume().set(SfxSlider->value());
    Prefs::flush();
    UpdateAudioVolume();
}

void SettingsMenu::reflect(Reflector& r) {
    r.field("MusicSlider", MusicSlider);
    r.field("SfxSlider", SfxSlider);
    r.field("musicVolText", musicVolText);
    r.field("sfxVolText", sfxVolText);
}

// The registered name is not the class name; whatever looks the component up by name needs this
// exact spelling.
BB_COMPONENT(SettingsMenu, "SettingMananger");

}  // namespace bb
