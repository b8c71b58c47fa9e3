#pragma once
// The rigid-body world behind the engine's physics: bodies and colliders, one fixed step at
// a time, overlap and ray queries filtered by layer mask, and the contact and trigger
// events of the last step. Bullet does the simulation; nothing of it shows here.
//
// Every collider is one object in the world. A collider is static (never moves by itself,
// may be teleported), dynamic (simulated, has mass) or kinematic (moved only by setPose; its
// velocity follows from the moves). Same calls in the same order give bit-identical results.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "physics/PhysicsLayers.h"
#include "physics/PhysicsShape.h"

namespace bb {

/// Handle of a collider. Reads as empty once the collider is destroyed; ordered by creation.
struct ColliderId {
    std::uint32_t slot = 0xffffffffu;
    std::uint32_t serial = 0;   ///< creation number, 1 and up, never reused
    explicit operator bool() const { return serial != 0; }
    bool operator==(const ColliderId& o) const { return serial == o.serial; }
    bool operator<(const ColliderId& o) const { return serial < o.serial; }
};

enum class BodyType { Static, Dynamic, Kinematic };
enum class ForceMode {
    Force,            ///< newtons (newton-metres for torque), over one step
    Acceleration,     ///< m/s² (rad/s²), mass ignored
    Impulse,          ///< newton-seconds, at once
    VelocityChange,   ///< m/s (rad/s), mass ignored, at once
};
/// Whether overlap and ray queries report trigger volumes.
enum class QueryTriggers { Include, Ignore };

struct ColliderDef {
    ShapeDef shape;
    glm::vec3 position{0.0f};                   ///< the owning object's origin
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  ///< the owning object's rotation
    int layer = 0;                              ///< 0..31
    bool isTrigger = false;                     ///< overlap events only, no collision response
    bool enabled = true;
    BodyType type = BodyType::Static;
    float mass = 1.0f;                          ///< kg, dynamic bodies
    bool useGravity = true;
    glm::bvec3 freezeRotation{false};           ///< world axes the body may not turn about
    float friction = 0.6f;
    float bounciness = 0.0f;
    float angularDrag = 0.05f;                  ///< per second
    void* user = nullptr;                       ///< owner, handed back by user()
};

/// Two colliders started touching in the last step. `normal` points from b towards a;
/// `relativeVelocity` is a's velocity minus b's before the step.
struct ContactEvent {
    ColliderId a, b;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    glm::vec3 relativeVelocity{0.0f};
};

/// A pair of which at least one is a trigger started or stopped overlapping (a < b).
struct TriggerEvent {
    ColliderId a, b;
};

struct RayHit {
    ColliderId collider;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

class PhysicsWorld {
public:
    /// Length of one step in seconds.
    static constexpr float kStep = 0.02f;

    explicit PhysicsWorld(const PhysicsLayers& layers = PhysicsLayers());
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    const PhysicsLayers& layers() const;

    ColliderId create(const ColliderDef& def);
    /// Removes the collider; its trigger overlaps end with the next step's events.
    void destroy(ColliderId id);
    bool valid(ColliderId id) const;
    std::size_t size() const;
    void* user(ColliderId id) const;   ///< nullptr for a stale handle

    /// A disabled collider is out of the world (no collisions, queries or events) but keeps
    /// its settings; disabling ends its trigger overlaps like removal does.
    void setEnabled(ColliderId id, bool on);
    bool enabled(ColliderId id) const;

    /// Places the collider by its owner's pose (the shape's centre offset is applied).
    /// Queries see the new pose at once.
    void setPose(ColliderId id, glm::vec3 position, const glm::quat& rotation);
    /// Like setPose, but a kinematic body does not turn the jump into velocity.
    void teleport(ColliderId id, glm::vec3 position, const glm::quat& rotation);
    glm::vec3 position(ColliderId id) const;
    glm::quat rotation(ColliderId id) const;

    void setShape(ColliderId id, const ShapeDef& shape);
    const ShapeDef& shape(ColliderId id) const;
    void setLayer(ColliderId id, int layer);
    int layer(ColliderId id) const;
    void setTrigger(ColliderId id, bool on);
    bool isTrigger(ColliderId id) const;
    void setType(ColliderId id, BodyType type);
    BodyType type(ColliderId id) const;
    void setSurface(ColliderId id, float friction, float bounciness);
    void setMass(ColliderId id, float kg);
    float mass(ColliderId id) const;
    void setUseGravity(ColliderId id, bool on);
    bool useGravity(ColliderId id) const;
    void setFreezeRotation(ColliderId id, glm::bvec3 axes);
    glm::bvec3 freezeRotation(ColliderId id) const;

    /// m/s; static colliders read zero and ignore writes.
    glm::vec3 velocity(ColliderId id) const;
    void setVelocity(ColliderId id, glm::vec3 v);
    /// rad/s, world axes.
    glm::vec3 angularVelocity(ColliderId id) const;
    void setAngularVelocity(ColliderId id, glm::vec3 w);

    /// Forces and torques act on dynamic bodies only; "relative" ones are in the body's axes.
    void addForce(ColliderId id, glm::vec3 force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(ColliderId id, glm::vec3 force, ForceMode mode = ForceMode::Force);
    void addTorque(ColliderId id, glm::vec3 torque, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(ColliderId id, glm::vec3 torque, ForceMode mode = ForceMode::Force);

    void setGravity(glm::vec3 g);
    glm::vec3 gravity() const;

    /// Advances the world by one step (seconds) and computes the step's events.
    void step(float dt = kStep);
    const std::vector<ContactEvent>& contactBegins() const;
    const std::vector<TriggerEvent>& triggerBegins() const;
    /// Includes the overlaps ended by removal or disabling since the step before.
    const std::vector<TriggerEvent>& triggerEnds() const;
    /// Takes out the not yet reported overlap ends of a removed or disabled collider, for an
    /// owner that must hand them over before it goes.
    std::vector<TriggerEvent> takePendingEnds(ColliderId id);

    /// Colliders on a layer of `mask` overlapping the shape, in creation order. `out` is
    /// cleared first.
    void overlapBox(glm::vec3 center, glm::vec3 halfExtents, const glm::quat& rotation, LayerMask mask,
                    std::vector<ColliderId>& out, QueryTriggers triggers = QueryTriggers::Include) const;
    void overlapSphere(glm::vec3 center, float radius, LayerMask mask, std::vector<ColliderId>& out,
                       QueryTriggers triggers = QueryTriggers::Include) const;
    /// Capsule from the centre of one end sphere to the other.
    void overlapCapsule(glm::vec3 point0, glm::vec3 point1, float radius, LayerMask mask,
                        std::vector<ColliderId>& out, QueryTriggers triggers = QueryTriggers::Include) const;
    /// Nearest surface along `direction` (need not be unit length) within `maxDistance`.
    /// Colliders the ray starts inside are not hit.
    std::optional<RayHit> raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, LayerMask mask,
                                  QueryTriggers triggers = QueryTriggers::Include) const;

    /// Hash of every body's pose and velocity, to compare runs.
    std::uint64_t stateHash() const;

    /// The Bullet side, defined in PhysicsWorldImpl.h for the world's own files.
    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace bb
