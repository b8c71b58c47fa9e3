#pragma once
// Colours at points of a 0..1 run, blended in between (a title that pulses through them).
#include <vector>

#include "scene/Reflect.h"

namespace bb {

struct ColorKey {
    float time = 0;   ///< 0..1
    Color color{1, 1, 1, 1};
    void reflect(Reflector& r) {
        r.field("time", time);
        r.field("color", color);
    }
};

struct ColorGradient {
    std::vector<ColorKey> keys;  ///< in increasing time

    /// The colour at t (clamped to the first and last keys); white with no keys.
    Color evaluate(float t) const;
    void reflect(Reflector& r) { r.field("keys", keys); }
};

/// Runs 0 → 1 → 0 every 2 units of x.
float pingPong(float x, float length = 1.0f);

}  // namespace bb
