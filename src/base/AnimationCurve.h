#pragma once
// A curve of keys (time, value), read between keys by straight lines and held flat beyond the
// first and last key. In data: {"keys": [[0, 0], [0.1, 0.3], [0.5, 0]]}.
#include <vector>

#include <glm/glm.hpp>

#include "scene/Reflect.h"

namespace bb {

struct AnimationCurve {
    std::vector<glm::vec2> keys;  ///< (time, value), in rising time

    /// 0 for a curve without keys.
    float Evaluate(float time) const;
    void reflect(Reflector& r) { r.field("keys", keys); }
};

}  // namespace bb
