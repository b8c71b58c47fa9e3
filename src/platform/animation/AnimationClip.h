#pragma once
// One animation clip of the humanoid rig: keyframed joint angles per bone and the hips' offset,
// events at chosen times, and an optional root-motion curve. Clips are content, loaded with
// their controller (AnimatorController.h); this file only samples them.
#include <string>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

#include "render/Rig.h"

namespace bb {

/// The optional argument of a clip event: none, a text (a sound or projectile name) or a
/// number (a shake intensity).
using AnimationEventArg = std::variant<std::monostate, std::string, float>;

/// A named event raised when playback passes `time` (clip seconds, 0..duration).
struct AnimationEvent {
    float time = 0.0f;
    std::string name;
    AnimationEventArg arg;
};

/// A key of a vector track: seconds from the clip start and the value at that time.
struct Vec3Key {
    float time = 0.0f;
    glm::vec3 value{0.0f};
};

/// Keys sorted by time (strictly increasing). An empty track reads as zero.
using Vec3Track = std::vector<Vec3Key>;

/// The slopes at a track's keys for one clip length, worked out once so that sampling a pose
/// is a key search and a cubic. Used only while it fits the track (same number of keys, same
/// length); otherwise sampling works the slopes out as it goes, with the same result.
struct TrackSlopes {
    double period = -1.0;
    std::size_t keys = 0;
    std::vector<glm::vec3> held;     ///< key j of the track played once, at index j
    std::vector<glm::vec3> wrapped;  ///< keys -1..n of the looping track, at index j + 1

    bool fits(const Vec3Track& track, double length) const { return keys == track.size() && period == length; }
};
TrackSlopes slopesOf(const Vec3Track& track, double period);

struct AnimationClip {
    std::string name;
    float duration = 1.0f;  ///< seconds, > 0
    bool loop = false;
    std::array<Vec3Track, kBoneCount> bones;  ///< joint angles in degrees, per bone
    Vec3Track offset;                         ///< hips offset from the model origin, metres
    std::vector<AnimationEvent> events;       ///< sorted by time
    Vec3Track rootMotion;                     ///< local position offset of the model, metres

    /// Slopes of the tracks above, from prepare(); a clip that was never prepared (or changed
    /// since) samples the same, only slower.
    std::array<TrackSlopes, kBoneCount> boneSlopes;
    TrackSlopes offsetSlopes;
    TrackSlopes rootSlopes;
    /// Works out the slopes; call once the keys and the duration are set (the loader does).
    void prepare();

    /// The pose at `time` seconds. Looping clips wrap (the last key eases back into the
    /// first); other clips hold their first and last keys outside the keyed range.
    Pose sample(double time) const { return sample(time, loop); }
    /// As above, played looping or not regardless of the clip's own flag (a state may
    /// override it).
    Pose sample(double time, bool looping) const;

    /// Root-motion offset at `time` seconds of unwrapped playback: a looping clip adds one
    /// whole cycle's travel per completed loop, so the motion accumulates.
    glm::vec3 rootPosition(double time) const { return rootPosition(time, loop); }
    glm::vec3 rootPosition(double time, bool looping) const;
};

/// Smooth interpolation of a track at `time` (0..period). Tangents come from the neighbouring
/// keys and are flattened where a key is a turning point, so a strike reaches its keyed pose
/// without overshooting. `wrap` makes the track periodic with the given period.
glm::vec3 sampleTrack(const Vec3Track& track, double time, double period, bool wrap);
/// As above, with the track's slopes worked out beforehand (ignored when they do not fit).
glm::vec3 sampleTrack(const Vec3Track& track, const TrackSlopes& slopes, double time, double period, bool wrap);

/// Mix of two poses: 0 gives `a`, 1 gives `b` (angles up to whole turns: each joint turns the
/// short way, so a pose that ends two spins round blends back without unwinding).
Pose blendPoses(const Pose& a, const Pose& b, float weight);

}  // namespace bb
