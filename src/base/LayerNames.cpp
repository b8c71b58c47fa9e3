/*
 * Converts a layer mask to a list of layer names and, when reading, back again. Bits 0 and 3, for
 * example, give two names, which read back as 1 | 8 = 9.
 */
#include "base/LayerNames.h"

#include <string>
#include <vector>

#include "log/Log.h"
#include "physics/Physics.h"

namespace bb {

void reflectLayerMask(Reflector& r, std::string_view name, LayerMask& mask) {
    const PhysicsLayers& layers = Physics::layers();
    std::vector<std::string> names;
    for (int layer = 0; layer < kLayerCount; ++layer)
        if ((mask >> layer) & 1u) names.push_back(layers.name(layer));
    r.field(name, names);
    if (!r.reading()) return;
    LayerMask read = 0;
    for (const std::string& n : names) {
        const int layer = layers.layer(n);
        if (layer < 0) log::error("unknown physics layer \"", n, "\" in ", name);
        else read |= 1u << layer;
    }
    // Replaces the old mask: an empty list gives 0.
    mask = read;
}

}  // namespace bb
