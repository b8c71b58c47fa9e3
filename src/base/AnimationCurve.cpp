/*
 * Finds the pair of keys around a time and interpolates between them.
 */
#include "base/AnimationCurve.h"

namespace bb {

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().x) return keys.front().y;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const glm::vec2 a = keys[i - 1], b = keys[i];
        if (time > b.x) continue;
        const float span = b.x - a.x;
        // Keys (0, 0) and (0.1, 0.3) at time 0.05 give 0.15.
        return span > 0 ? a.y + (b.y - a.y) * (time - a.x) / span : b.y;
    }
    return keys.back().y;
}

}  // namespace bb
