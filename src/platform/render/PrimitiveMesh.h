#pragma once
// Vertex data of the unit primitives (see Primitive.h for their sizes).
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "render/Primitive.h"

namespace bb {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;  ///< triangles, counter-clockwise seen from outside
};

MeshData buildPrimitiveMesh(Primitive primitive);

}  // namespace bb
