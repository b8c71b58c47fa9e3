/*
 * Each frame moves the camera rig toward the average position of its targets, limits its x, then
 * pushes units back inside the view. The target list is a snapshot of the objects tagged Player,
 * taken at the start and again on each respawn event. Order matters within a frame: the position
 * is damped, limited and written to the transform before the edge hold reads it. An enemy is held
 * only after it has once been found in view.
 */
#include "level/CameraFollow.h"

#include <algorithm>
#include <cmath>

#include "actors/EnemyManager.h"
#include "base/FightHost.h"
#include "physics/BoxCollider.h"
#include "physics/Rigidbody.h"
#include "render/Camera.h"
#include "ui/Canvas.h"
#include "scene/Scene.h"
#include "scene/Time.h"

namespace bb {

BB_COMPONENT(CameraFollow, "CameraFollow");

namespace {

// The clamp makes a long frame land on the target instead of passing it: DampX 5 covers half the
// way in a 0.1 s frame and all of it in 0.5 s.
float dampTo(float from, float to, float fraction) { return from + (to - from) * std::clamp(fraction, 0.0f, 1.0f); }

/// Raises x to low when below it, otherwise lowers it to high when above it (low wins when
/// the two cross).
float clampLowFirst(float x, float low, float high) {
    if (x < low) return low;
    if (x > high) return high;
    return x;
}

}  // namespace

void CameraFollow::onActivate() {
    respawnSub_ = FightHost::onRespawn.subscribe([this] { UpdatePlayerTargets(); });
}

void CameraFollow::onDeactivate() {
    FightHost::onRespawn.unsubscribe(respawnSub_);
    respawnSub_ = 0;
}

void CameraFollow::onBegin() {
    UpdatePlayerTargets();
    firstFrameActive = true;
}

void CameraFollow::UpdatePlayerTargets() {
    targets.clear();
    for (GameObject* player : gameObject().scene().findAllWithTag("Player")) targets.emplace_back(player);
}

void CameraFollow::onFrame() {
    // Leaves firstFrameActive set, so the jump below waits for a frame that has targets.
    if (targets.empty()) return;
    if (targets.size() == 1) {
        MiddlePosition = glm::vec3(0.0f);
        if (targets[0]) {
            MiddlePosition = targets[0]->transform().position();
            if (isDuelCamera) MiddlePosition += glm::vec3(-2, 0, 0);
        }
    } else {
        glm::vec3 sum(0.0f);
        int alive = 0;
        for (const Ref<GameObject>& t : targets)
            if (t) {
                sum += t->transform().position();
                ++alive;
            }
        // Lost targets stay listed but don't count: x of 2 and 6 averages 4, then 6 once the first
        // is gone.
        MiddlePosition = alive > 0 ? sum / static_cast<float>(alive) : glm::vec3(0.0f);
    }

    const glm::vec3 m = MiddlePosition;
    // note: damped from the rig's position without the offset, so an offset stays an offset
    // instead of being amplified by the damping.
    const glm::vec3 p = transform().position() - AdditionalOffset;
    const float dt = Time::deltaTime();
    float x = dampTo(p.x, m.x, DampX * dt);
    float y = dampTo(p.y, m.y - heightOffset, DampY * dt);
    // Without FollowZAxis, distanceToTarget is the world z itself, not a distance from the target.
    float z = FollowZAxis ? dampTo(p.z, m.z + distanceToTarget, DampZ * dt) : distanceToTarget;
    // The first frame skips the damping, so the camera doesn't glide in from its placed position;
    // the x limits still apply.
    if (firstFrameActive) {
        firstFrameActive = false;
        x = m.x;
        y = m.y - heightOffset;
        z = FollowZAxis ? m.z + distanceToTarget : distanceToTarget;
    }

    // Clearing the flag here guards the dereference below. A frame without an area sets it again,
    // so a newly assigned area counts at once.
    if (!CurrentAreaCollider) UseWaveAreaCollider = false;
    if (UseWaveAreaCollider) {
        // An area at x -20 with a view offset of 5 gives a lower bound of -15.
        x = clampLowFirst(x, CurrentAreaCollider->transform().position().x + AreaColliderViewOffset, MinLeft);
    } else {
        // Going by their use, MaxRight is the lower x bound and MinLeft the upper one.
        x = clampLowFirst(x, MaxRight, MinLeft);
        UseWaveAreaCollider = true;
    }

    transform().setPosition(glm::vec3(x, y, z) + AdditionalOffset);
    // A half turn about (0, 180, viewAngle): looking along world -z, tilted down a little.
    transform().setRotation(glm::normalize(glm::quat(0.0f, 0.0f, 180.0f, viewAngle)));
    keepTargetsInView();
}

float CameraFollow::visibleHalfWidth(float depth) const {
    const Camera* camera = gameObject().getComponentInChildren<Camera>();
    if (!camera) return 0.0f;
    const glm::vec2 screen = ui::Canvas::screenSize();
    const float aspect = screen.y > 0 ? screen.x / screen.y : 16.0f / 9.0f;
    const float distance = std::abs(camera->transform().position().z - depth);
    // Half the vertical angle gives the half height, and aspect turns it into width: fov 90,
    // distance 10 and 16:9 give about 17.8.
    return distance * std::tan(glm::radians(camera->fov) * 0.5f) * aspect;
}

bool CameraFollow::keepInView(GameObject& unit, float cameraX) const {
    glm::vec3 p = unit.transform().position();
    const float reach = visibleHalfWidth(p.z) - screenEdgeMargin;
    // Covers a missing camera, whose half width is 0, and keeps the std::clamp bounds below in
    // order.
    if (reach <= 0) return false;
    const float x = std::clamp(p.x, cameraX - reach, cameraX + reach);
    if (x == p.x) return true;
    p.x = x;
    unit.transform().setPosition(p);
    if (auto* body = unit.getComponent<Rigidbody>()) {
        glm::vec3 v = body->velocity();
        // The side of cameraX that x lies on tells which way is outward: at the larger-x edge a
        // v.x of 3 becomes 0, while -3 is kept.
        if ((v.x > 0) == (x > cameraX)) v.x = 0;  // only the push through the wall stops
        body->setVelocity(v);
    }
    return true;
}

void CameraFollow::keepTargetsInView() {
    // A negative margin turns the hold off for players and enemies alike.
    if (screenEdgeMargin < 0) return;
    const float cameraX = transform().position().x;
    for (const Ref<GameObject>& t : targets)
        if (t) keepInView(*t, cameraX);
    // Enemies walk in from off screen; once in view, they stay in it while they fight.
    std::erase_if(enemiesOnScreen_, [](const Ref<GameObject>& e) { return !e || !e->activeInHierarchy(); });
    for (const Ref<GameObject>& e : EnemyManager::activeEnemies) {
        if (!e || e->tag != "Enemy") continue;
        const bool seen = std::any_of(enemiesOnScreen_.begin(), enemiesOnScreen_.end(),
                                      [&](const Ref<GameObject>& o) { return o.get() == e.get(); });
        if (seen) {
            keepInView(*e, cameraX);
            continue;
        }
        const glm::vec3 p = e->transform().position();
        const float reach = visibleHalfWidth(p.z) - screenEdgeMargin;
        // An enemy found in view is only recorded now; holding it starts on the next frame.
        if (reach > 0 && std::abs(p.x - cameraX) <= reach) enemiesOnScreen_.push_back(e);
    }
}

void CameraFollow::reflect(Reflector& r) {
    r.field("MiddlePosition", MiddlePosition);
    r.field("targets", targets);
    r.field("distanceToTarget", distanceToTarget);
    r.field("heightOffset", heightOffset);
    r.field("viewAngle", viewAngle);
    r.field("AdditionalOffset", AdditionalOffset);
    r.field("FollowZAxis", FollowZAxis);
    r.field("DampX", DampX);
    r.field("DampY", DampY);
    r.field("DampZ", DampZ);
    r.field("MinLeft", MinLeft);
    r.field("MaxRight", MaxRight);
    r.field("ismultiplayercam", isDuelCamera);
    r.field("UseWaveAreaCollider", UseWaveAreaCollider);
    r.field("CurrentAreaCollider", CurrentAreaCollider);
    r.field("AreaColliderViewOffset", AreaColliderViewOffset);
    r.field("firstFrameActive", firstFrameActive);
    r.field("screenEdgeMargin", screenEdgeMargin);
}

void CameraFollow::describe(TypeBuilder<CameraFollow>& b) {
    b.op("UpdatePlayerTargets", &CameraFollow::UpdatePlayerTargets);
}

}  // namespace bb
