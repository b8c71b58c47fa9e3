/*
 * Keeps one physics world in step with the scene's colliders, for the whole program. A collider
 * enters when it becomes active, is listed in live_ while it stays so, leaves when switched off
 * and is forgotten when its handle is destroyed. Each fixed step hands over changed settings and
 * poses, steps the world, writes simulated poses back and then runs the hooks, in that order. The
 * synced fields on a collider and the pose in its live_ entry record what the world was last told,
 * so only differences are passed on.
 */
#include "physics/PhysicsSystem.h"

#include <algorithm>

#include "physics/Collider.h"
#include "scene/GameObject.h"
#include "scene/Layers.h"
#include "log/Log.h"
#include "physics/Rigidbody.h"

namespace bb {

namespace {

std::unique_ptr<PhysicsSystem>& instance() {
    static std::unique_ptr<PhysicsSystem> system;
    return system;
}

/// The pose a transform reports, cheaply for root objects.
void worldPose(const Transform& t, glm::vec3& p, glm::quat& q) {
    if (!t.parent()) {
        p = t.localPosition;
        q = t.localRotation;
    } else {
        p = t.position();
        q = t.rotation();
    }
}

template <class Hook>
void sendToObject(Collider& receiver, Hook hook) {
    // The receiver's state is checked once, each component's just before its hook, so a component
    // that an earlier hook switched off is passed over.
    if (!receiver.isActiveAndEnabled()) return;
    GameObject& go = receiver.gameObject();
    const auto& list = go.components();
    // Counts by index and reads the size again on each pass, because a hook may add components
    // while the loop runs.
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i].get();
        if (c->isActiveAndEnabled()) hook(*c);
    }
}

}  // namespace

PhysicsSystem& PhysicsSystem::get() {
    auto& s = instance();
    // Plain new, because the constructor is private and std::make_unique could not reach it.
    if (!s) s.reset(new PhysicsSystem());
    return *s;
}

PhysicsSystem::PhysicsSystem() : layers_(PhysicsLayers::content()) {
    world_ = std::make_unique<PhysicsWorld>(layers_);
    applyLayerNames();
}

void PhysicsSystem::applyLayerNames() const {
    for (int i = 0; i < kLayerCount; ++i) Layers::setName(i, layers_.name(i));
}

// Swaps in a new world, so handles held by colliders would mean nothing afterwards. Disabled
// colliders still count in size() and also block the change; the old layers then stay in force.
bool PhysicsSystem::useLayers(const PhysicsLayers& layers) {
    if (world_->size() != 0) {
        log::error("physics: layers can only change while no collider exists");
        return false;
    }
    layers_ = layers;
    world_ = std::make_unique<PhysicsWorld>(layers_);
    applyLayerNames();
    return true;
}

Collider* PhysicsSystem::colliderOf(ColliderId id) const { return static_cast<Collider*>(world_->user(id)); }

void PhysicsSystem::enter(Collider& c) {
    if (Engine* e = Engine::current()) e->addSubsystem(this);
    if (!c.id_) {
        // A world that has emptied starts afresh, so that every run from the same start
        // gives the same results.
        if (world_->size() == 0) {
            // Gravity may have been changed since the world was made, so it is carried over; the
            // new world is built from the layers alone.
            glm::vec3 g = world_->gravity();
            world_ = std::make_unique<PhysicsWorld>(layers_);
            world_->setGravity(g);
        }
        ColliderDef def;
        def.shape = c.worldShapeDef();
        worldPose(c.transform(), def.position, def.rotation);
        def.layer = c.gameObject().layer;
        def.isTrigger = c.isTrigger;
        // The synced copies are filled from the same values as the definition, so the refresh
        // below finds nothing to send again for them.
        def.friction = c.syncedFriction_ = c.friction;
        def.bounciness = c.syncedBounciness_ = c.bounciness;
        def.user = &c;
        c.id_ = world_->create(def);
        c.syncedShape_ = def.shape;
        c.syncedLayer_ = def.layer;
        c.syncedTrigger_ = def.isTrigger;
        // Starts as Static, so that the refresh below sends the real type if the collider turns
        // out to belong to an active body.
        c.syncedType_ = BodyType::Static;
        c.index_ = live_.size();
        live_.push_back({&c, &c.transform(), def.position, def.rotation});
    } else {
        world_->setEnabled(c.id_, true);
        c.index_ = live_.size();
        // The transform may have moved while the collider was away.
        glm::vec3 p;
        glm::quat q;
        worldPose(c.transform(), p, q);
        // A teleport rather than a plain setPose: a kinematic body would otherwise turn the whole
        // distance covered while away into velocity on the next step.
        world_->teleport(c.id_, p, q);
        live_.push_back({&c, &c.transform(), p, q});
    }
    // Comes after the collider is enabled, since a body picks its shape among enabled colliders.
    // The newcomer may take that role from a sibling, so the whole object is refreshed.
    refreshObject(c.gameObject(), false);
}

