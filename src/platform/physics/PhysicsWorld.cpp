/*
 * Wraps a Bullet world in which each collider is an entry in a slot, holding its definition, shape
 * and rigid body. Callers hold a slot and serial number; setters do nothing for a handle that is
 * not found, and getters return a neutral value. Setters record the value in the definition and
 * pass it to the body, going through rebuild when layer, trigger flag, type or shape changes. A
 * step saves the velocities, runs Bullet once and compares the touching pairs with those of the
 * step before to make the event lists, which hold until the next step.
 */
#include "physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "physics/PhysicsWorldImpl.h"

namespace bb {

namespace {

std::unique_ptr<btCollisionShape> makeShape(const ShapeDef& d) {
    switch (d.kind) {
    case ShapeKind::Box:
        // Bullet takes half edge lengths. Signs are dropped and each half is at least 1e-4, so no
        // box is flat: size (2,-4,0) gives (1,2,0.0001).
        return std::make_unique<btBoxShape>(bt(glm::max(glm::abs(d.size) * 0.5f, glm::vec3(1e-4f))));
    case ShapeKind::Sphere:
        return std::make_unique<btSphereShape>(std::max(std::abs(d.radius), 1e-4f));
    case ShapeKind::Capsule: {
        float r = std::max(std::abs(d.radius), 1e-4f);
        // Bullet wants the length between the cap centres, not the total. Height 2 with radius 0.5
        // leaves 1; height 0.5 with the same radius would give -0.5 and is held at 0, which makes
        // a sphere.
        float line = std::max(0.0f, std::abs(d.height) - 2.0f * r);
        switch (d.direction) {
        case CapsuleDirection::X: return std::make_unique<btCapsuleShapeX>(r, line);
        case CapsuleDirection::Y: return std::make_unique<btCapsuleShape>(r, line);
        case CapsuleDirection::Z: return std::make_unique<btCapsuleShapeZ>(r, line);
        }
    }
    }
    // Reached only by a value outside the enumerations.
    return nullptr;
}

}  // namespace

PhysicsWorld::PhysicsWorld(const PhysicsLayers& layers) : impl_(std::make_unique<Impl>(layers)) {}
PhysicsWorld::~PhysicsWorld() = default;

const PhysicsLayers& PhysicsWorld::layers() const { return impl_->layers; }

ColliderId PhysicsWorld::create(const ColliderDef& def) {
    Impl& w = *impl_;
    std::uint32_t slot;
    // Freed slots are used again, last freed first. The new serial tells the newcomer from the
    // slot's former owner, so an old handle does not match it.
    if (!w.freeSlots.empty()) {
        slot = w.freeSlots.back();
        w.freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(w.entries.size());
        w.entries.emplace_back();
    }
    Entry& e = w.entries[slot];
    e.serial = w.nextSerial++;
    e.def = def;
    e.def.layer &= 31;
    e.shape = makeShape(def.shape);
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, e.shape.get());
    // The definition gives the object's pose, while Bullet's body stands at the shape's centre.
    // Each pose going in is multiplied by the offset, and position() takes it off again.
    info.m_startWorldTransform = btTransform(bt(def.rotation), bt(def.position)) * w.centreOffset(e);
    e.body = std::make_unique<btRigidBody>(info);
    // The slot number travels with the body, as a way back from a Bullet body to its entry.
    e.body->setUserIndex(static_cast<int>(slot));
    e.preStepVelocity = glm::vec3(0.0f);
    ++w.live;
    w.rebuild(e);
    return {slot, e.serial};
}

void PhysicsWorld::destroy(ColliderId id) {
    Impl& w = *impl_;
    Entry* e = w.find(id);
    if (!e) return;
    // Out of the world before the body is freed, and the body before the shape, since each still
    // points to the next.
    w.removeFromWorld(*e);
    e->body.reset();
    e->shape.reset();
    // Serial 0 marks a free slot. Loops over the entries test it before touching the body, which
    // is null from here on.
    e->serial = 0;
    e->def = ColliderDef{};
    w.freeSlots.push_back(id.slot);
    --w.live;
}

bool PhysicsWorld::valid(ColliderId id) const { return impl_->find(id) != nullptr; }
std::size_t PhysicsWorld::size() const { return impl_->live; }
void* PhysicsWorld::user(ColliderId id) const {
    const Entry* e = impl_->find(id);
    return e ? e->def.user : nullptr;
}

void PhysicsWorld::setEnabled(ColliderId id, bool on) {
    Entry* e = impl_->find(id);
    // Asking for the present state does nothing, so a body is not added or removed twice.
    if (!e || e->def.enabled == on) return;
    e->def.enabled = on;
    if (on)
        impl_->addToWorld(*e);
    else
        impl_->removeFromWorld(*e);
}

