#pragma once
// Inside the physics world: the Bullet objects behind PhysicsWorld and the records kept for
// each collider. Only the physics world's own .cpp files include this; nothing above the
// world sees Bullet.
#include <algorithm>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "physics/PhysicsWorld.h"

namespace bb::physics_detail {

inline btVector3 bt(glm::vec3 v) { return {v.x, v.y, v.z}; }
inline glm::vec3 gl(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion bt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat gl(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

/// Manifold points closer than this keep a contact alive, so a resting body does not
/// flicker between touching and not.
inline constexpr float kContactSlack = 0.01f;

struct Entry {
    std::uint32_t serial = 0;   // 0: free slot
    ColliderDef def;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btRigidBody> body;
    bool inWorld = false;
    glm::vec3 preStepVelocity{0.0f};
};

/// Pair key: the two serials, smaller first.
struct Pair {
    std::uint64_t key;
    ColliderId a, b;
    bool operator<(const Pair& o) const { return key < o.key; }
};

inline Pair makePair(ColliderId x, ColliderId y) {
    if (y < x) std::swap(x, y);
    return {(std::uint64_t(x.serial) << 32) | y.serial, x, y};
}

/// Collides by layer, and skips pairs that can never produce a response or an event.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask)) return false;
        if (!(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) return false;
        auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        if (!a->isStaticOrKinematicObject() || !b->isStaticOrKinematicObject()) return true;
        bool trigger = !a->hasContactResponse() || !b->hasContactResponse();
        return trigger && (a->isKinematicObject() || b->isKinematicObject());
    }
};

/// Refreshes the moving bodies' bounds right after a step, so that queries see where the
/// step put them; the next step then need not do it again.
struct DynamicsWorld : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    bool boundsFresh = false;
    void updateAabbs() override {
        if (boundsFresh) {
            boundsFresh = false;
            return;
        }
        btDiscreteDynamicsWorld::updateAabbs();
    }
    void refreshBounds() {
        boundsFresh = false;
        updateAabbs();
        boundsFresh = true;
    }
};

}  // namespace bb::physics_detail

namespace bb {

using namespace physics_detail;

struct PhysicsWorld::Impl {
    PhysicsLayers layers;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    PairFilter filter;
    DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    std::vector<Entry> entries;
    std::vector<std::uint32_t> freeSlots;
    std::uint32_t nextSerial = 1;
    std::size_t live = 0;

    std::vector<Pair> touching;    // contact pairs of the last step, sorted
    std::vector<Pair> overlapping; // trigger pairs of the last step, sorted
    std::vector<TriggerEvent> pendingEnds;
    std::vector<ContactEvent> contactBegins;
    std::vector<TriggerEvent> triggerBegins, triggerEnds;
    std::vector<Pair> scratchTouching, scratchOverlapping;

    explicit Impl(const PhysicsLayers& l) : layers(l) {
        world.setGravity(bt(layers.gravity));
        world.getPairCache()->setOverlapFilterCallback(&filter);
        // Static objects are kept current by setPose; the step refreshes the moving ones.
        world.setForceUpdateAllAabbs(false);
    }

    ~Impl() {
        for (Entry& e : entries)
            if (e.inWorld) world.removeRigidBody(e.body.get());
    }

    Entry* find(ColliderId id) {
        if (id.slot >= entries.size()) return nullptr;
        Entry& e = entries[id.slot];
        return e.serial == id.serial && id.serial != 0 ? &e : nullptr;
    }
    const Entry* find(ColliderId id) const { return const_cast<Impl*>(this)->find(id); }
    ColliderId idOf(const Entry& e) const {
        return {static_cast<std::uint32_t>(&e - entries.data()), e.serial};
    }
    Entry& entryOf(const btCollisionObject* o) { return entries[static_cast<std::size_t>(o->getUserIndex())]; }

    btTransform centreOffset(const Entry& e) const {
        return btTransform(btQuaternion::getIdentity(), bt(e.def.shape.center));
    }

    void addToWorld(Entry& e) {
        if (e.inWorld || !e.def.enabled) return;
        int layer = e.def.layer & 31;
        world.addRigidBody(e.body.get(), static_cast<int>(1u << layer),
                           static_cast<int>(layers.collidesWith(layer)));
        e.inWorld = true;
    }