// Disables the handle but keeps it, so a later enter can reuse it.
void PhysicsSystem::leave(Collider& c) {
    if (!c.id_) return;
    world_->setEnabled(c.id_, false);
    if (c.index_ < live_.size() && live_[c.index_].collider == &c) {
        // Fills the gap with the last entry to avoid shifting the rest. With four entries and
        // index 1 leaving, entry 3 moves to 1 and its collider's index_ becomes 1. If the leaver
        // is itself last, it is copied onto itself and popped. The order of live_ is therefore not
        // the order of entry.
        live_[c.index_] = live_.back();
        live_[c.index_].collider->index_ = c.index_;
        live_.pop_back();
    }
    refreshObject(c.gameObject(), false);
}

// Destroys the handle for good. A collider still in live_ leaves first, so no entry keeps a
// pointer to it. Its waiting trigger ends are taken out before the handle goes; with hooks false
// they are dropped unheard.
void PhysicsSystem::forget(Collider& c, bool hooks) {
    if (!c.id_) return;
    if (c.index_ < live_.size() && live_[c.index_].collider == &c) leave(c);
    ColliderId id = c.id_;
    // Cleared before any hook runs, so a second call for the same collider returns at once.
    c.id_ = {};
    std::vector<TriggerEvent> ends = world_->takePendingEnds(id);
    world_->destroy(id);
    if (!hooks) return;
    // The collider will be gone by the next step: its partners hear of the end now.
    for (const TriggerEvent& e : ends) {
        Collider* partner = colliderOf(e.a == id ? e.b : e.a);
        if (!partner || partner->gameObject().destroyed()) continue;
        sendToObject(*partner, [&](Component& comp) { comp.onTriggerEnd(c); });
    }
}

void PhysicsSystem::refreshObject(GameObject& object, bool descendants) {
    if (descendants) {
        for (Collider* c : object.getComponentsInChildren<Collider>(true))
            if (c->id_) refreshRole(*c);
    } else {
        for (Collider* c : object.getComponents<Collider>())
            if (c->id_) refreshRole(*c);
    }
}