bool PhysicsWorld::enabled(ColliderId id) const {
    const Entry* e = impl_->find(id);
    return e && e->def.enabled;
}

void PhysicsWorld::setPose(ColliderId id, glm::vec3 position, const glm::quat& rotation) {
    Impl& w = *impl_;
    Entry* e = w.find(id);
    if (!e) return;
    btTransform t = btTransform(bt(rotation), bt(position)) * w.centreOffset(*e);
    btRigidBody& b = *e->body;
    b.setWorldTransform(t);
    // A kinematic body keeps its previous pose as the start of its move: the step turns
    // the move into the body's velocity.
    if (e->def.type != BodyType::Kinematic) b.setInterpolationWorldTransform(t);
    // Brings the bounds along at once, so a query made before the next step finds the body at its
    // new place.
    if (e->inWorld) w.world.updateSingleAabb(&b);
}

void PhysicsWorld::teleport(ColliderId id, glm::vec3 position, const glm::quat& rotation) {
    setPose(id, position, rotation);
    // Makes the start of the move equal to its end for kinematic bodies too, so the jump gives no
    // velocity.
    if (Entry* e = impl_->find(id)) e->body->setInterpolationWorldTransform(e->body->getWorldTransform());
}

glm::vec3 PhysicsWorld::position(ColliderId id) const {
    const Entry* e = impl_->find(id);
    if (!e) return glm::vec3(0.0f);
    btTransform t = e->body->getWorldTransform() * impl_->centreOffset(*e).inverse();
    return gl(t.getOrigin());
}

glm::quat PhysicsWorld::rotation(ColliderId id) const {
    const Entry* e = impl_->find(id);
    if (!e) return glm::quat(1, 0, 0, 0);
    // No offset is undone here: the body's rotation is taken as the object's, so the centre offset
    // must only shift and never turn.
    return gl(e->body->getWorldTransform().getRotation());
}

void PhysicsWorld::setShape(ColliderId id, const ShapeDef& shape) {
    Impl& w = *impl_;
    Entry* e = w.find(id);
    if (!e) return;
    // Object pose is read while the old shape is still in the entry, because the offset comes from
    // the entry. Read later, it would mix the old body pose with the new centre and the object
    // would jump.
    glm::vec3 p = position(id);
    glm::quat r = rotation(id);
    bool wasIn = e->inWorld;
    // Taken out during the swap, since Bullet's broadphase bounds and cached contacts belong to
    // the old shape.
    if (wasIn) {
        w.world.removeRigidBody(e->body.get());
        e->inWorld = false;
    }
    e->def.shape = shape;
    // Keeps the old shape alive to the end of the function, so the body does not point to freed
    // memory before it gets the new one.
    auto old = std::move(e->shape);
    e->shape = makeShape(shape);
    e->body->setCollisionShape(e->shape.get());
    setPose(id, p, r);
    w.rebuild(*e);
}

const ShapeDef& PhysicsWorld::shape(ColliderId id) const {
    // A lasting default to refer to when the handle is not found, as the function returns a
    // reference.
    static const ShapeDef none;
    const Entry* e = impl_->find(id);
    return e ? e->def.shape : none;
}

void PhysicsWorld::setLayer(ColliderId id, int layer) {
    Entry* e = impl_->find(id);
    // Compares after masking: a body on layer 1 asked to go to 33 stays as it is and is not
    // rebuilt.
    if (!e || e->def.layer == (layer & 31)) return;
    e->def.layer = layer & 31;
    impl_->rebuild(*e);
}

int PhysicsWorld::layer(ColliderId id) const {
    const Entry* e = impl_->find(id);
    return e ? e->def.layer : 0;
}

void PhysicsWorld::setTrigger(ColliderId id, bool on) {
    Entry* e = impl_->find(id);
    if (!e || e->def.isTrigger == on) return;
    e->def.isTrigger = on;
    impl_->rebuild(*e);
}

bool PhysicsWorld::isTrigger(ColliderId id) const {
    const Entry* e = impl_->find(id);
    return e && e->def.isTrigger;
}

void PhysicsWorld::setType(ColliderId id, BodyType type) {
    Entry* e = impl_->find(id);
    if (!e || e->def.type == type) return;
    e->def.type = type;
    // A kinematic body starts its first move from where it stands now.
    e->body->setInterpolationWorldTransform(e->body->getWorldTransform());
    impl_->rebuild(*e);
}

BodyType PhysicsWorld::type(ColliderId id) const {
    const Entry* e = impl_->find(id);
    return e ? e->def.type : BodyType::Static;
}

