// The world's overlap and ray queries: a broadphase bounds query for the candidates, then
// an exact shape test of our own (much cheaper than Bullet's general convex contact test).
#include "physics/PhysicsWorld.h"

#include <algorithm>

#include "physics/PhysicsWorldImpl.h"

namespace bb {

namespace {

// Tests `q` against the candidates whose broadphase box meets lo..hi. That box must enclose `q`
// completely, or colliders near its edge are missed. Earlier contents of `out` are discarded.
template <class Shape>
void overlap(const PhysicsWorld::Impl& w, const Shape& q, glm::vec3 lo, glm::vec3 hi, LayerMask mask,
             QueryTriggers triggers, std::vector<ColliderId>& out) {
    out.clear();
    struct Cb : btBroadphaseAabbCallback {
        const PhysicsWorld::Impl* w;
        const Shape* q;
        LayerMask mask;
        QueryTriggers triggers;
        std::vector<ColliderId>* out;
        bool process(const btBroadphaseProxy* p) override {
            auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
            // The user index is the position in `entries` and is used unchecked, so objects in the
            // broadphase must carry a valid one.
            const Entry& e = w->entries[static_cast<std::size_t>(o->getUserIndex())];
            // The layer and trigger filter comes first, which spares rejected entries the building
            // of a world shape.
            if (w->passes(e, mask, triggers) && overlaps(*q, w->worldShape(e))) out->push_back(w->idOf(e));
            return true;
        }
    } cb;
    cb.w = &w;
    cb.q = &q;
    cb.mask = mask;
    cb.triggers = triggers;
    cb.out = &out;
    // Bullet's aabbTest is not a const method, hence the cast in a const query.
    const_cast<btDbvtBroadphase&>(w.broadphase).aabbTest(bt(lo), bt(hi), cb);
    // The broadphase reports in the order of its tree; sorting by id makes the result independent
    // of that.
    std::sort(out.begin(), out.end());
}

}  // namespace

void PhysicsWorld::overlapBox(glm::vec3 center, glm::vec3 halfExtents, const glm::quat& rotation, LayerMask mask,
                              std::vector<ColliderId>& out, QueryTriggers triggers) const {
    WorldBox q{center, glm::mat3_cast(rotation), glm::abs(halfExtents)};
    // Absolute axes times half extents give the half size of the enclosing world box. Half extents
    // (2, 1, 1) turned 90° about y reach (1, 1, 2).
    glm::mat3 absAxes(glm::abs(q.axes[0]), glm::abs(q.axes[1]), glm::abs(q.axes[2]));
    glm::vec3 reach = absAxes * q.half;
    overlap(*impl_, q, center - reach, center + reach, mask, triggers, out);
}

void PhysicsWorld::overlapSphere(glm::vec3 center, float radius, LayerMask mask, std::vector<ColliderId>& out,
                                 QueryTriggers triggers) const {
    // A negative radius counts as its absolute value, since the bounds would otherwise be
    // inverted.
    WorldSphere q{center, std::abs(radius)};
    glm::vec3 reach(q.radius);
    overlap(*impl_, q, center - reach, center + reach, mask, triggers, out);
}

void PhysicsWorld::overlapCapsule(glm::vec3 point0, glm::vec3 point1, float radius, LayerMask mask,
                                  std::vector<ColliderId>& out, QueryTriggers triggers) const {
    WorldCapsule q{point0, point1, std::abs(radius)};
    glm::vec3 reach(q.radius);
    overlap(*impl_, q, glm::min(point0, point1) - reach, glm::max(point0, point1) + reach, mask, triggers, out);
}

std::optional<RayHit> PhysicsWorld::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                            LayerMask mask, QueryTriggers triggers) const {
    float len = glm::length(direction);
    // Written as negated comparisons so that NaN is turned away along with a zero direction or a
    // negative distance.
    if (!(len > 0.0f) || !(maxDistance >= 0.0f)) return std::nullopt;
    // With a unit direction, the ray parameter is a distance in metres.
    glm::vec3 dir = direction / len;
    // The cap keeps the end point finite: an infinite distance times a zero component would be
    // NaN.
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
            // At equal distance the lower id wins, so the answer does not depend on the order in
            // which the broadphase visits colliders.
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
    // Bullet's ray callback leaves these fields to its user; the tree's box test reads them. A
    // zero component gets a huge inverse instead of a division by zero.
    for (int i = 0; i < 3; ++i) {
        cb.m_rayDirectionInverse[i] = dir[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / dir[i];
        cb.m_signs[i] = cb.m_rayDirectionInverse[i] < 0.0;
    }
    // Measured along the unit direction, so it matches the distance to the end point passed below.
    cb.m_lambda_max = maxDistance;
    impl_->broadphase.rayTest(bt(origin), bt(origin + dir * maxDistance), cb);
    return cb.best;
}

}  // namespace bb
