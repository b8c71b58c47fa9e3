#pragma once
// Collider shapes and the exact overlap and ray tests the physics queries use after the
// broadphase has narrowed the candidates. Plain math on glm types, no Bullet.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace bb {

enum class ShapeKind { Box, Sphere, Capsule };
/// Axis a capsule's length runs along, in the collider's own frame.
enum class CapsuleDirection { X = 0, Y = 1, Z = 2 };

/// A collider shape in its object's frame, in metres.
struct ShapeDef {
    ShapeKind kind = ShapeKind::Box;
    glm::vec3 center{0.0f};   ///< offset from the object's origin, object axes
    glm::vec3 size{1.0f};     ///< box: full edge lengths
    float radius = 0.5f;      ///< sphere and capsule
    float height = 2.0f;      ///< capsule: total length including both caps
    CapsuleDirection direction = CapsuleDirection::Y;

    bool operator==(const ShapeDef&) const = default;
    static ShapeDef box(glm::vec3 size, glm::vec3 center = glm::vec3(0.0f));
    static ShapeDef sphere(float radius, glm::vec3 center = glm::vec3(0.0f));
    static ShapeDef capsule(float radius, float height, CapsuleDirection direction = CapsuleDirection::Y,
                            glm::vec3 center = glm::vec3(0.0f));
};

/// A shape placed in the world.
struct WorldBox {
    glm::vec3 center;
    glm::mat3 axes;   ///< columns: the box's x, y, z axes
    glm::vec3 half;
};
struct WorldSphere {
    glm::vec3 center;
    float radius;
};
struct WorldCapsule {
    glm::vec3 a, b;   ///< ends of the inner segment
    float radius;
};

/// The shape of `def` with its centre at `center` and rotated by `rotation`.
struct WorldShape {
    ShapeKind kind;
    WorldBox box;
    WorldSphere sphere;
    WorldCapsule capsule;
    static WorldShape make(const ShapeDef& def, glm::vec3 center, const glm::quat& rotation);
};

/// True when the shapes touch or overlap.
bool overlaps(const WorldBox& q, const WorldShape& s);
bool overlaps(const WorldSphere& q, const WorldShape& s);
bool overlaps(const WorldCapsule& q, const WorldShape& s);

/// Ray against a shape: the distance along the unit `dir` to the first surface point (a
/// ray starting inside the shape does not hit it), or a negative value.
float rayDistance(glm::vec3 origin, glm::vec3 dir, float maxDistance, const WorldShape& s, glm::vec3& normal);

/// Squared distance between two segments.
float segmentSegmentDistance2(glm::vec3 p1, glm::vec3 q1, glm::vec3 p2, glm::vec3 q2);

}  // namespace bb