    /// Takes the collider out of the world; its trigger overlaps end at the next step.
    void removeFromWorld(Entry& e) {
        if (!e.inWorld) return;
        world.removeRigidBody(e.body.get());
        e.inWorld = false;
        std::uint32_t s = e.serial;
        auto involves = [s](const Pair& p) { return p.a.serial == s || p.b.serial == s; };
        for (const Pair& p : overlapping)
            if (involves(p)) pendingEnds.push_back({p.a, p.b});
        std::erase_if(overlapping, involves);
        std::erase_if(touching, involves);
    }

    /// Applies the entry's settings to its body (re-entering the world so that the pair
    /// cache and Bullet's lists of moving bodies follow).
    void rebuild(Entry& e) {
        bool wasIn = e.inWorld;
        if (wasIn) {
            world.removeRigidBody(e.body.get());
            e.inWorld = false;
        }
        btRigidBody& b = *e.body;
        const ColliderDef& d = e.def;
        if (d.type == BodyType::Dynamic) {
            float m = std::max(d.mass, 1e-6f);
            btVector3 inertia(0, 0, 0);
            e.shape->calculateLocalInertia(m, inertia);
            b.setMassProps(m, inertia);
        } else {
            b.setMassProps(0, btVector3(0, 0, 0));
            b.setLinearVelocity(btVector3(0, 0, 0));
            b.setAngularVelocity(btVector3(0, 0, 0));
        }
        int flags = b.getCollisionFlags() &
                    ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT |
                      btCollisionObject::CF_NO_CONTACT_RESPONSE);
        if (d.type == BodyType::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        if (d.type == BodyType::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
        if (d.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        b.setCollisionFlags(flags);
        b.updateInertiaTensor();
        glm::bvec3 f = d.freezeRotation;
        b.setAngularFactor(btVector3(f.x ? 0 : 1, f.y ? 0 : 1, f.z ? 0 : 1));
        b.setFriction(d.friction);
        b.setRestitution(d.bounciness);
        b.setDamping(0, std::clamp(d.angularDrag, 0.0f, 1.0f));
        int bflags = b.getFlags();
        b.setFlags(d.useGravity ? (bflags & ~BT_DISABLE_WORLD_GRAVITY) : (bflags | BT_DISABLE_WORLD_GRAVITY));
        b.setGravity(d.useGravity && d.type == BodyType::Dynamic ? world.getGravity() : btVector3(0, 0, 0));
        // Moving bodies never sleep: units stand still for long stretches and must keep
        // reacting to velocity writes and triggers.
        b.forceActivationState(d.type == BodyType::Static ? ACTIVE_TAG : DISABLE_DEACTIVATION);
        addToWorld(e);
        if (d.useGravity && d.type == BodyType::Dynamic) b.setGravity(world.getGravity());
    }

    WorldShape worldShape(const Entry& e) const {
        const btTransform& t = e.body->getWorldTransform();
        const btMatrix3x3& m = t.getBasis();
        WorldShape s = WorldShape::make(e.def.shape, gl(t.getOrigin()), glm::quat(1, 0, 0, 0));
        glm::mat3 axes(m[0][0], m[1][0], m[2][0], m[0][1], m[1][1], m[2][1], m[0][2], m[1][2], m[2][2]);
        switch (s.kind) {
        case ShapeKind::Box: s.box.axes = axes; break;
        case ShapeKind::Sphere: break;
        case ShapeKind::Capsule: {
            glm::vec3 c = gl(t.getOrigin());
            glm::vec3 half = (s.capsule.b - s.capsule.a) * 0.5f;   // along the shape's own axis
            glm::vec3 d = axes * half;
            s.capsule.a = c - d;
            s.capsule.b = c + d;
            break;
        }
        }
        return s;
    }

    bool passes(const Entry& e, LayerMask mask, QueryTriggers triggers) const {
        if (!((mask >> (e.def.layer & 31)) & 1u)) return false;
        return !(e.def.isTrigger && triggers == QueryTriggers::Ignore);
    }

    void collectEvents();
};

}  // namespace bb
