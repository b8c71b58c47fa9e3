#pragma once
// The numbers behind the mixer: decibel gains, mixer groups and how a positioned sound is
// panned and attenuated from the listener. Pure functions, usable without a device.
#include <array>
#include <glm/glm.hpp>
#include <optional>
#include <string_view>

namespace bb {

/// Gains at or below this many decibels are silence (gain 0).
inline constexpr float kSilentDb = -80.0f;

/// Linear gain of a level in decibels: 0 dB = 1, -6.02 dB ~ 0.5, <= -80 dB = 0. NaN is silent.
float dbToGain(float db);
/// Level in decibels of a linear gain; 0 or less (and NaN) gives kSilentDb.
float gainToDb(float gain);

/// The output groups of the mixer. Every sound plays in Music or Sfx; both pass through Master.
enum class MixerGroup { Master, Music, Sfx };
inline constexpr std::array<std::string_view, 3> kMixerGroupNames = {"Master", "Music", "SFX"};
std::string_view mixerGroupName(MixerGroup group);
/// "Master", "Music", "SFX" (case-insensitive, "Sfx" too); nothing for any other name.
std::optional<MixerGroup> mixerGroupFromName(std::string_view name);

/// The group levels of the mixer, in decibels (the float parameters the settings screen sets).
struct MixerLevels {
    float masterDb = 0.0f;
    float musicDb = 0.0f;
    float sfxDb = 0.0f;

    float& db(MixerGroup group);
    float db(MixerGroup group) const;
    /// Linear gain a sound routed to `group` gets: its group's gain times the master gain
    /// (Master itself: the master gain alone).
    float gain(MixerGroup group) const;
};

/// Where the listener is and which way it looks (the camera, as a rule).
struct ListenerPose {
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, -1.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
};

/// How a positioned sound fades with distance.
struct Rolloff {
    float minDistance = 4.0f;    ///< metres; full volume up to here
    float maxDistance = 500.0f;  ///< metres; beyond this the level no longer falls
};

/// Stereo placement of a positioned sound.
struct SpatialMix {
    float pan = 0.0f;          ///< -1 fully left, 0 centre, +1 fully right
    float attenuation = 1.0f;  ///< distance gain, 0..1
    float left = 1.0f;         ///< left channel gain from the pan, 0..1 (centre: 1)
    float right = 1.0f;        ///< right channel gain from the pan, 0..1 (centre: 1)
};

/// Inverse-distance rolloff: 1 within minDistance, minDistance / d beyond it, held at its
/// value past maxDistance.
float distanceAttenuation(float distance, const Rolloff& rolloff);
/// Pan and attenuation of a sound at `source` heard by `listener`. A sound on the listener
/// (or a degenerate orientation) is centred.
SpatialMix spatialMix(const ListenerPose& listener, glm::vec3 source, const Rolloff& rolloff);

}  // namespace bb
