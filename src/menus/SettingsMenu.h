#pragma once
// The volume screen: a music and an effects slider, stored in the preference store and set on
// the audio mixer's "Music" and "SFX" groups in decibels, each with a label ("50 %").
#include <string>

#include "scene/Component.h"
#include "scene/GameObject.h"
#include "scene/Event.h"
#include "scene/Ref.h"
#include "ui/Slider.h"
#include "ui/Text.h"

namespace bb {

class SettingsMenu : public Component {
public:
    /// Slider values at or below this are taken as this: 20 × log10(0) has no finite value.
    /// It gives the mixer's silence, -80 dB.
    static constexpr float kMinVolume = 0.0001f;

    Ref<ui::Slider> MusicSlider;
    Ref<ui::Slider> SfxSlider;
    Ref<ui::Text> musicVolText;
    Ref<ui::Text> sfxVolText;

    void onActivate() override;
    void onDeactivate() override;
    /// The sliders from the store ("Musicvolume", "SFXvolume", 0.75 each), then the mixer.
    void onBegin() override;

    void UpdateAudioVolume();
    /// Stores the music slider's value, flushes the store, updates the mixer.
    void SetMusicLevel();
    void SetSfxLevel();

    /// Decibels for a slider value: 20 × log10(value), never below the mixer's silence and
    /// never infinite or NaN.
    static float volumeToDb(float value);
    /// The label: the value × 100 truncated, a space and "%".
    static std::string volumeLabel(float value);
    /// Sets the mixer from the stored volumes (at launch, before any volume screen).
    static void applyStoredVolumes();

    void reflect(Reflector& r) override;
    static void describe(TypeBuilder<SettingsMenu>& t);

private:
    Event<float>::Id musicSub_ = 0, sfxSub_ = 0;
};

}  // namespace bb
