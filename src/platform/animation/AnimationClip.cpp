/*
 * Samples keyframed tracks with cubic segments to produce poses and root offsets. sample() and
 * rootPosition() first bring the playback time into the clip's range, then sampleTrack() finds the
 * two surrounding keys and blends them using a slope at each. prepare() stores those slopes for
 * both looping and held playback; when the stored ones do not fit, the same tangentAt() computes
 * them on demand.
 */
#include "animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace bb {
namespace {

struct TimedValue {
    double time;
    glm::vec3 value;
};

// Key j of the track, extended periodically when wrapping and clamped otherwise.
TimedValue keyAt(const Vec3Track& track, long j, double period, bool wrap) {
    const long n = long(track.size());
    if (!wrap) {
        const Vec3Key& k = track[std::size_t(std::clamp(j, 0L, n - 1))];
        return {k.time, k.value};
    }
    // Rounds towards minus infinity, where plain division would round -1 / 4 to 0 and index before
    // the track. With n = 4, j = -1 gives cycle -1 and key 3 one period earlier; j = 4 gives cycle
    // 1 and key 0 one period later.
    const long cycle = (j >= 0) ? j / n : -((-j + n - 1) / n);
    const Vec3Key& k = track[std::size_t(j - cycle * n)];
    return {k.time + double(cycle) * period, k.value};
}

// Slope at key j: the neighbours' secant, flattened at turning points and limited to three
// times the smaller adjacent slope, so the curve never swings past a keyed value.
glm::vec3 tangentAt(const Vec3Track& track, long j, double period, bool wrap) {
    const long n = long(track.size());
    if (!wrap && (j <= 0 || j >= n - 1)) return glm::vec3(0.0f);
    const TimedValue prev = keyAt(track, j - 1, period, wrap);
    const TimedValue here = keyAt(track, j, period, wrap);
    const TimedValue next = keyAt(track, j + 1, period, wrap);
    const double h1 = here.time - prev.time;
    const double h2 = next.time - here.time;
    // Avoids dividing by a vanishing interval, as when a looping track has keys at both 0 and the
    // period: across the seam they fall at the same time.
    if (h1 <= 1e-9 || h2 <= 1e-9) return glm::vec3(0.0f);
    glm::vec3 m(0.0f);
    for (int c = 0; c < 3; ++c) {
        const double s1 = (here.value[c] - prev.value[c]) / h1;
        const double s2 = (next.value[c] - here.value[c]) / h2;
        if (s1 * s2 <= 0.0) continue;
        // With keys one second apart and values 0, 1, 11, the secant is 5.5 but the smaller
        // adjacent slope is 1, so the result is limited to 3.
        double slope = (next.value[c] - prev.value[c]) / (h1 + h2);
        const double limit = 3.0 * std::min(std::abs(s1), std::abs(s2));
        slope = std::clamp(slope, -limit, limit);
        m[c] = float(slope);
    }
    return m;
}

// The sampling itself; `slopes` null: each slope is worked out from the keys when needed.
glm::vec3 sampleWith(const Vec3Track& track, const TrackSlopes* slopes, double time, double period, bool wrap) {
    if (track.empty()) return glm::vec3(0.0f);
    if (track.size() == 1) return track.front().value;
    const long n = long(track.size());
    long j;
    if (wrap) {
        time = std::clamp(time, 0.0, period);
        if (time < track.front().time) {
            // Before the first key, the segment starts at the last key of the previous cycle. With
            // keys at 0.2, 0.5 and 0.8 and period 1, time 0.1 lies between -0.2 and 0.2, so u is
            // 0.75.
            j = -1;
        } else {
            auto it = std::upper_bound(track.begin(), track.end(), time,
                                       [](double t, const Vec3Key& k) { return t < k.time; });
            j = long(it - track.begin()) - 1;
        }
    } else {
        if (time <= track.front().time) return track.front().value;
        if (time >= track.back().time) return track.back().value;
        auto it = std::upper_bound(track.begin(), track.end(), time,
                                   [](double t, const Vec3Key& k) { return t < k.time; });
        j = long(it - track.begin()) - 1;
        if (j >= n - 1) return track.back().value;
    }
    const TimedValue a = keyAt(track, j, period, wrap);
    const TimedValue b = keyAt(track, j + 1, period, wrap);
    const double h = b.time - a.time;
    if (h <= 1e-9) return b.value;
    const float u = float(std::clamp((time - a.time) / h, 0.0, 1.0));
    auto slope = [&](long k) {
        if (!slopes) return tangentAt(track, k, period, wrap);
        return wrap ? slopes->wrapped[std::size_t(k + 1)] : slopes->held[std::size_t(k)];
    };
    // Slopes are per second while u runs from 0 to 1, hence the scaling by the segment's length.
    const glm::vec3 ma = slope(j) * float(h);
    const glm::vec3 mb = slope(j + 1) * float(h);
    const float u2 = u * u, u3 = u2 * u;
    return (2 * u3 - 3 * u2 + 1) * a.value + (u3 - 2 * u2 + u) * ma + (-2 * u3 + 3 * u2) * b.value +
           (u3 - u2) * mb;
}

}  // namespace

