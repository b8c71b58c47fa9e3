/*
 * Wraps a Bullet dynamics world behind ColliderId handles: a collider is an Entry in a slot array
 * that owns its definition, shape and rigid body, and the body's user index leads from Bullet back
 * to the slot. Setters store the new value in the definition and then bring the body into line,
 * either directly or through rebuild, which takes the body out of the world and puts it back. A
 * step saves velocities, advances Bullet once, refreshes the bounds and then compares sorted pair
 * lists with those of the step before to find begin and end events. Queries take candidates from
 * the broadphase and decide hits with exact tests on a WorldShape.
 */
#include "platform/PhysicsWorld.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include <btBulletDynamicsCommon.h>

namespace bb {

namespace {

btVector3 bt(glm::vec3 v) { return {v.x, v.y, v.z}; }
glm::vec3 gl(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion bt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
// glm's constructor takes w first while Bullet's takes it last, hence the different order in the
// two directions.
glm::quat gl(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

/// Manifold points closer than this keep a contact alive, so a resting body does not
/// flicker between touching and not.
constexpr float kContactSlack = 0.01f;

// Sizes may be negative or zero: their absolute value is used, with a floor of 1e-4 so that no
// shape degenerates. The box size is a full extent, halved here because Bullet takes half extents.
std::unique_ptr<btCollisionShape> makeShape(const ShapeDef& d) {
    switch (d.kind) {
    case ShapeKind::Box:
        return std::make_unique<btBoxShape>(bt(glm::max(glm::abs(d.size) * 0.5f, glm::vec3(1e-4f))));
    case ShapeKind::Sphere:
        return std::make_unique<btSphereShape>(std::max(std::abs(d.radius), 1e-4f));
    case ShapeKind::Capsule: {
        float r = std::max(std::abs(d.radius), 1e-4f);
        // The height includes both round ends, while Bullet wants the distance between the sphere
        // centres. Height 2 with radius 0.5 gives 1; height 0.8 with radius 0.5 would give -0.2
        // and becomes 0, a sphere.
        float line = std::max(0.0f, std::abs(d.height) - 2.0f * r);
        switch (d.direction) {
        case CapsuleDirection::X: return std::make_unique<btCapsuleShapeX>(r, line);
        case CapsuleDirection::Y: return std::make_unique<btCapsuleShape>(r, line);
        case CapsuleDirection::Z: return std::make_unique<btCapsuleShapeZ>(r, line);
        }
    }
    }
    return nullptr;
}

// One slot of the collider array. The body points at the shape, so shape is declared first and
// thus destroyed last. Growing the array moves entries but not the heap objects they own, so
// Bullet's pointers survive it while an Entry pointer or reference does not.
struct Entry {
    std::uint32_t serial = 0;   // 0: free slot
    ColliderDef def;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btRigidBody> body;
    // Whether Bullet holds the body right now. It differs from def.enabled while a setter has the
    // body out for a change.
    bool inWorld = false;
    // Linear velocity before the step, kept because the solver has already changed the body's own
    // by the time events are collected.
    glm::vec3 preStepVelocity{0.0f};
};

/// Pair key: the two serials, smaller first.
struct Pair {
    // Serials 3 and 7 give (3 << 32) | 7. Built from serials rather than slots, the key of a
    // destroyed collider is not mistaken for that of a later one in the same slot.
    std::uint64_t key;
    ColliderId a, b;
    bool operator<(const Pair& o) const { return key < o.key; }
};

// Ordering the ids first gives the same key whichever way round Bullet reports the two bodies.
Pair makePair(ColliderId x, ColliderId y) {
    if (y < x) std::swap(x, y);
    return {(std::uint64_t(x.serial) << 32) | y.serial, x, y};
}

/// Collides by layer, and skips pairs that can never produce a response or an event.
struct PairFilter : btOverlapFilterCallback {
    // Both layers must accept each other. Two bodies that are not dynamic pass only if one is a
    // trigger and one is kinematic: a kinematic unit meets a static trigger, but not a static
    // wall. Bullet asks when it forms a pair, so a change of layer, type or trigger flag needs the
    // body to re-enter the world.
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
    // Set by refreshBounds and used up by the next updateAabbs call. Bodies moved or added in
    // between have their bounds updated on their own.
    bool boundsFresh = false;
    void updateAabbs() override {
        if (boundsFresh) {
            boundsFresh = false;
            return;
        }
        btDiscreteDynamicsWorld::updateAabbs();
    }
    void refreshBounds() {
        // Cleared first, or updateAabbs would take a flag left from before as leave to skip the
        // work.
        boundsFresh = false;
        updateAabbs();
        boundsFresh = true;
    }
};

}  // namespace

// The world refers to the dispatcher, broadphase, solver and filter, so it must stay declared
// after them: members are destroyed in reverse order.
struct PhysicsWorld::Impl {
    PhysicsLayers layers;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    PairFilter filter;
    DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    // Indexed by ColliderId::slot. Entries are reused but not erased, so a slot number stays valid
    // as an index.
    std::vector<Entry> entries;
    std::vector<std::uint32_t> freeSlots;
    // Starts at 1 because 0 marks a free slot.
    std::uint32_t nextSerial = 1;
    std::size_t live = 0;

    std::vector<Pair> touching;    // contact pairs of the last step, sorted
    std::vector<Pair> overlapping; // trigger pairs of the last step, sorted
    // Trigger ends caused by taking a collider out between steps. They wait here for the next
    // collectEvents, unless takePendingEnds fetches them earlier.
    std::vector<TriggerEvent> pendingEnds;
    std::vector<ContactEvent> contactBegins;
    std::vector<TriggerEvent> triggerBegins, triggerEnds;
    // Working lists for the current step, swapped with the two above at its end so that their
    // storage is reused.
    std::vector<Pair> scratchTouching, scratchOverlapping;

    explicit Impl(const PhysicsLayers& l) : layers(l) {
        world.setGravity(bt(layers.gravity));
        world.getPairCache()->setOverlapFilterCallback(&filter);
        // Static objects are kept current by setPose; the step refreshes the moving ones.
        world.setForceUpdateAllAabbs(false);
    }

    // The entries are declared after the world and so die before it; the bodies must leave first,
    // or the world would be torn down holding dangling pointers.
    ~Impl() {
        for (Entry& e : entries)
            if (e.inWorld) world.removeRigidBody(e.body.get());
    }

    // Resolves a handle, or gives null for a stale or unknown one: a reused slot carries a new
    // serial, so old ids no longer match. The test for 0 keeps an id with serial 0 from matching a
    // free slot.
    Entry* find(ColliderId id) {
        if (id.slot >= entries.size()) return nullptr;
        Entry& e = entries[id.slot];
        return e.serial == id.serial && id.serial != 0 ? &e : nullptr;
    }
    const Entry* find(ColliderId id) const { return const_cast<Impl*>(this)->find(id); }
    // Gets the slot by pointer arithmetic, so the argument must be the element inside entries, not
    // a copy.
    ColliderId idOf(const Entry& e) const {
        return {static_cast<std::uint32_t>(&e - entries.data()), e.serial};
    }
    Entry& entryOf(const btCollisionObject* o) { return entries[static_cast<std::size_t>(o->getUserIndex())]; }

    // Shift from the collider's pose to the centre of its shape, where Bullet has the body's
    // origin. With centre (0, 1, 0), an unrotated collider at (5, 0, 0) has its body at (5, 1, 0).
    btTransform centreOffset(const Entry& e) const {
        return btTransform(btQuaternion::getIdentity(), bt(e.def.shape.center));
    }

    // Does nothing for a disabled collider or one already inside, so rebuild can call it
    // unconditionally. The layer becomes one group bit: layer 5 gives 32.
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
        // Contacts have no end event, so touching pairs are just dropped while trigger overlaps
        // are queued as ended.
        std::uint32_t s = e.serial;
        auto involves = [s](const Pair& p) { return p.a.serial == s || p.b.serial == s; };
        for (const Pair& p : overlapping)
            if (involves(p)) pendingEnds.push_back({p.a, p.b});
        // Forgetting the pairs also means that a collider disabled and enabled again before the
        // next step gets a fresh begin if it still overlaps.
        std::erase_if(overlapping, involves);
        std::erase_if(touching, involves);
    }

    /// Applies the entry's settings to its body (re-entering the world so that the pair
    /// cache and Bullet's lists of moving bodies follow).
    void rebuild(Entry& e) {
        // Uses Bullet's removal directly instead of removeFromWorld: a change of settings must not
        // end overlaps by itself. The pair lists stay, and the next step finds out what really
        // changed.
        bool wasIn = e.inWorld;
        if (wasIn) {
            world.removeRigidBody(e.body.get());
            e.inWorld = false;
        }
        btRigidBody& b = *e.body;
        const ColliderDef& d = e.def;
        if (d.type == BodyType::Dynamic) {
            // Bullet takes a mass of 0 as immovable, so a dynamic body gets at least a tiny one.
            float m = std::max(d.mass, 1e-6f);
            btVector3 inertia(0, 0, 0);
            e.shape->calculateLocalInertia(m, inertia);
            b.setMassProps(m, inertia);
        } else {
            // Zero mass means zero inverse mass, so the solver cannot push the body. Leftover
            // velocities are cleared, as nothing else would stop them.
            b.setMassProps(0, btVector3(0, 0, 0));
            b.setLinearVelocity(btVector3(0, 0, 0));
            b.setAngularVelocity(btVector3(0, 0, 0));
        }
        // Read after setMassProps, which itself switches the static flag according to the mass.
        // Without this rewrite a kinematic body would stay marked static.
        int flags = b.getCollisionFlags() &
                    ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT |
                      btCollisionObject::CF_NO_CONTACT_RESPONSE);
        if (d.type == BodyType::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        if (d.type == BodyType::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
        if (d.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        b.setCollisionFlags(flags);
        // setMassProps changes only the local inertia; the world-space tensor has to be derived
        // from it again.
        b.updateInertiaTensor();
        glm::bvec3 f = d.freezeRotation;
        // A factor of 0 removes the turning response about that world axis.
        b.setAngularFactor(btVector3(f.x ? 0 : 1, f.y ? 0 : 1, f.z ? 0 : 1));
        b.setFriction(d.friction);
        b.setRestitution(d.bounciness);
        b.setDamping(0, std::clamp(d.angularDrag, 0.0f, 1.0f));
        // The flag keeps Bullet from giving the body the world's gravity when it is added or when
        // the world's gravity changes.
        int bflags = b.getFlags();
        b.setFlags(d.useGravity ? (bflags & ~BT_DISABLE_WORLD_GRAVITY) : (bflags | BT_DISABLE_WORLD_GRAVITY));
        b.setGravity(d.useGravity && d.type == BodyType::Dynamic ? world.getGravity() : btVector3(0, 0, 0));
        // Moving bodies never sleep: units stand still for long stretches and must keep
        // reacting to velocity writes and triggers.
        b.forceActivationState(d.type == BodyType::Static ? ACTIVE_TAG : DISABLE_DEACTIVATION);
        addToWorld(e);
        if (d.useGravity && d.type == BodyType::Dynamic) b.setGravity(world.getGravity());
    }

    // Builds the exact shape used by queries from the body's current transform, so it follows both
    // setPose and the simulation.
    WorldShape worldShape(const Entry& e) const {
        const btTransform& t = e.body->getWorldTransform();
        const btMatrix3x3& m = t.getBasis();
        WorldShape s = WorldShape::make(e.def.shape, gl(t.getOrigin()), glm::quat(1, 0, 0, 0));
        // Bullet indexes by row, glm fills by column, so the elements are listed column by column.
        // Each column is one body axis in world space.
        glm::mat3 axes(m[0][0], m[1][0], m[2][0], m[0][1], m[1][1], m[2][1], m[0][2], m[1][2], m[2][2]);
        switch (s.kind) {
        case ShapeKind::Box: s.box.axes = axes; break;
        case ShapeKind::Sphere: break;
        case ShapeKind::Capsule: {
            glm::vec3 c = gl(t.getOrigin());
            // The half line is turned by the body's rotation and laid out both ways from its
            // origin. A half line (0, 0.5, 0) turned 90 degrees about z becomes (-0.5, 0, 0).
            glm::vec3 half = (s.capsule.b - s.capsule.a) * 0.5f;   // along the shape's own axis
            glm::vec3 d = axes * half;
            s.capsule.a = c - d;
            s.capsule.b = c + d;
            break;
        }
        }
        return s;
    }

    // A mask of 4 has only bit 2 set and so lets through only layer 2. Triggers are dropped only
    // when the caller asks to ignore them.
    bool passes(const Entry& e, LayerMask mask, QueryTriggers triggers) const {
        if (!((mask >> (e.def.layer & 31)) & 1u)) return false;
        return !(e.def.isTrigger && triggers == QueryTriggers::Ignore);
    }

    // Shared by the overlap queries. The box lo..hi must enclose q, since colliders whose bounds
    // miss it are not tested at all. Disabled colliders are absent from the broadphase and so are
    // not found. Earlier contents of out are discarded.
    template <class Shape>
    void overlap(const Shape& q, glm::vec3 lo, glm::vec3 hi, LayerMask mask, QueryTriggers triggers,
                 std::vector<ColliderId>& out) const {
        out.clear();
        struct Cb : btBroadphaseAabbCallback {
            const Impl* w;
            const Shape* q;
            LayerMask mask;
            QueryTriggers triggers;
            std::vector<ColliderId>* out;
            bool process(const btBroadphaseProxy* p) override {
                auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
                const Entry& e = w->entries[static_cast<std::size_t>(o->getUserIndex())];
                if (w->passes(e, mask, triggers) && overlaps(*q, w->worldShape(e))) out->push_back(w->idOf(e));
                return true;
            }
        } cb;
        cb.w = this;
        cb.q = &q;
        cb.mask = mask;
        cb.triggers = triggers;
        cb.out = &out;
        const_cast<btDbvtBroadphase&>(broadphase).aabbTest(bt(lo), bt(hi), cb);
        // The broadphase tree visits colliders in an order that depends on its history; sorting
        // gives callers a stable one.
        std::sort(out.begin(), out.end());
    }

    void collectEvents();
};

PhysicsWorld::PhysicsWorld(const PhysicsLayers& layers) : impl_(std::make_unique<Impl>(layers)) {}
PhysicsWorld::~PhysicsWorld() = default;

const PhysicsLayers& PhysicsWorld::layers() const { return impl_->layers; }

// Takes the most recently freed slot if there is one, else appends. The new serial sets the handle
// apart from earlier users of the slot.
ColliderId PhysicsWorld::create(const ColliderDef& def) {
    Impl& w = *impl_;
    std::uint32_t slot;
    if (!w.freeSlots.empty()) {
        slot = w.freeSlots.back();
        w.freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(w.entries.size());
        w.entries.emplace_back();
    }
    // Taken only after emplace_back, which may move the entries.
    Entry& e = w.entries[slot];
    e.serial = w.nextSerial++;
    e.def = def;
    // Layers wrap into 0..31, so 33 becomes 1.
    e.def.layer &= 31;
    e.shape = makeShape(def.shape);
    // The body starts with zero mass and no motion state; rebuild below gives it its real mass,
    // flags and gravity and, if enabled, enters it into the world.
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, e.shape.get());
    info.m_startWorldTransform = btTransform(bt(def.rotation), bt(def.position)) * w.centreOffset(e);
    e.body = std::make_unique<btRigidBody>(info);
    e.body->setUserIndex(static_cast<int>(slot));
    e.preStepVelocity = glm::vec3(0.0f);
    ++w.live;
    w.rebuild(e);
    return {slot, e.serial};
}

// An unknown id is ignored. Trigger ends queued here still carry the old id, though it no longer
// resolves.
void PhysicsWorld::destroy(ColliderId id) {
    Impl& w = *impl_;
    Entry* e = w.find(id);
    if (!e) return;
    // Must come before the serial is cleared, as the collider's pairs are found by it.
    w.removeFromWorld(*e);
    // The body goes before the shape it points to.
    e->body.reset();
    e->shape.reset();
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

// A disabled collider keeps its body, pose and velocity, and setters still reach it, so enabling
// it needs no rebuild.
void PhysicsWorld::setEnabled(ColliderId id, bool on) {
    Entry* e = impl_->find(id);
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

// Teleports the body and leaves its velocity alone.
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
    // Needed for queries made before the next step, and for that step too: its own bounds pass is
    // skipped while boundsFresh is set.
    if (e->inWorld) w.world.updateSingleAabb(&b);
}

glm::vec3 PhysicsWorld::position(ColliderId id) const {
    const Entry* e = impl_->find(id);
    if (!e) return glm::vec3(0.0f);
    // Undoes the centre offset: a body at (5, 1, 0) with centre (0, 1, 0) and no rotation reports
    // (5, 0, 0).
    btTransform t = e->body->getWorldTransform() * impl_->centreOffset(*e).inverse();
    return gl(t.getOrigin());
}

glm::quat PhysicsWorld::rotation(ColliderId id) const {
    const Entry* e = impl_->find(id);
    if (!e) return glm::quat(1, 0, 0, 0);
    // The centre offset has no rotation, so the body's rotation is the collider's.
    return gl(e->body->getWorldTransform().getRotation());
}

void PhysicsWorld::setShape(ColliderId id, const ShapeDef& shape) {
    Impl& w = *impl_;
    Entry* e = w.find(id);
    if (!e) return;
    // The pose must be read while the old centre is still in the definition, and written back by
    // setPose once the new one is. The collider then stays put even if the centre changes.
    glm::vec3 p = position(id);
    glm::quat r = rotation(id);
    bool wasIn = e->inWorld;
    if (wasIn) {
        w.world.removeRigidBody(e->body.get());
        e->inWorld = false;
    }
    e->def.shape = shape;
    // Keeps the old shape alive until the function returns, so the body does not point at a freed
    // shape before it is given the new one.
    auto old = std::move(e->shape);
    e->shape = makeShape(shape);
    e->body->setCollisionShape(e->shape.get());
    setPose(id, p, r);
    w.rebuild(*e);
}

// An unknown id yields a shared default shape. Otherwise the reference points into the entry, so
// do not hold it across create.
const ShapeDef& PhysicsWorld::shape(ColliderId id) const {
    static const ShapeDef none;
    const Entry* e = impl_->find(id);
    return e ? e->def.shape : none;
}

void PhysicsWorld::setLayer(ColliderId id, int layer) {
    Entry* e = impl_->find(id);
    if (!e || e->def.layer == (layer & 31)) return;
    e->def.layer = layer & 31;
    // Bullet takes group and mask when a body is added, so the body has to re-enter the world.
    impl_->rebuild(*e);
}

int PhysicsWorld::layer(ColliderId id) const {
    const Entry* e = impl_->find(id);
    return e ? e->def.layer : 0;
}

// After switching a trigger off, its reported overlaps end at the next step, except with colliders
// that are triggers themselves.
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

// For a body that is not dynamic the mass is only remembered; rebuild applies it once setType
// makes the body dynamic.
void PhysicsWorld::setMass(ColliderId id, float kg) {
    Entry* e = impl_->find(id);
    if (!e || e->def.mass == kg) return;
    e->def.mass = kg;
    if (e->def.type == BodyType::Dynamic) {
        float m = std::max(kg, 1e-6f);
        btVector3 inertia(0, 0, 0);
        e->shape->calculateLocalInertia(m, inertia);
        e->body->setMassProps(m, inertia);
        e->body->updateInertiaTensor();
        // Bullet stores gravity as a force worked out from the mass, so it is set again for the
        // new one.
        if (e->def.useGravity) e->body->setGravity(impl_->world.getGravity());
    }
}

// Gives the mass as it was set: after setMass with 0 this returns 0, though a dynamic body runs
// with 1e-6.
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
    // The factor limits later changes but not the spin the body already has. A spin of (1, 2, 3)
    // with y frozen becomes (1, 0, 3).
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

// Ignored unless the body is dynamic: a kinematic body's velocity comes from its moves, and a
// static one has none.
void PhysicsWorld::setVelocity(ColliderId id, glm::vec3 v) {
    Entry* e = impl_->find(id);
    if (e && e->def.type == BodyType::Dynamic) e->body->setLinearVelocity(bt(v));
}

glm::vec3 PhysicsWorld::angularVelocity(ColliderId id) const {
    const Entry* e = impl_->find(id);
    return e ? gl(e->body->getAngularVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::setAngularVelocity(ColliderId id, glm::vec3 w) {
    Entry* e = impl_->find(id);
    // Bullet stores the given spin as it is, so frozen axes have to be masked out here.
    if (e && e->def.type == BodyType::Dynamic) e->body->setAngularVelocity(bt(w) * e->body->getAngularFactor());
}

// Force and Acceleration add up until the next step, which applies them over dt and clears them;
// Impulse and VelocityChange alter the velocity at once. Acceleration cancels the mass: 3 on a 2
// kg body is applied as a force of 6. Bodies that are not dynamic ignore the call.
void PhysicsWorld::addForce(ColliderId id, glm::vec3 force, ForceMode mode) {
    Entry* e = impl_->find(id);
    if (!e || e->def.type != BodyType::Dynamic) return;
    btRigidBody& b = *e->body;
    btVector3 f = bt(force);
    switch (mode) {
    case ForceMode::Force: b.applyCentralForce(f); break;
    case ForceMode::Acceleration: b.applyCentralForce(f * b.getMass()); break;
    case ForceMode::Impulse: b.applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: b.setLinearVelocity(b.getLinearVelocity() + f * b.getLinearFactor()); break;
    }
}

// Turns the force from the collider's own axes into world axes.
void PhysicsWorld::addRelativeForce(ColliderId id, glm::vec3 force, ForceMode mode) {
    addForce(id, rotation(id) * force, mode);
}

void PhysicsWorld::addTorque(ColliderId id, glm::vec3 torque, ForceMode mode) {
    Entry* e = impl_->find(id);
    if (!e || e->def.type != BodyType::Dynamic) return;
    btRigidBody& b = *e->body;
    btVector3 t = bt(torque);
    // Gives the torque that causes angular acceleration a. Bullet keeps only the inverse inertia,
    // so it is inverted back; if it is singular the result is no torque.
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
    // Bullet passes the new value on to bodies in its world; this loop also reaches disabled
    // colliders, which are outside it.
    for (Entry& e : w.entries)
        if (e.serial && e.def.type == BodyType::Dynamic && e.def.useGravity) e.body->setGravity(bt(g));
}

// Reads the world's current value. The gravity in layers() stays as given at construction.
glm::vec3 PhysicsWorld::gravity() const { return gl(impl_->world.getGravity()); }

// The order matters: velocities are saved before the solver changes them, and events are collected
// from the contacts the step has just found. A dt that is zero, negative or not a number is
// replaced by kStep.
void PhysicsWorld::step(float dt) {
    Impl& w = *impl_;
    for (Entry& e : w.entries)
        if (e.serial) e.preStepVelocity = gl(e.body->getLinearVelocity());
    // No sub-stepping: exactly one step of dt per call.
    if (!(dt > 0.0f)) dt = kStep;
    // With zero substeps allowed, Bullet advances by the whole dt in a single step and carries no
    // remainder over.
    w.world.stepSimulation(dt, 0, dt);
    w.world.refreshBounds();
    w.collectEvents();
}

// Sorts Bullet's manifolds into solid contacts and trigger overlaps, then compares both with the
// lists of the step before. Events from the previous call are discarded first, so callers must
// read them between steps.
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
        // A manifold can exist without points, when the bounds overlap but the shapes are apart.
        if (points == 0) continue;
        const Entry& e0 = entryOf(m->getBody0());
        const Entry& e1 = entryOf(m->getBody1());
        bool trigger = e0.def.isTrigger || e1.def.isTrigger;
        // The smallest distance is the deepest point, negative meaning penetration: of 0.004,
        // -0.02 and 0.001 the second is chosen.
        int deepest = 0;
        for (int k = 1; k < points; ++k)
            if (m->getContactPoint(k).getDistance() < m->getContactPoint(deepest).getDistance()) deepest = k;
        const btManifoldPoint& pt = m->getContactPoint(deepest);
        Pair pair = makePair(idOf(e0), idOf(e1));
        if (trigger) {
            // Triggers need real penetration; the slack for contacts does not apply to them.
            if (pt.getDistance() < 0) scratchOverlapping.push_back(pair);
            continue;
        }
        if (e0.def.type != BodyType::Dynamic && e1.def.type != BodyType::Dynamic) continue;
        // A gap of 0.008 still counts as touching, one of 0.01 does not.
        if (pt.getDistance() >= kContactSlack) continue;
        scratchTouching.push_back(pair);
        glm::vec3 normal = gl(pt.m_normalWorldOnB);   // from body 1 towards body 0
        // makePair may have swapped the bodies; the normal is flipped with them to keep pointing
        // from b to a.
        if (pair.a.serial != e0.serial) normal = -normal;
        touches.push_back({pair, gl((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f), normal});
    }
    // The lists must be sorted for the binary searches, and a pair reported by several manifolds
    // is kept once.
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
        // Touches are sorted by pair, so a repeated pair comes right after its first event, and
        // checking the last one is enough.
        if (!contactBegins.empty() && contactBegins.back().a == t.pair.a && contactBegins.back().b == t.pair.b)
            continue;
        const Entry& a = entries[t.pair.a.slot];
        const Entry& b = entries[t.pair.b.slot];
        // Velocity of a relative to b before the impact: a body falling at (0, -5, 0) onto a
        // resting one gives (0, -5, 0).
        contactBegins.push_back({t.pair.a, t.pair.b, t.point, t.normal, a.preStepVelocity - b.preStepVelocity});
    }
    // Ends queued by removals come first. Their pairs have already left overlapping, so the loop
    // below does not report them twice. The clear is needed because a moved-from vector has no
    // guaranteed contents.
    triggerEnds = std::move(pendingEnds);
    pendingEnds.clear();
    for (const Pair& p : overlapping)
        if (!std::binary_search(scratchOverlapping.begin(), scratchOverlapping.end(), p))
            triggerEnds.push_back({p.a, p.b});
    for (const Pair& p : scratchOverlapping)
        if (!std::binary_search(overlapping.begin(), overlapping.end(), p)) triggerBegins.push_back({p.a, p.b});
    // Done after the comparisons, which need the previous step's lists; this step's pairs become
    // the base for the next.
    std::swap(touching, scratchTouching);
    std::swap(overlapping, scratchOverlapping);
}

// The three lists are refilled by the next step, so copy whatever must outlive it.
const std::vector<ContactEvent>& PhysicsWorld::contactBegins() const { return impl_->contactBegins; }
const std::vector<TriggerEvent>& PhysicsWorld::triggerBegins() const { return impl_->triggerBegins; }
const std::vector<TriggerEvent>& PhysicsWorld::triggerEnds() const { return impl_->triggerEnds; }

// Hands over the queued ends that involve the collider and removes them, so the next step does not
// report them again. It matches the whole id, so it also works after destroy.
std::vector<TriggerEvent> PhysicsWorld::takePendingEnds(ColliderId id) {
    std::vector<TriggerEvent> out;
    std::erase_if(impl_->pendingEnds, [&](const TriggerEvent& e) {
        if (!(e.a == id) && !(e.b == id)) return false;
        out.push_back(e);
        return true;
    });
    return out;
}

void PhysicsWorld::overlapBox(glm::vec3 center, glm::vec3 halfExtents, const glm::quat& rotation, LayerMask mask,
                              std::vector<ColliderId>& out, QueryTriggers triggers) const {
    WorldBox q{center, glm::mat3_cast(rotation), glm::abs(halfExtents)};
    // The absolute axes times the half extents give the box's reach along the world axes. Half
    // extents (2, 1, 1) turned 45 degrees about z reach about (2.12, 2.12, 1).
    glm::mat3 absAxes(glm::abs(q.axes[0]), glm::abs(q.axes[1]), glm::abs(q.axes[2]));
    glm::vec3 reach = absAxes * q.half;
    impl_->overlap(q, center - reach, center + reach, mask, triggers, out);
}

void PhysicsWorld::overlapSphere(glm::vec3 center, float radius, LayerMask mask, std::vector<ColliderId>& out,
                                 QueryTriggers triggers) const {
    WorldSphere q{center, std::abs(radius)};
    glm::vec3 reach(q.radius);
    impl_->overlap(q, center - reach, center + reach, mask, triggers, out);
}

void PhysicsWorld::overlapCapsule(glm::vec3 point0, glm::vec3 point1, float radius, LayerMask mask,
                                  std::vector<ColliderId>& out, QueryTriggers triggers) const {
    WorldCapsule q{point0, point1, std::abs(radius)};
    glm::vec3 reach(q.radius);
    impl_->overlap(q, glm::min(point0, point1) - reach, glm::max(point0, point1) + reach, mask, triggers, out);
}

// Returns the nearest hit. The direction may have any length, as it is normalised and distances
// are in world units; a zero direction or a negative or NaN range gives no hit.
std::optional<RayHit> PhysicsWorld::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                            LayerMask mask, QueryTriggers triggers) const {
    float len = glm::length(direction);
    if (!(len > 0.0f) || !(maxDistance >= 0.0f)) return std::nullopt;
    glm::vec3 dir = direction / len;
    // Keeps the end point finite: an infinite range times a zero direction component would be NaN.
    maxDistance = std::min(maxDistance, 1.0e5f);
    struct Cb : btBroadphaseRayCallback {
        const Impl* w;
        glm::vec3 o, v;
        float maxDistance;
        LayerMask mask;
        QueryTriggers triggers;
        std::optional<RayHit> best;
        bool process(const btBroadphaseProxy* p) override {
            auto* obj = static_cast<const btCollisionObject*>(p->m_clientObject);
            const Entry& e = w->entries[static_cast<std::size_t>(obj->getUserIndex())];
            if (!w->passes(e, mask, triggers)) return true;
            glm::vec3 normal;
            float t = rayDistance(o, v, maxDistance, w->worldShape(e), normal);
            if (t < 0.0f) return true;
            ColliderId id = w->idOf(e);
            // On equal distances the smaller id wins, so the result does not depend on the order
            // in which the tree is visited.
            if (!best || t < best->distance || (t == best->distance && id < best->collider))
                best = RayHit{id, o + v * t, normal, t};
            return true;
        }
    } cb;
    cb.w = impl_.get();
    cb.o = origin;
    cb.v = dir;
    cb.maxDistance = maxDistance;
    cb.mask = mask;
    cb.triggers = triggers;
    for (int i = 0; i < 3; ++i) {
        // The broadphase tests bounds with the inverse direction; a zero component gets a huge
        // value instead of a division by zero.
        cb.m_rayDirectionInverse[i] = dir[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / dir[i];
        cb.m_signs[i] = cb.m_rayDirectionInverse[i] < 0.0;
    }
    // The direction has unit length, so the ray parameter is the distance itself.
    cb.m_lambda_max = maxDistance;
    impl_->broadphase.rayTest(bt(origin), bt(origin + dir * maxDistance), cb);
    return cb.best;
}

// Hashes serials, transforms and velocities, including those of disabled colliders, but not
// settings or events. The raw bytes count, so even 0.0 and -0.0 differ. Going by serial makes the
// result independent of slot reuse, though not of creation order.
std::uint64_t PhysicsWorld::stateHash() const {
    std::vector<const Entry*> order;
    for (const Entry& e : impl_->entries)
        if (e.serial) order.push_back(&e);
    std::sort(order.begin(), order.end(), [](const Entry* a, const Entry* b) { return a->serial < b->serial; });
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&](const void* data, std::size_t n) {
        auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    };
    for (const Entry* e : order) {
        mix(&e->serial, sizeof e->serial);
        const btTransform& t = e->body->getWorldTransform();
        // Copied into a plain array because Bullet's vectors have a fourth component that must not
        // enter the hash.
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
