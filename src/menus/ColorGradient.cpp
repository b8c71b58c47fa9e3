/*
 * Blends a colour linearly between time-ordered keys, and folds a growing value into a
 * back-and-forth run that can serve as the sample time.
 */
#include "menus/ColorGradient.h"

#include <cmath>

namespace bb {

Color ColorGradient::evaluate(float t) const {
    if (keys.empty()) return {1, 1, 1, 1};
    if (t <= keys.front().time) return keys.front().color;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const ColorKey& a = keys[i - 1];
        const ColorKey& b = keys[i];
        if (t > b.time) continue;
        const float span = b.time - a.time;
        // Keys at 0.2 and 0.6 with t = 0.3 give f = 0.25.
        const float f = span > 0 ? (t - a.time) / span : 1.0f;
        return {a.color.r + (b.color.r - a.color.r) * f, a.color.g + (b.color.g - a.color.g) * f,
                a.color.b + (b.color.b - a.color.b) * f, a.color.a + (b.color.a - a.color.a) * f};
    }
    return keys.back().color;
}

float pingPong(float x, float length) {
    if (length <= 0) return 0;
    const float m = std::fmod(std::fabs(x), 2 * length);
    // With length 1, x = 1.3 gives m = 1.3 and returns 0.7.
    return m <= length ? m : 2 * length - m;
}

}  // namespace bb
