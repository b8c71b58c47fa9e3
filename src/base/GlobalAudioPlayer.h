#pragma once
// Play a sound effect or music by name from anywhere. Every call does nothing when no audio
// player exists; an empty effect name does nothing and logs nothing.
#include "base/AudioPlayer.h"
#include "base/Carried.h"
#include <string>

#include <glm/glm.hpp>

#include "scene/Ref.h"

namespace bb {

class AudioPlayer;
class Transform;

class GlobalAudioPlayer {
public:
    /// The audio player created last (empty once it is destroyed).
    static inline Carried<Ref<AudioPlayer>> audioPlayer{"GlobalAudioPlayer.audioPlayer", {}};

    static void PlaySFX(const std::string& name);
    /// Parent: the audio player's root.
    static void PlaySFXAtPosition(const std::string& name, glm::vec3 position);
    static void PlaySFXAtPosition(const std::string& name, glm::vec3 position, Transform* parent);
    static void PlayMusic(const std::string& name);
    static void stopmusic(const std::string& name);
};

}  // namespace bb
