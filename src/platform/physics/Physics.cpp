/*
 * Static functions through which game code queries the physics world. Overlap, check and ray
 * queries first hand moved transforms to the world and then run the world's own query. Functions
 * that return colliders map the ids it gives back to pointers through the PhysicsSystem. The
 * overlap and check functions share one static id buffer, so two of them must not run at the same
 * time.
 */
#include "physics/Physics.h"

#include "physics/Collider.h"
#include "scene/GameObject.h"
#include "physics/PhysicsSystem.h"

namespace bb {

namespace {

// The vector keeps its capacity between calls, which saves an allocation per query once it has
// grown. Its contents last until the next overlap or check call refills it.
std::vector<ColliderId>& scratch() {
    static std::vector<ColliderId> ids;
    return ids;
}

// Keeps the order of the ids and drops those the system has no collider for, so the result can be
// shorter than the input.
std::vector<Collider*> toColliders(const std::vector<ColliderId>& ids) {
    PhysicsSystem& s = PhysicsSystem::get();
    std::vector<Collider*> out;
    out.reserve(ids.size());
    for (ColliderId id : ids)
        if (Collider* c = s.colliderOf(id)) out.push_back(c);
    return out;
}

// Syncing has to come before the query, or the world would answer with poses from before the
// latest transform changes.
PhysicsWorld& syncedWorld() {
    PhysicsSystem& s = PhysicsSystem::get();
    s.syncTransforms();
    return s.world();
}

}  // namespace

GameObject* RaycastHit::gameObject() const { return collider ? &collider->gameObject() : nullptr; }

glm::vec3 Physics::gravity() { return PhysicsSystem::get().world().gravity(); }
void Physics::setGravity(const glm::vec3& g) { PhysicsSystem::get().world().setGravity(g); }
const PhysicsLayers& Physics::layers() { return PhysicsSystem::get().layers(); }

LayerMask Physics::defaultRaycastLayers() {
    int ignore = layers().layer("Ignore Raycast");
    // A missing layer gives -1, which must not reach the shift. With the layer at index 2, the
    // mask is 0xffffffff without bit 2, that is 0xfffffffb.
    return ignore < 0 ? kAllLayers : kAllLayers & ~(1u << ignore);
}

std::vector<Collider*> Physics::overlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                           const glm::quat& rotation, LayerMask mask, QueryTriggers triggers) {
    syncedWorld().overlapBox(center, halfExtents, rotation, mask, scratch(), triggers);
    return toColliders(scratch());
}

std::vector<Collider*> Physics::overlapSphere(const glm::vec3& center, float radius, LayerMask mask,
                                              QueryTriggers triggers) {
    syncedWorld().overlapSphere(center, radius, mask, scratch(), triggers);
    return toColliders(scratch());
}

std::vector<Collider*> Physics::overlapCapsule(const glm::vec3& point0, const glm::vec3& point1, float radius,
                                               LayerMask mask, QueryTriggers triggers) {
    syncedWorld().overlapCapsule(point0, point1, radius, mask, scratch(), triggers);
    return toColliders(scratch());
}

bool Physics::checkSphere(const glm::vec3& center, float radius, LayerMask mask, QueryTriggers triggers) {
    syncedWorld().overlapSphere(center, radius, mask, scratch(), triggers);
    // Tests the raw ids, without the lookup that overlapSphere does.
    return !scratch().empty();
}

bool Physics::checkCapsule(const glm::vec3& point0, const glm::vec3& point1, float radius, LayerMask mask,
                           QueryTriggers triggers) {
    syncedWorld().overlapCapsule(point0, point1, radius, mask, scratch(), triggers);
    return !scratch().empty();
}

bool Physics::checkBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                       LayerMask mask, QueryTriggers triggers) {
    syncedWorld().overlapBox(center, halfExtents, rotation, mask, scratch(), triggers);
    return !scratch().empty();
}

std::optional<RaycastHit> Physics::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                           LayerMask mask, QueryTriggers triggers) {
    auto hit = syncedWorld().raycast(origin, direction, maxDistance, mask, triggers);
    if (!hit) return std::nullopt;
    Collider* c = PhysicsSystem::get().colliderOf(hit->collider);
    // A nearest hit without a collider ends as a miss; the ray does not go on to what lies behind
    // it.
    if (!c) return std::nullopt;
    return RaycastHit{c, hit->point, hit->normal, hit->distance};
}

void Physics::syncTransforms() { PhysicsSystem::get().syncTransforms(); }
std::uint64_t Physics::stateHash() { return PhysicsSystem::get().world().stateHash(); }

}  // namespace bb