void PhysicsWorld::setSurface(ColliderId id, float friction, float bounciness) {
    Entry* e = impl_->find(id);
    if (!e) return;
    e->def.friction = friction;
    e->def.bounciness = bounciness;
    e->body->setFriction(friction);
    e->body->setRestitution(bounciness);
}

// For a body that is not Dynamic the mass is only recorded.
void PhysicsWorld::setMass(ColliderId id, float kg) {
    Entry* e = impl_->find(id);
    if (!e || e->def.mass == kg) return;
    e->def.mass = kg;
    if (e->def.type == BodyType::Dynamic) {
        // Bullet treats mass zero as static, so a Dynamic body keeps at least a tiny mass.
        float m = std::max(kg, 1e-6f);
        btVector3 inertia(0, 0, 0);
        e->shape->calculateLocalInertia(m, inertia);
        e->body->setMassProps(m, inertia);
        e->body->updateInertiaTensor();
        // Bullet stores gravity as a force, mass times acceleration, so it is set again to match
        // the new mass.
        if (e->def.useGravity) e->body->setGravity(impl_->world.getGravity());
    }
}

float PhysicsWorld::mass(ColliderId id) const {
    const Entry* e = impl_->find(id);
    return e ? e->def.mass : 0.0f;
}

void PhysicsWorld::setUseGravity(ColliderId id, bool on) {
    Entry* e = impl_->find(id);
    if (!e || e->def.useGravity == on) return;
    e->def.useGravity = on;
    btRigidBody& b = *e->body;
    int flags = b.getFlags();
    // Without the flag Bullet would hand the body its gravity back whenever it is added to the
    // world again or the world's gravity changes.
    b.setFlags(on ? (flags & ~BT_DISABLE_WORLD_GRAVITY) : (flags | BT_DISABLE_WORLD_GRAVITY));
    b.setGravity(on && e->def.type == BodyType::Dynamic ? impl_->world.getGravity() : btVector3(0, 0, 0));
}

bool PhysicsWorld::useGravity(ColliderId id) const {
    const Entry* e = impl_->find(id);
    return e && e->def.useGravity;
}

void PhysicsWorld::setFreezeRotation(ColliderId id, glm::bvec3 axes) {
    Entry* e = impl_->find(id);
    if (!e || e->def.freezeRotation == axes) return;
    e->def.freezeRotation = axes;
    e->body->setAngularFactor(btVector3(axes.x ? 0 : 1, axes.y ? 0 : 1, axes.z ? 0 : 1));
    // The factor alone limits later changes, so spin already present on a frozen axis is removed
    // here. Spin (1,2,3) with x and z frozen becomes (0,2,0).
    btVector3 w = e->body->getAngularVelocity() * e->body->getAngularFactor();
    e->body->setAngularVelocity(w);
}

glm::bvec3 PhysicsWorld::freezeRotation(ColliderId id) const {
    const Entry* e = impl_->find(id);
    return e ? e->def.freezeRotation : glm::bvec3(false);
}

