#pragma once
// physics/: Bullet behind the engine's own types: bodies, colliders, layers, queries, triggers;
// the only code that touches Bullet. Uses scene/ and data/.
//
// What game code asks of physics: overlap tests and rays filtered by layer mask, gravity,
// layer names. Results see every transform moved since the last step. The collider pointers
// stay valid until the collider is destroyed; keep a Ref<Collider> to hold on to one.
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "physics/PhysicsLayers.h"
#include "physics/PhysicsWorld.h"

namespace bb {

class Collider;
class GameObject;

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;   ///< metres from the origin
    GameObject* gameObject() const;
};

class Physics {
public:
    /// m/s².
    static glm::vec3 gravity();
    static void setGravity(const glm::vec3& g);
    static const PhysicsLayers& layers();
    static int nameToLayer(std::string_view name) { return layers().layer(name); }
    static LayerMask mask(std::initializer_list<std::string_view> names) { return layers().mask(names); }
    /// Every layer but "Ignore Raycast", the usual mask of rays.
    static LayerMask defaultRaycastLayers();

    /// Colliders overlapping the shape, on a layer of `mask`, in order of creation.
    static std::vector<Collider*> overlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                             const glm::quat& rotation = glm::quat(1, 0, 0, 0),
                                             LayerMask mask = kAllLayers,
                                             QueryTriggers triggers = QueryTriggers::Include);
    static std::vector<Collider*> overlapSphere(const glm::vec3& center, float radius, LayerMask mask = kAllLayers,
                                                QueryTriggers triggers = QueryTriggers::Include);
    /// Capsule between the centres of its two end spheres.
    static std::vector<Collider*> overlapCapsule(const glm::vec3& point0, const glm::vec3& point1, float radius,
                                                 LayerMask mask = kAllLayers,
                                                 QueryTriggers triggers = QueryTriggers::Include);
    /// Whether anything overlaps (no list is built).
    static bool checkSphere(const glm::vec3& center, float radius, LayerMask mask = kAllLayers,
                            QueryTriggers triggers = QueryTriggers::Include);
    static bool checkCapsule(const glm::vec3& point0, const glm::vec3& point1, float radius,
                             LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::Include);
    static bool checkBox(const glm::vec3& center, const glm::vec3& halfExtents,
                         const glm::quat& rotation = glm::quat(1, 0, 0, 0), LayerMask mask = kAllLayers,
                         QueryTriggers triggers = QueryTriggers::Include);

    /// Nearest surface along `direction` within `maxDistance` metres.
    static std::optional<RaycastHit> raycast(const glm::vec3& origin, const glm::vec3& direction,
                                             float maxDistance = 1.0e5f, LayerMask mask = kAllLayers,
                                             QueryTriggers triggers = QueryTriggers::Include);

    /// Hands moved transforms to the world now (queries and steps do it themselves).
    static void syncTransforms();
    /// Hash of every body's pose and velocity, for replay comparisons.
    static std::uint64_t stateHash();
};

}  // namespace bb