// Walks from the collider's object up through its parents to the nearest active body. Only the
// first enabled collider on the body's own object becomes primary, the one that can be simulated;
// others under the same body follow their transforms.
void PhysicsSystem::refreshRole(Collider& c) {
    Rigidbody* body = nullptr;
    for (GameObject* o = &c.gameObject(); o && !body; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
        for (Rigidbody* rb : o->getComponents<Rigidbody>())
            if (rb->active_) {
                body = rb;
                break;
            }
    if (body) {
        // The body's shape is the first active collider on its own object.
        Collider* first = nullptr;
        for (Collider* other : body->gameObject().getComponents<Collider>())
            if (other->id_ && world_->enabled(other->id_)) {
                first = other;
                break;
            }
        body->collider_ = first;
    }
    c.rigidbody_ = body;
    c.primary_ = body && body->collider_.get() == &c;
    syncSettings(c);
}

void PhysicsSystem::syncSettings(Collider& c) {
    PhysicsWorld& w = *world_;
    ShapeDef shape = c.worldShapeDef();
    if (!(shape == c.syncedShape_)) {
        w.setShape(c.id_, shape);
        c.syncedShape_ = shape;
    }
    // The world keeps only the low five bits, so the comparison uses them too: layer 33 counts as
    // layer 1.
    int layer = c.gameObject().layer & 31;
    if (layer != c.syncedLayer_) {
        w.setLayer(c.id_, layer);
        c.syncedLayer_ = layer;
    }
    if (c.isTrigger != c.syncedTrigger_) {
        w.setTrigger(c.id_, c.isTrigger);
        c.syncedTrigger_ = c.isTrigger;
    }
    if (c.friction != c.syncedFriction_ || c.bounciness != c.syncedBounciness_) {
        w.setSurface(c.id_, c.friction, c.bounciness);
        c.syncedFriction_ = c.friction;
        c.syncedBounciness_ = c.bounciness;
    }
    Rigidbody* rb = c.rigidbody_.get();
    BodyType type = BodyType::Static;
    // With a non-kinematic body on a parent holding two colliders and a child holding a third, the
    // parent's first is Dynamic and the other two are Kinematic. Without a body the collider is
    // Static.
    if (rb) type = c.primary_ && !rb->isKinematic ? BodyType::Dynamic : BodyType::Kinematic;
    if (c.primary_) {
        w.setMass(c.id_, rb->mass);
        w.setUseGravity(c.id_, rb->useGravity);
        w.setFreezeRotation(c.id_, glm::bvec3(rb->freezeRotationX, rb->freezeRotationY, rb->freezeRotationZ));
    }
    if (type != c.syncedType_) {
        w.setType(c.id_, type);
        // Must follow setType, as the world ignores a velocity given to a body that is not
        // Dynamic.
        if (type == BodyType::Dynamic && rb) w.setVelocity(c.id_, rb->velocityWithoutCollider_);
        c.syncedType_ = type;
    }
}

void PhysicsSystem::syncPose(Live& l) {
    // A transform chain that has not changed since the last look keeps its pose: every query
    // checks every collider, so only the moved ones are worked out again.
    const std::uint64_t stamp = l.transform->chainStamp();
    if (stamp == l.stamp) return;
    l.stamp = stamp;
    glm::vec3 p;
    glm::quat q;
    worldPose(*l.transform, p, q);
    // The write-back after a step changes the transform's stamp but also stores the resulting pose
    // here, so the poses compare equal and the body is not set back onto its own result.
    if (p != l.position || q != l.rotation) {
        world_->setPose(l.collider->id_, p, q);
        l.position = p;
        l.rotation = q;
    }
}

void PhysicsSystem::syncTransforms() {
    for (Live& l : live_) syncPose(l);
}

void PhysicsSystem::fixedStep(float dt) {
    for (Live& l : live_) {
        // Settings go before the pose: a body that has just turned kinematic then starts from its
        // old place, and the move that follows counts as its velocity.
        syncSettings(*l.collider);
        syncPose(l);
    }
    world_->step(dt);
    // Runs before the hooks, so they see transforms where the step left them.
    writeBack();
    deliverEvents();
}

void PhysicsSystem::writeBack() {
    for (Live& l : live_) {
        Collider* c = l.collider;
        if (!c->primary_ || c->syncedType_ != BodyType::Dynamic) continue;
        glm::vec3 p = world_->position(c->id_);
        glm::quat q = world_->rotation(c->id_);
        if (p == l.position && q == l.rotation) continue;
        Transform& t = c->transform();
        t.setPosition(p);
        t.setRotation(q);
        // Remember what the transform reports (a child's may round), so that only moves by
        // game code are handed back to the world.
        worldPose(t, l.position, l.rotation);
    }
}

void PhysicsSystem::deliverEvents() {
    // Copies: hooks may switch colliders off, which changes the world's lists.
    const std::vector<TriggerEvent> ends = world_->triggerEnds();
    const std::vector<TriggerEvent> begins = world_->triggerBegins();
    const std::vector<ContactEvent> contacts = world_->contactBegins();
    for (const TriggerEvent& e : ends) {
        // Handles are looked up for each event, because an earlier hook may have destroyed a
        // collider; the event is then skipped for both sides.
        Collider* a = colliderOf(e.a);
        Collider* b = colliderOf(e.b);
        if (!a || !b) continue;
        sendToObject(*a, [&](Component& comp) { comp.onTriggerEnd(*b); });
        sendToObject(*b, [&](Component& comp) { comp.onTriggerEnd(*a); });
    }
    for (const TriggerEvent& e : begins) {
        Collider* a = colliderOf(e.a);
        Collider* b = colliderOf(e.b);
        if (!a || !b) continue;
        sendToObject(*a, [&](Component& comp) { comp.onTriggerBegin(*b); });
        sendToObject(*b, [&](Component& comp) { comp.onTriggerBegin(*a); });
    }
    for (const ContactEvent& e : contacts) {
        Collider* a = colliderOf(e.a);
        Collider* b = colliderOf(e.b);
        if (!a || !b) continue;
        // Each side gets the other as its partner, with normal and velocity seen from itself. If a
        // falls at (0,-3,0) onto a resting b, a gets normal (0,1,0) and velocity (0,-3,0), while b
        // gets (0,-1,0) and (0,3,0).
        Contact toA{b, &b->gameObject(), b->attachedRigidbody(), a, e.point, e.normal, e.relativeVelocity};
        sendToObject(*a, [&](Component& comp) { comp.onContactBegin(toA); });
        Contact toB{a, &a->gameObject(), a->attachedRigidbody(), b, e.point, -e.normal, -e.relativeVelocity};
        sendToObject(*b, [&](Component& comp) { comp.onContactBegin(toB); });
    }
}

}  // namespace bb
