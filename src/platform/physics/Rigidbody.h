#pragma once
// A simulated body: the object's first collider gives its shape; the physics step moves the
// object's transform. Writing the transform teleports the body. Settings written to the
// fields take effect at the next physics step.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "scene/Component.h"
#include "physics/PhysicsWorld.h"
#include "scene/Ref.h"

namespace bb {

class Collider;

class Rigidbody : public Component {
public:
    float mass = 1.0f;           ///< kg
    bool useGravity = true;
    bool isKinematic = false;    ///< moved only through its transform
    bool freezeRotationX = false;   ///< world axes the body may not turn about
    bool freezeRotationY = false;
    bool freezeRotationZ = false;
    float angularDrag = 0.05f;

    /// m/s. Reads and writes go to the simulation at once.
    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& v);
    /// rad/s, world axes.
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(const glm::vec3& w);

    void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    /// In the body's own axes.
    void addRelativeForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void addTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

    void setFreezeRotation(bool all) { freezeRotationX = freezeRotationY = freezeRotationZ = all; }
    glm::vec3 position() const;
    void setPosition(const glm::vec3& p);
    glm::quat rotation() const;
    void setRotation(const glm::quat& q);

    /// The collider that gives the body its shape, or null.
    Collider* collider() const { return collider_.get(); }

    void onActivate() override;
    void onDeactivate() override;
    void reflect(Reflector& r) override;

private:
    friend class PhysicsSystem;
    ColliderId bodyId() const;
    Ref<Collider> collider_;
    bool active_ = false;
    glm::vec3 velocityWithoutCollider_{0.0f};
};

}  // namespace bb
