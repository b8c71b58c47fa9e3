/*
 * Passes velocity, force and torque calls straight to the physics world, while position and
 * rotation calls read and write only the transform. Calls meant for the world first resolve the
 * collider's handle through bodyId(), and an empty handle means there is no body to act on.
 * Activation changes make the physics system refresh the object.
 */
#include "physics/Rigidbody.h"

#include "physics/Collider.h"
#include "scene/GameObject.h"
#include "physics/PhysicsSystem.h"

namespace bb {

// Empty unless a collider is set and marked primary; serial 0 then makes the handle test false in
// the callers.
ColliderId Rigidbody::bodyId() const {
    Collider* c = collider_.get();
    return c && c->primary_ ? c->id_ : ColliderId{};
}

glm::vec3 Rigidbody::velocity() const {
    ColliderId id = bodyId();
    return id ? PhysicsSystem::get().world().velocity(id) : velocityWithoutCollider_;
}

void Rigidbody::setVelocity(const glm::vec3& v) {
    ColliderId id = bodyId();
    // Without a body the value is kept here and velocity() returns it; angular velocity has no
    // such store, so its writes are dropped and it reads zero.
    if (id)
        PhysicsSystem::get().world().setVelocity(id, v);
    else
        velocityWithoutCollider_ = v;
}

glm::vec3 Rigidbody::angularVelocity() const {
    ColliderId id = bodyId();
    return id ? PhysicsSystem::get().world().angularVelocity(id) : glm::vec3(0.0f);
}

void Rigidbody::setAngularVelocity(const glm::vec3& w) {
    if (ColliderId id = bodyId()) PhysicsSystem::get().world().setAngularVelocity(id, w);
}

void Rigidbody::addForce(const glm::vec3& force, ForceMode mode) {
    if (ColliderId id = bodyId()) PhysicsSystem::get().world().addForce(id, force, mode);
}

void Rigidbody::addRelativeForce(const glm::vec3& force, ForceMode mode) {
    // Uses the transform's rotation, so a rotation just written counts even before the world is
    // synced.
    addForce(rotation() * force, mode);
}

void Rigidbody::addTorque(const glm::vec3& torque, ForceMode mode) {
    if (ColliderId id = bodyId()) PhysicsSystem::get().world().addTorque(id, torque, mode);
}

void Rigidbody::addRelativeTorque(const glm::vec3& torque, ForceMode mode) {
    addTorque(rotation() * torque, mode);
}

glm::vec3 Rigidbody::position() const { return transform().position(); }
void Rigidbody::setPosition(const glm::vec3& p) { transform().setPosition(p); }
glm::quat Rigidbody::rotation() const { return transform().rotation(); }
void Rigidbody::setRotation(const glm::quat& q) { transform().setRotation(q); }

void Rigidbody::onActivate() {
    active_ = true;
    PhysicsSystem::get().refreshObject(gameObject(), true);
}

void Rigidbody::onDeactivate() {
    active_ = false;
    PhysicsSystem::get().refreshObject(gameObject(), true);
}

void Rigidbody::reflect(Reflector& r) {
    r.field("mass", mass);
    r.field("useGravity", useGravity);
    r.field("isKinematic", isKinematic);
    r.field("freezeRotationX", freezeRotationX);
    r.field("freezeRotationY", freezeRotationY);
    r.field("freezeRotationZ", freezeRotationZ);
    r.field("angularDrag", angularDrag);
}

BB_COMPONENT(Rigidbody, "Rigidbody");

}  // namespace bb
