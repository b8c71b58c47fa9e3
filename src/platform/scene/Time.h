#pragma once
// The game's view of time, maintained by the engine's frame loop. Inside onPhysicsTick,
// deltaTime() is the fixed step.
#include <cstdint>

namespace bb {

class Time {
public:
    /// Scaled seconds since the engine started (the fixed-step time inside physics ticks).
    static double time();
    /// Real seconds since the engine started, unaffected by the time scale.
    static double unscaledTime();
    /// Scaled seconds of this frame (the fixed step inside physics ticks).
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float timeScale();
    /// 0 freezes scaled time: scaled waits, delayed calls and fixed steps stop.
    static void setTimeScale(float scale);
    static std::int64_t frameCount();
    /// Longest frame the loop accounts for, in real seconds.
    static constexpr float maximumDeltaTime = 1.0f / 3.0f;
    /// Local date and time from the engine's clock, as 100 ns ticks since 0001-01-01.
    static std::int64_t localTicks();
};

}  // namespace bb