glm::vec3 PhysicsWorld::velocity(ColliderId id) const {
    const Entry* e = impl_->find(id);
    return e ? gl(e->body->getLinearVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::setVelocity(ColliderId id, glm::vec3 v) {
    Entry* e = impl_->find(id);
    // Static and kinematic bodies ignore this; a caller that switches a body to Dynamic must set
    // the type first.
    if (e && e->def.type == BodyType::Dynamic) e->body->setLinearVelocity(bt(v));
}

glm::vec3 PhysicsWorld::angularVelocity(ColliderId id) const {
    const Entry* e = impl_->find(id);
    return e ? gl(e->body->getAngularVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::setAngularVelocity(ColliderId id, glm::vec3 w) {
    Entry* e = impl_->find(id);
    if (e && e->def.type == BodyType::Dynamic) e->body->setAngularVelocity(bt(w) * e->body->getAngularFactor());
}

void PhysicsWorld::addForce(ColliderId id, glm::vec3 force, ForceMode mode) {
    Entry* e = impl_->find(id);
    if (!e || e->def.type != BodyType::Dynamic) return;
    btRigidBody& b = *e->body;
    btVector3 f = bt(force);
    // Force and Acceleration build up until the next step, while Impulse and VelocityChange act at
    // once. For mass 2, a value of 10 and a step of 0.02, the speed gained is 0.1, 0.2, 5 and 10
    // in that order.
    switch (mode) {
    case ForceMode::Force: b.applyCentralForce(f); break;
    case ForceMode::Acceleration: b.applyCentralForce(f * b.getMass()); break;
    case ForceMode::Impulse: b.applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: b.setLinearVelocity(b.getLinearVelocity() + f * b.getLinearFactor()); break;
    }
}

void PhysicsWorld::addRelativeForce(ColliderId id, glm::vec3 force, ForceMode mode) {
    // Turns the vector from the body's own axes to world axes, which addForce expects.
    addForce(id, rotation(id) * force, mode);
}

void PhysicsWorld::addTorque(ColliderId id, glm::vec3 torque, ForceMode mode) {
    Entry* e = impl_->find(id);
    if (!e || e->def.type != BodyType::Dynamic) return;
    btRigidBody& b = *e->body;
    btVector3 t = bt(torque);
    // Torque for a wanted angular acceleration is inertia times that acceleration. Bullet keeps
    // the inverse inertia, so it is inverted back; a zero determinant has no inverse and gives no
    // torque.
    auto inertiaTimes = [&](const btVector3& a) {
        btMatrix3x3 inv = b.getInvInertiaTensorWorld();
        return inv.determinant() != 0 ? inv.inverse() * a : btVector3(0, 0, 0);
    };
    switch (mode) {
    case ForceMode::Force: b.applyTorque(t); break;
    case ForceMode::Acceleration: b.applyTorque(inertiaTimes(t)); break;
    case ForceMode::Impulse: b.applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange: b.setAngularVelocity(b.getAngularVelocity() + t * b.getAngularFactor()); break;
    }
}

void PhysicsWorld::addRelativeTorque(ColliderId id, glm::vec3 torque, ForceMode mode) {
    addTorque(id, rotation(id) * torque, mode);
}

void PhysicsWorld::setGravity(glm::vec3 g) {
    Impl& w = *impl_;
    w.world.setGravity(bt(g));
    // Bodies hold their own gravity, so those already simulated are given the new one here. Those
    // with gravity switched off are left alone.
    for (Entry& e : w.entries)
        if (e.serial && e.def.type == BodyType::Dynamic && e.def.useGravity) e.body->setGravity(bt(g));
}

glm::vec3 PhysicsWorld::gravity() const { return gl(impl_->world.getGravity()); }

void PhysicsWorld::step(float dt) {
    Impl& w = *impl_;
    for (Entry& e : w.entries)
        if (e.serial) e.preStepVelocity = gl(e.body->getLinearVelocity());
    // No sub-stepping: exactly one step of dt per call.
    if (!(dt > 0.0f)) dt = kStep;
    w.world.stepSimulation(dt, 0, dt);
    w.world.refreshBounds();
    w.collectEvents();
}

// Sorts Bullet's contact manifolds into solid touches and trigger overlaps, then compares both
// with the lists kept from the last step. A pair is reported when it appears, not on each step it
// lasts; ends are reported for triggers only.
void PhysicsWorld::Impl::collectEvents() {
    contactBegins.clear();
    triggerBegins.clear();
    triggerEnds.clear();
    scratchTouching.clear();
    scratchOverlapping.clear();
    struct Touch {
        Pair pair;
        glm::vec3 point, normal;   // normal from pair.b towards pair.a
    };
    std::vector<Touch> touches;
    int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        int points = m->getNumContacts();
        // Bullet keeps a manifold for pairs whose bounds are near each other, even without a
        // contact point.
        if (points == 0) continue;
        const Entry& e0 = entryOf(m->getBody0());
        const Entry& e1 = entryOf(m->getBody1());
        bool trigger = e0.def.isTrigger || e1.def.isTrigger;
        // One point stands for the whole contact. Negative distance means penetration, so the
        // smallest is the deepest: of -0.01, 0.002 and -0.03 the third is taken.
        int deepest = 0;
        for (int k = 1; k < points; ++k)
            if (m->getContactPoint(k).getDistance() < m->getContactPoint(deepest).getDistance()) deepest = k;
        const btManifoldPoint& pt = m->getContactPoint(deepest);
        Pair pair = makePair(idOf(e0), idOf(e1));
        if (trigger) {
            // Triggers need real penetration, while solid contacts below may still be slightly
            // apart, by less than kContactSlack.
            if (pt.getDistance() < 0) scratchOverlapping.push_back(pair);
            continue;
        }
        if (e0.def.type != BodyType::Dynamic && e1.def.type != BodyType::Dynamic) continue;
        if (pt.getDistance() >= kContactSlack) continue;
        scratchTouching.push_back(pair);
        glm::vec3 normal = gl(pt.m_normalWorldOnB);   // from body 1 towards body 0
        // The pair may hold the two bodies the other way round from Bullet, so the normal is
        // turned to keep pointing from pair.b towards pair.a.
        if (pair.a.serial != e0.serial) normal = -normal;
        touches.push_back({pair, gl((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f), normal});
    }
    // The searches below and std::unique need sorted lists. Sorting also makes the order of events
    // independent of the order in which Bullet lists its manifolds.
    std::sort(scratchTouching.begin(), scratchTouching.end());
    scratchTouching.erase(std::unique(scratchTouching.begin(), scratchTouching.end(),
                                      [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                          scratchTouching.end());
    std::sort(scratchOverlapping.begin(), scratchOverlapping.end());
    scratchOverlapping.erase(std::unique(scratchOverlapping.begin(), scratchOverlapping.end(),
                                         [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                             scratchOverlapping.end());
    std::sort(touches.begin(), touches.end(), [](const Touch& x, const Touch& y) { return x.pair < y.pair; });

    // Begins: pairs touching now that did not touch after the step before.
    for (const Touch& t : touches) {
        if (std::binary_search(touching.begin(), touching.end(), t.pair)) continue;
        // Two bodies may share more than one manifold. Sorting put equal pairs next to each other,
        // so a look at the last begin added is enough to report the pair once.
        if (!contactBegins.empty() && contactBegins.back().a == t.pair.a && contactBegins.back().b == t.pair.b)
            continue;
        const Entry& a = entries[t.pair.a.slot];
        const Entry& b = entries[t.pair.b.slot];
        contactBegins.push_back({t.pair.a, t.pair.b, t.point, t.normal, a.preStepVelocity - b.preStepVelocity});
    }
    // Ends that were waiting between steps come first, followed by those found by comparison.
    triggerEnds = std::move(pendingEnds);
    pendingEnds.clear();
    // If A and B overlapped before and B and C do now, where each letter is a pair, A ends, C
    // begins and B is silent.
    for (const Pair& p : overlapping)
        if (!std::binary_search(scratchOverlapping.begin(), scratchOverlapping.end(), p))
            triggerEnds.push_back({p.a, p.b});
    for (const Pair& p : scratchOverlapping)
        if (!std::binary_search(overlapping.begin(), overlapping.end(), p)) triggerBegins.push_back({p.a, p.b});
    // This step's lists become the ones the next step compares with; the old ones serve as scratch
    // space and keep their memory.
    std::swap(touching, scratchTouching);
    std::swap(overlapping, scratchOverlapping);
}

const std::vector<ContactEvent>& PhysicsWorld::contactBegins() const { return impl_->contactBegins; }
const std::vector<TriggerEvent>& PhysicsWorld::triggerBegins() const { return impl_->triggerBegins; }
const std::vector<TriggerEvent>& PhysicsWorld::triggerEnds() const { return impl_->triggerEnds; }

std::vector<TriggerEvent> PhysicsWorld::takePendingEnds(ColliderId id) {
    std::vector<TriggerEvent> out;
    // Removes what it returns, so the next step does not report the same ends again.
    std::erase_if(impl_->pendingEnds, [&](const TriggerEvent& e) {
        if (!(e.a == id) && !(e.b == id)) return false;
        out.push_back(e);
        return true;
    });
    return out;
}

std::uint64_t PhysicsWorld::stateHash() const {
    std::vector<const Entry*> order;
    for (const Entry& e : impl_->entries)
        if (e.serial) order.push_back(&e);
    // Ordered by serial, which follows creation, so the hash does not depend on which slots were
    // reused.
    std::sort(order.begin(), order.end(), [](const Entry* a, const Entry* b) { return a->serial < b->serial; });
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&](const void* data, std::size_t n) {
        auto* p = static_cast<const unsigned char*>(data);
        // Works on raw bytes, and each byte changes the result for those after it. Equal hashes
        // are thus meant for bit-identical states: 0.0 and -0.0 count as different.
        for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    };
    for (const Entry* e : order) {
        mix(&e->serial, sizeof e->serial);
        const btTransform& t = e->body->getWorldTransform();
        // Copied number by number, because Bullet's vectors carry an unused fourth component that
        // must not enter the hash. Row 1, column 2 lands at index 5, and the origin fills 9 to 11.
        btScalar v[12];
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) v[r * 3 + c] = t.getBasis()[r][c];
        for (int i = 0; i < 3; ++i) v[9 + i] = t.getOrigin()[i];
        mix(v, sizeof v);
        btVector3 lv = e->body->getLinearVelocity(), av = e->body->getAngularVelocity();
        btScalar vel[6] = {lv.x(), lv.y(), lv.z(), av.x(), av.y(), av.z()};
        mix(vel, sizeof vel);
    }
    return h;
}


}  // namespace bb
