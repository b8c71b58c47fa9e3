/*
 * Converts between decibels and linear gain, combines group levels with the master, and places a
 * sound relative to the listener. spatialMix returns distance gain and side gains separately, so
 * its caller has to multiply them.
 */
#include "audio/AudioMath.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace bb {

float dbToGain(float db) {
    // At -20 dB the gain is 0.1; at -80 dB it drops straight to 0.
    if (!(db > kSilentDb)) return 0.0f;  // also catches NaN
    return std::pow(10.0f, db / 20.0f);
}

float gainToDb(float gain) {
    if (!(gain > 0.0f)) return kSilentDb;
    return std::max(kSilentDb, 20.0f * std::log10(gain));
}

std::string_view mixerGroupName(MixerGroup group) { return kMixerGroupNames[static_cast<int>(group)]; }

std::optional<MixerGroup> mixerGroupFromName(std::string_view name) {
    for (std::size_t i = 0; i < kMixerGroupNames.size(); ++i) {
        const std::string_view known = kMixerGroupNames[i];
        if (known.size() != name.size()) continue;
        bool same = true;
        for (std::size_t c = 0; c < name.size() && same; ++c)
            same = std::tolower(static_cast<unsigned char>(name[c])) ==
                   std::tolower(static_cast<unsigned char>(known[c]));
        if (same) return static_cast<MixerGroup>(i);
    }
    return std::nullopt;
}

float& MixerLevels::db(MixerGroup group) {
    switch (group) {
        case MixerGroup::Master: return masterDb;
        case MixerGroup::Music: return musicDb;
        case MixerGroup::Sfx: break;
    }
    return sfxDb;
}

// The cast is harmless, as the other overload only picks a field and the value is returned as a
// copy.
float MixerLevels::db(MixerGroup group) const { return const_cast<MixerLevels*>(this)->db(group); }

float MixerLevels::gain(MixerGroup group) const {
    const float master = dbToGain(masterDb);
    if (group == MixerGroup::Master) return master;
    // Gains multiply as decibels add: master and music at -6 dB each give about 0.25. Either one
    // at -80 dB silences the group.
    return master * dbToGain(db(group));
}

float distanceAttenuation(float distance, const Rolloff& rolloff) {
    // The lower bounds prevent a division by zero and keep the range in order. With 4 and 500, a
    // distance of 8 gives 0.5, and 1000 gives 4 / 500 = 0.008.
    const float minDistance = std::max(rolloff.minDistance, 1e-3f);
    const float maxDistance = std::max(rolloff.maxDistance, minDistance);
    if (!(distance > minDistance)) return 1.0f;
    return minDistance / std::min(distance, maxDistance);
}

SpatialMix spatialMix(const ListenerPose& listener, glm::vec3 source, const Rolloff& rolloff) {
    SpatialMix mix;
    const glm::vec3 offset = source - listener.position;
    const float distance = glm::length(offset);
    mix.attenuation = distanceAttenuation(distance, rolloff);

    // Left-handed like the picture: the listener's right is up × forward.
    const glm::vec3 right = glm::cross(listener.up, listener.forward);
    const float rightLength = glm::length(right);
    // Both lengths are divisors below; when one is too small, pan keeps its default of 0.
    if (distance > 1e-4f && rightLength > 1e-6f && std::isfinite(distance)) {
        mix.pan = std::clamp(glm::dot(offset / distance, right / rightLength), -1.0f, 1.0f);
    }
    // Balance law: the centre keeps both sides at full level, a side fades the other out.
    mix.left = std::min(1.0f, 1.0f - mix.pan);
    // A pan of 0.5 gives left 0.5 and right 1.
    mix.right = std::min(1.0f, 1.0f + mix.pan);
    return mix;
}

}  // namespace bb
