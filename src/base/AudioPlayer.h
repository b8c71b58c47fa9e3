#pragma once
// Plays sounds by name: one-shots on its own audio source, positioned sounds on short-lived
// scene objects, and looping music. The last one created is what GlobalAudioPlayer plays on.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "base/AudioItem.h"
#include "audio/AudioMath.h"
#include "audio/AudioSource.h"
#include "scene/Component.h"
#include "scene/Ref.h"

namespace bb {

class Transform;

class AudioPlayer : public Component {
public:
    std::vector<AudioItem> AudioList;
    Ref<AudioSource> source;  ///< own source, taken (or added) at onCreate; carries one-shots
    float musicVolume = 1;    ///< from GameSettings.MusicVolume when present
    float sfxVolume = 1;      ///< from GameSettings.SFXVolume when present
    Ref<AudioSource> audioSource;              ///< the music started last
    MixerGroup mastermixer = MixerGroup::Music;  ///< output group of music sources
    /// A name no item has but a synthesised clip has plays that clip (as an item of volume 1).
    bool useClipBank = true;

    void onCreate() override;

    void playSFX(const std::string& name);
    void playSFXAtPosition(const std::string& name, glm::vec3 position, Transform* parent);
    /// Parent: the root of this player's own hierarchy.
    void playSFXAtPosition(const std::string& name, glm::vec3 position);
    void playMusic(const std::string& name);
    /// Stops the music started last, if any item has that name.
    void stopmusic(const std::string& name);

    void reflect(Reflector& r) override;
    static void describe(TypeBuilder<AudioPlayer>& b);

private:
    /// Adds the implicit item of a synthesised clip; false when there is none.
    bool adoptClip(const std::string& name);
};

}  // namespace bb
