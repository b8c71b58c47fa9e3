/*
 * Builds the vertices and triangle indices of each unit shape afresh on every call, with no state
 * kept between calls. One generator per shape appends to an empty mesh, repeating positions
 * wherever neighbouring faces need different normals. The generators leave the corner order of a
 * triangle open, so the last step, shared by all shapes, turns triangles to agree with their
 * normals.
 */
#include "render/PrimitiveMesh.h"

#include <cmath>
#include <utility>

namespace bb {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr int kSegments = 16;

void quad(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

void box(MeshData& m) {
    const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const glm::vec3& n : normals) {
        // The helper axis must not be parallel to the normal, or the cross product is zero and the
        // face collapses to a line. For n = (1, 0, 0), u is +Y and v is +Z, so the first corner is
        // (0.5, -0.5, -0.5).
        const glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        const glm::vec3 v = glm::cross(n, u);
        const auto base = std::uint32_t(m.vertices.size());
        for (glm::vec2 s : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)})
            m.vertices.push_back({(n + u * s.x + v * s.y) * 0.5f, n});
        quad(m, base, base + 1, base + 2, base + 3);
    }
}

// A sphere of radius 0.5 whose upper half is lifted and lower half lowered by `stretch`:
// 0 gives the sphere, 0.5 the capsule of height 2.
void roundedShape(MeshData& m, float stretch) {
    const int rings = 10;
    std::vector<std::pair<float, float>> latitudes;  // angle from the top, y shift
    for (int i = 0; i <= rings / 2; ++i) latitudes.push_back({kPi * float(i) / rings, stretch});
    // The equator, i = 5, is entered a second time with the opposite shift. The strip between its
    // two copies is the capsule's straight side, from y = 0.5 down to -0.5; at stretch 0 it has no
    // area.
    for (int i = rings / 2; i <= rings; ++i) latitudes.push_back({kPi * float(i) / rings, -stretch});
    // The extra column repeats the first meridian, so j + 1 needs no wrap at the seam.
    const int columns = kSegments + 1;
    for (auto [theta, shift] : latitudes) {
        for (int j = 0; j < columns; ++j) {
            const float phi = 2.0f * kPi * float(j) / kSegments;
            const glm::vec3 n(std::sin(theta) * std::sin(phi), std::cos(theta), std::sin(theta) * std::cos(phi));
            m.vertices.push_back({n * 0.5f + glm::vec3(0, shift, 0), n});
        }
    }
    for (std::size_t i = 0; i + 1 < latitudes.size(); ++i)
        for (int j = 0; j < kSegments; ++j) {
            const auto a = std::uint32_t(i * columns + j);
            quad(m, a, a + columns, a + columns + 1, a + 1);
        }
}

void cylinder(MeshData& m) {
    for (int j = 0; j <= kSegments; ++j) {
        const float phi = 2.0f * kPi * float(j) / kSegments;
        const glm::vec3 n(std::sin(phi), 0, std::cos(phi));
        m.vertices.push_back({n * 0.5f + glm::vec3(0, 1, 0), n});
        m.vertices.push_back({n * 0.5f + glm::vec3(0, -1, 0), n});
    }
    for (int j = 0; j < kSegments; ++j) {
        const auto a = std::uint32_t(j * 2);
        quad(m, a, a + 1, a + 3, a + 2);
    }
    for (float y : {1.0f, -1.0f}) {
        // The caps need rim vertices of their own because their normals point along Y. The modulo
        // below closes the fan: at j = 15 the last corner is the first rim vertex again.
        const auto centre = std::uint32_t(m.vertices.size());
        const glm::vec3 n(0, y, 0);
        m.vertices.push_back({n, n});
        for (int j = 0; j < kSegments; ++j) {
            const float phi = 2.0f * kPi * float(j) / kSegments;
            m.vertices.push_back({glm::vec3(std::sin(phi) * 0.5f, y, std::cos(phi) * 0.5f), n});
        }
        for (int j = 0; j < kSegments; ++j)
            m.indices.insert(m.indices.end(), {centre, centre + 1 + std::uint32_t(j),
                                               centre + 1 + std::uint32_t((j + 1) % kSegments)});
    }
}

void plane(MeshData& m) {
    const glm::vec3 n(0, 1, 0);
    for (glm::vec2 s : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)})
        m.vertices.push_back({glm::vec3(s.x, 0, s.y) * 0.5f, n});
    // These indices are absolute, so the mesh must be empty on entry.
    quad(m, 0, 1, 2, 3);
}

// Generators above do not care about winding; this makes every triangle face its normals.
void faceOutwards(MeshData& m) {
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const MeshVertex& a = m.vertices[m.indices[t]];
        const MeshVertex& b = m.vertices[m.indices[t + 1]];
        const MeshVertex& c = m.vertices[m.indices[t + 2]];
        const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        // The plane's first triangle 0, 1, 2 has the cross product (0, -1, 0) against +Y normals,
        // so it becomes 0, 2, 1. A product of exactly zero, from a triangle without area, leaves
        // the order alone.
        if (glm::dot(face, a.normal + b.normal + c.normal) < 0.0f) std::swap(m.indices[t + 1], m.indices[t + 2]);
    }
}
}  // namespace

MeshData buildPrimitiveMesh(Primitive primitive) {
    MeshData m;
    switch (primitive) {
        case Primitive::Box: box(m); break;
        case Primitive::Sphere: roundedShape(m, 0.0f); break;
        case Primitive::Capsule: roundedShape(m, 0.5f); break;
        case Primitive::Cylinder: cylinder(m); break;
        case Primitive::Plane: plane(m); break;
    }
    faceOutwards(m);
    return m;
}

}  // namespace bb
