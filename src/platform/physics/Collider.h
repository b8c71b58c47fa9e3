#pragma once
// The base of the collider components (BoxCollider, SphereCollider, CapsuleCollider). A
// collider on an object with a Rigidbody is that body's shape; without one it is a static
// collider that game code may still move through its transform. A trigger collider reports
// overlaps (onTriggerBegin / onTriggerEnd) and never pushes anything.
#include <glm/glm.hpp>

#include "scene/Component.h"
#include "physics/PhysicsWorld.h"
#include "scene/Ref.h"

namespace bb {

class Rigidbody;

/// An axis-aligned box in world space.
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};   ///< half the size
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    glm::vec3 size() const { return extents * 2.0f; }
};

/// What onContactBegin receives. The pointers are valid during the hook only.
struct Contact {
    Collider* collider = nullptr;     ///< the other collider
    GameObject* gameObject = nullptr; ///< its object
    Rigidbody* rigidbody = nullptr;   ///< its body, if it has one
    Collider* thisCollider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};           ///< from the other collider towards this one
    glm::vec3 relativeVelocity{0.0f}; ///< this body's velocity minus the other's, before the step
};

class Collider : public Component {
public:
    ~Collider() override;

    glm::vec3 center{0.0f};   ///< metres, in the object's axes (scaled with it)
    bool isTrigger = false;
    /// Surface of the collider; two touching surfaces slide with the product of the two
    /// frictions and bounce with the product of the two bouncinesses. A friction of 0 lets a
    /// unit's requested velocity stand.
    float friction = 0.6f;
    float bounciness = 0.0f;   ///< 0 no bounce … 1 full bounce

    /// The body this collider belongs to (on its object or a parent), or null.
    Rigidbody* attachedRigidbody() const { return rigidbody_.get(); }
    /// World-space box around the collider as its transform stands now.
    Bounds bounds() const;
    /// The shape as the physics world holds it: scaled, with the centre offset.
    ShapeDef worldShapeDef() const;
    /// Handle in the physics world (empty while inactive).
    ColliderId id() const { return id_; }

    void onActivate() override;
    void onDeactivate() override;
    void onDestroy() override;
    void reflect(Reflector& r) override;

protected:
    /// The shape in the object's own units, before scaling.
    virtual ShapeDef localShape() const = 0;

private:
    friend class PhysicsSystem;
    friend class Rigidbody;
    ColliderId id_;
    std::size_t index_ = 0;   // in the system's list of live colliders
    Ref<Rigidbody> rigidbody_;
    bool primary_ = false;    // the collider its rigidbody simulates
    // What was last handed to the world, to notice changes (the pose is kept by the system).
    ShapeDef syncedShape_;
    int syncedLayer_ = 0;
    bool syncedTrigger_ = false;
    float syncedFriction_ = 0.6f;
    float syncedBounciness_ = 0.0f;
    BodyType syncedType_ = BodyType::Static;
};

}  // namespace bb
