#pragma once
// Layer-mask fields in data: a list of physics layer names, e.g. "CollisionLayer":
// ["Environment", "Ground"]. Unknown names are logged by the physics layers and left out.
#include <string_view>

#include "physics/PhysicsLayers.h"
#include "scene/Reflect.h"

namespace bb {

void reflectLayerMask(Reflector& r, std::string_view name, LayerMask& mask);

}  // namespace bb
