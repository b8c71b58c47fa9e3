/*
 * Ties a collider's lifecycle to the physics system and computes its world-space shape and bounds.
 * bounds() builds on worldShapeDef(), which applies scale only; rotation and position are added
 * afterwards.
 */
#include "physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "scene/GameObject.h"
#include "physics/PhysicsSystem.h"
#include "physics/Rigidbody.h"

namespace bb {

Collider::~Collider() {
    if (id_) PhysicsSystem::get().forget(*this, false);
}

void Collider::onActivate() { PhysicsSystem::get().enter(*this); }
void Collider::onDeactivate() { PhysicsSystem::get().leave(*this); }
void Collider::onDestroy() { PhysicsSystem::get().forget(*this, true); }

void Collider::reflect(Reflector& r) {
    r.field("center", center);
    r.field("isTrigger", isTrigger);
    r.field("friction", friction);
    r.field("bounciness", bounciness);
}

ShapeDef Collider::worldShapeDef() const {
    glm::vec3 scale(1.0f);
    for (const Transform* t = &transform(); t; t = t->parent()) scale *= t->localScale;
    // Mirroring gives negative scales, but sizes must stay positive.
    scale = glm::abs(scale);
    ShapeDef d = localShape();
    d.center *= scale;
    switch (d.kind) {
    case ShapeKind::Box: d.size *= scale; break;
    case ShapeKind::Sphere: d.radius *= std::max({scale.x, scale.y, scale.z}); break;
    case ShapeKind::Capsule: {
        int axis = static_cast<int>(d.direction);
        d.height *= scale[axis];
        // The radius follows the larger scale across the axis. With direction Y and scale (2, 3,
        // 1), height grows by 3 and radius by 2.
        d.radius *= std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
        break;
    }
    }
    return d;
}

Bounds Collider::bounds() const {
    ShapeDef d = worldShapeDef();
    glm::quat q = transform().rotation();
    WorldShape s = WorldShape::make(d, transform().position() + q * d.center, q);
    Bounds b;
    switch (s.kind) {
    case ShapeKind::Box: {
        // Absolute axes add up each edge's reach along the world axes: half extents of 1 turned 45
        // degrees about y reach about 1.41 in x and z.
        glm::mat3 abs(glm::abs(s.box.axes[0]), glm::abs(s.box.axes[1]), glm::abs(s.box.axes[2]));
        b.center = s.box.center;
        b.extents = abs * s.box.half;
        break;
    }
    case ShapeKind::Sphere:
        b.center = s.sphere.center;
        b.extents = glm::vec3(s.sphere.radius);
        break;
    case ShapeKind::Capsule: {
        glm::vec3 lo = glm::min(s.capsule.a, s.capsule.b) - s.capsule.radius;
        glm::vec3 hi = glm::max(s.capsule.a, s.capsule.b) + s.capsule.radius;
        b.center = (lo + hi) * 0.5f;
        b.extents = (hi - lo) * 0.5f;
        break;
    }
    }
    return b;
}

}  // namespace bb
