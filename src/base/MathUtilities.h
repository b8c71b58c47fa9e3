#pragma once
// Easing blends: each goes from start to end as value runs from 0 to 1, the fraction shaped
// by a curve. The shaped fraction, not the value, is held within 0..1.
#include <algorithm>
#include <cmath>
#include <numbers>

namespace bb {

class MathUtilities {
public:
    /// Eases out: fast at the start, slow at the end.
    static float Sinerp(float start, float end, float value) {
        return blend(start, end, std::sin(value * std::numbers::pi_v<float> * 0.5f));
    }
    /// Eases in: slow at the start, fast at the end.
    static float Coserp(float start, float end, float value) {
        return blend(start, end, 1.0f - std::cos(value * std::numbers::pi_v<float> * 0.5f));
    }
    /// Eases in and out (smoothstep).
    static float CoSinLerp(float start, float end, float value) {
        return blend(start, end, value * value * (3.0f - 2.0f * value));
    }

private:
    static float blend(float start, float end, float fraction) {
        return start + (end - start) * std::clamp(fraction, 0.0f, 1.0f);
    }
};

}  // namespace bb