TrackSlopes slopesOf(const Vec3Track& track, double period) {
    TrackSlopes s;
    s.period = period;
    s.keys = track.size();
    // The lists may stay empty here because sampling returns before it reads a slope when a track
    // has fewer than two keys.
    if (track.size() < 2) return s;
    const long n = long(track.size());
    s.held.reserve(track.size());
    for (long j = 0; j < n; ++j) s.held.push_back(tangentAt(track, j, period, false));
    s.wrapped.reserve(track.size() + 2);
    for (long j = -1; j <= n; ++j) s.wrapped.push_back(tangentAt(track, j, period, true));
    return s;
}

glm::vec3 sampleTrack(const Vec3Track& track, double time, double period, bool wrap) {
    return sampleWith(track, nullptr, time, period, wrap);
}

glm::vec3 sampleTrack(const Vec3Track& track, const TrackSlopes& slopes, double time, double period, bool wrap) {
    return sampleWith(track, slopes.fits(track, period) ? &slopes : nullptr, time, period, wrap);
}

void AnimationClip::prepare() {
    // Widened from float just as sample() and rootPosition() do, so the exact comparison in fits()
    // succeeds.
    const double d = duration;
    for (std::size_t b = 0; b < kBoneCount; ++b) boneSlopes[b] = slopesOf(bones[b], d);
    offsetSlopes = slopesOf(offset, d);
    rootSlopes = slopesOf(rootMotion, d);
}

Pose AnimationClip::sample(double time, bool looping) const {
    double t = time;
    if (looping) {
        t = std::fmod(time, double(duration));
        // fmod keeps the sign of its first argument: with duration 2, time -0.5 becomes 1.5.
        if (t < 0) t += duration;
    } else {
        t = std::clamp(time, 0.0, double(duration));
    }
    Pose pose;
    pose.hipsOffset = sampleTrack(offset, offsetSlopes, t, duration, looping);
    for (std::size_t b = 0; b < kBoneCount; ++b) pose.angles[b] = sampleTrack(bones[b], boneSlopes[b], t, duration, looping);
    return pose;
}

glm::vec3 AnimationClip::rootPosition(double time, bool looping) const {
    if (rootMotion.empty()) return glm::vec3(0.0f);
    const double d = duration;
    if (!looping) return sampleTrack(rootMotion, rootSlopes, std::clamp(time, 0.0, d), d, false);
    // With duration 2 and 3 metres travelled per cycle, time 5 gives 2 cycles and 1 second within:
    // 6 metres plus the curve's value at 1. The curve is sampled unwrapped so that its end does
    // not ease back to its start.
    const double cycles = std::floor(time / d);
    const double within = time - cycles * d;
    const glm::vec3 perCycle = sampleTrack(rootMotion, rootSlopes, d, d, false) - sampleTrack(rootMotion, rootSlopes, 0.0, d, false);
    return float(cycles) * perCycle + sampleTrack(rootMotion, rootSlopes, within, d, false);
}

Pose blendPoses(const Pose& a, const Pose& b, float weight) {
    Pose out;
    out.hipsOffset = glm::mix(a.hipsOffset, b.hipsOffset, weight);
    for (std::size_t i = 0; i < kBoneCount; ++i) {
        glm::vec3 d = b.angles[i] - a.angles[i];
        // From 350 to 10 degrees the difference -340 becomes 20, so half weight gives 360 and full
        // weight 370, the same orientation as 10.
        for (int c = 0; c < 3; ++c) d[c] = std::remainder(d[c], 360.0f);  // the short way round
        out.angles[i] = a.angles[i] + d * weight;
    }
    return out;
}

}  // namespace bb
