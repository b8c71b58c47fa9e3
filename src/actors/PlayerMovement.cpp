/*
 * Moves the fighter in two stages. Input events store the stick, a jump request or the RUN state,
 * and the physics tick turns these into body velocity, animator flags and a gradual turn. Each
 * tick takes the first path that applies: guard, pending jump, landing, then ground or air
 * movement. The state sits in the UnitState component, which PlayerCombat also writes, so a hit or
 * an attack outside MovementStates suspends both input and ticks here. jumpInProgress links Jump
 * to the later Land, and a knock-down in PlayerCombat clears it from outside.
 */
#include "actors/PlayerMovement.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "base/LayerNames.h"
#include "actors/UnitAnimator.h"
#include "base/PrefKeys.h"
#include "base/Picks.h"
#include "base/FightHost.h"
#include "base/GlobalAudioPlayer.h"
#include "physics/CapsuleCollider.h"
#include "scene/GameObject.h"
#include "log/Log.h"
#include "physics/Physics.h"
#include "physics/Rigidbody.h"
#include "scene/Time.h"

namespace bb {

BB_COMPONENT(PlayerMovement, "PlayerMovement");

namespace {

/// `from` turned towards `to` by at most maxRadians, keeping its length. Opposite vectors
/// turn about world up, so a fighter turns round on the spot.
glm::vec3 rotateTowards(glm::vec3 from, glm::vec3 to, float maxRadians) {
    const float length = glm::length(from);
    // A zero vector has no direction to turn from or to, and dividing by its length would give
    // NaN.
    if (length <= 0 || glm::length(to) <= 0) return to;
    const glm::vec3 a = from / length;
    const glm::vec3 b = glm::normalize(to);
    // Rounding can push the dot product of two unit vectors just past 1, where acos returns NaN;
    // the clamp prevents that.
    const float angle = std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
    if (angle <= maxRadians) return b * length;
    glm::vec3 axis = glm::cross(a, b);
    if (glm::length(axis) < 1e-6f) axis = glm::vec3(0, 1, 0);
    return glm::angleAxis(maxRadians, glm::normalize(axis)) * a * length;
}

/// The rotation whose +z axis looks along `forward`, with y up.
glm::quat lookRotation(glm::vec3 forward) {
    const glm::vec3 f = glm::normalize(forward);
    glm::vec3 right = glm::cross(glm::vec3(0, 1, 0), f);
    // Looking straight up or down makes the cross product vanish, so world x stands in before the
    // normalise.
    if (glm::length(right) < 1e-6f) right = glm::vec3(1, 0, 0);
    right = glm::normalize(right);
    const glm::vec3 up = glm::cross(f, right);
    return glm::quat_cast(glm::mat3(right, up, f));
}

}  // namespace

// Both handlers capture this, so the ids must be kept for onDeactivate to unsubscribe before the
// component goes away.
void PlayerMovement::onActivate() {
    inputSub_ = InputManager::onInputEvent.subscribe(
        [this](const std::string& action, BUTTONSTATE state) { OnInputEvent(action, state); });
    directionSub_ = InputManager::onDirectionInputEvent.subscribe(
        [this](glm::vec2 dir, bool doubleTap) { OnDirectionInputEvent(dir, doubleTap); });
}

void PlayerMovement::onDeactivate() {
    InputManager::onInputEvent.unsubscribe(inputSub_);
    InputManager::onDirectionInputEvent.unsubscribe(directionSub_);
    inputSub_ = directionSub_ = 0;
}

void PlayerMovement::onBegin() {
    // note: the stored value is the walking speed itself, not a level; runSpeed is not upgraded.
    walkSpeed = PrefKeys::Playerspeedlevel(Picks::fighter).get();

    GameObject& self = gameObject();
    // Only empty references are searched for; one that is already set stays. A missing part is
    // logged and not fatal, because the methods test each pointer: without a capsule, for example,
    // IsGrounded is false.
    if (!animator) animator = self.getComponentInChildren<UnitAnimator>();
    if (!rb) rb = self.getComponent<Rigidbody>();
    if (!playerState) playerState = self.getComponent<UnitState>();
    if (!capsule) capsule = self.getComponent<CapsuleCollider>();
    if (!animator) log::error("No animator found inside ", self.name);
    if (!rb) log::error("No Rigidbody component found on ", self.name);
    if (!playerState) log::error("No UnitState component found on ", self.name);
    if (!capsule) log::error("No Capsule Collider found on ", self.name);
}

UNITSTATE PlayerMovement::state() const { return playerState ? playerState->currentState : UNITSTATE::IDLE; }

void PlayerMovement::setState(UNITSTATE s) {
    if (playerState) playerState->SetState(s);
}

bool PlayerMovement::inMovementState() const {
    return std::find(MovementStates.begin(), MovementStates.end(), state()) != MovementStates.end();
}

// An event that arrives outside a movement state is dropped whole, so inputDirection keeps its
// older value until the next accepted event.
void PlayerMovement::OnDirectionInputEvent(glm::vec2 dir, bool doubleTapActive) {
    if (!inMovementState() || isDead) return;
    // note: the facing follows the input with a lag of one event — the turn uses the input
    // stored before this one.
    if (auto facing = directionFromInput(inputDirection.x)) SetDirection(*facing);
    inputDirection = dir;
    // A double tap purely in depth (x = 0) does not start a run.
    if (doubleTapActive && IsGrounded() && dir.x != 0) setState(UNITSTATE::RUN);
}

void PlayerMovement::OnInputEvent(const std::string& action, BUTTONSTATE buttonState) {
    if (!inMovementState() || isDead) return;
    // The press only leaves a request; the velocity is set in the next physics tick that gets past
    // the guard check.
    if (action == "Jump" && buttonState == BUTTONSTATE::PRESS && IsGrounded() && state() != UNITSTATE::JUMPING)
        JumpNextFixedUpdate = true;
    if (action == "Run") setState(UNITSTATE::RUN);
}

void PlayerMovement::onPhysicsTick() {
    if (!inMovementState() || isDead) return;
    // Returning here leaves the body's velocity alone, which MoveGrounded would rewrite on every
    // step.
    if (state() == UNITSTATE::DEFEND) {
        // A pending jump waits until the guard ends.
        updateDirection();
        return;
    }
    // Handled before the landing test and with a return: the capsule still touches the ground at
    // take-off, so Land would otherwise end the jump in the same step.
    if (JumpNextFixedUpdate) {
        Jump();
        return;
    }
    if (jumpInProgress && IsGrounded()) {
        Land();
        return;
    }
    // Done before the movement below, so the step that ends the recovery can already walk.
    if (state() == UNITSTATE::LAND && Time::time() - landTime > landRecoveryTime) setState(UNITSTATE::IDLE);

    const bool grounded = IsGrounded();
    if (animator) animator->SetAnimatorBool("isGrounded", grounded);
    if (grounded) {
        if (animator) animator->SetAnimatorBool("Falling", false);
        MoveGrounded();
    } else {
        MoveAirborne();
    }
    updateDirection();
}

// The lower sphere's centre is r - 0.1 above the position, so the capsule reaches 0.1 below it.
// With r = 0.4 the centre is at 0.3 and the lowest point at -0.1; ground within that margin
// counts.
bool PlayerMovement::IsGrounded() const {
    if (!capsule) return false;
    const glm::vec3 p = transform().position();
    const float r = capsule->radius;
    return Physics::checkCapsule(p + capsule->center, p + glm::vec3(0, r - 0.1f, 0), r, CollisionLayer,
                                 QueryTriggers::Ignore);
}

bool PlayerMovement::wallInFront() const {
    if (!capsule) return false;
    const float r = capsule->radius;
    // The sphere's lowest point is 0.1 above the position, which keeps level floor from counting
    // as a wall. The input is subtracted because stick x and y move the fighter along negative
    // world x and z.
    const glm::vec3 centre = transform().position() + glm::vec3(0, r + 0.1f, 0) -
                             glm::vec3(inputDirection.x, 0, inputDirection.y) * lookAheadDistance;
    return Physics::checkSphere(centre, r, CollisionLayer, QueryTriggers::Ignore);
}

void PlayerMovement::Jump() {
    setState(UNITSTATE::JUMPING);
    JumpNextFixedUpdate = false;
    jumpInProgress = true;
    if (rb) rb->setVelocity({0, JumpForce, 0});  // horizontal speed is dropped
    if (animator) {
        animator->SetAnimatorBool("JumpInProgress", true);
        animator->SetAnimatorBool("Run", false);
        animator->SetAnimatorTrigger("JumpUp");
        animator->ShowDustEffectJump();
    }
    if (!jumpUpVoice.empty()) GlobalAudioPlayer::PlaySFXAtPosition(jumpUpVoice, transform().position());
}

// Clearing jumpInProgress makes this run once per jump. Walking off a ledge does not set that
// flag, so such a fall ends in MoveGrounded without a LAND state.
void PlayerMovement::Land() {
    jumpInProgress = false;
    setState(UNITSTATE::LAND);
    if (rb) rb->setVelocity(glm::vec3(0.0f));
    landTime = static_cast<float>(Time::time());
    if (animator) {
        animator->SetAnimatorFloat("MovementSpeed", 0);
        animator->SetAnimatorBool("JumpInProgress", false);
        animator->SetAnimatorBool("JumpKickActive", false);
        animator->SetAnimatorBool("Falling", false);
        animator->ShowDustEffectLand();
    }
    GlobalAudioPlayer::PlaySFX("FootStep");
    if (!jumpLandVoice.empty()) GlobalAudioPlayer::PlaySFXAtPosition(jumpLandVoice, transform().position());
}

void PlayerMovement::MoveGrounded() {
    if (state() == UNITSTATE::LAND) return;  // the body keeps the landing's zero velocity
    const float dt = Time::fixedDeltaTime();
    const float gravityY = Physics::gravity().y;
    const bool levelComplete = FightHost::current && FightHost::current->fightOver();
    if (rb && inputDirection != glm::vec2(0.0f) && !wallInFront() && !levelComplete) {
        const float s = state() == UNITSTATE::RUN ? runSpeed : walkSpeed;
        const glm::vec3 v = rb->velocity();
        // Running changes only the x speed. With input (1, 0), walkSpeed 2, v.y 0, gravity -9.81
        // and a 0.02 s step, the result is (-2, -0.196, 0).
        const glm::vec3 next{-inputDirection.x * s, v.y + gravityY * dt, -inputDirection.y * ZSpeed};
        rb->setVelocity(next);
        if (animator) animator->SetAnimatorFloat("MovementSpeed", glm::length(next));
    } else {
        if (rb) rb->setVelocity({0, rb->velocity().y + gravityY * dt, 0});
        if (animator) animator->SetAnimatorFloat("MovementSpeed", 0);
        // A wall ahead or a finished fight ends the run as well.
        setState(UNITSTATE::IDLE);  // leaving the stick ends a run
    }
    if (animator) animator->SetAnimatorBool("Run", state() == UNITSTATE::RUN);
}

void PlayerMovement::MoveAirborne() {
    if (!rb) return;
    const glm::vec3 v = rb->velocity();
    if (v.y < 0.1f && state() != UNITSTATE::KNOCKDOWN && animator) animator->SetAnimatorBool("Falling", true);
    // Against a wall the velocity is left as it is, so the stick cannot press the body into it.
    if (wallInFront()) return;
    const float dt = Time::fixedDeltaTime();
    // The stick is rounded to -1, 0 or 1: an x of 0.4 gives no air control, 0.6 gives full
    // control.
    const float d = std::clamp(std::nearbyint(-inputDirection.x), -1.0f, 1.0f);
    // With AirMaxSpeed 4, AirAcceleration 10 and a 0.02 s step, speed changes by 0.8 a step,
    // reaching 4 from rest in five. A centred stick keeps the current speed.
    const float horizontal = std::clamp(v.x + AirMaxSpeed * d * dt * AirAcceleration, -AirMaxSpeed, AirMaxSpeed);
    // The extra pull starts once the rise is over. It is taken off per step, not scaled by dt, so
    // another step length changes the fall.
    const float pull = v.y > 0 ? 0.0f : jumpDownwardsForce;
    const float depth = AllowDepthJumping ? -inputDirection.y * ZSpeed : 0.0f;
    rb->setVelocity({horizontal, v.y - pull, depth});
}

void PlayerMovement::updateDirection() {
    // Until a direction is set the value is 0, which has no target to turn to.
    if (currentDirection != DIRECTION::Left && currentDirection != DIRECTION::Right) return;
    const glm::vec3 target = glm::vec3(0, 0, 1) * -sign(currentDirection);
    const float rate = jumpInProgress ? jumpRotationSpeed : rotationSpeed;
    // The rates are radians per second: at 10 and a 0.02 s step the fighter turns 0.2 rad a step,
    // a half turn in 16 steps.
    const glm::vec3 turned = rotateTowards(transform().forward(), target, rate * Time::fixedDeltaTime());
    transform().setRotation(lookRotation(turned));
}

void PlayerMovement::SetDirection(DIRECTION dir) {
    currentDirection = dir;
    if (animator) animator->SetDirection(dir);
}

// The body is stopped once; from then on isDead keeps the handlers and the tick from moving it.
void PlayerMovement::Death() {
    isDead = true;
    if (rb) rb->setVelocity(glm::vec3(0.0f));
}

void PlayerMovement::reflect(Reflector& r) {
    r.field("animator", animator);
    r.field("rb", rb);
    r.field("playerState", playerState);
    r.field("capsule", capsule);
    r.field("walkSpeed", walkSpeed);
    r.field("runSpeed", runSpeed);
    r.field("ZSpeed", ZSpeed);
    r.field("JumpForce", JumpForce);
    r.field("AllowDepthJumping", AllowDepthJumping);
    r.field("AirAcceleration", AirAcceleration);
    r.field("AirMaxSpeed", AirMaxSpeed);
    r.field("rotationSpeed", rotationSpeed);
    r.field("jumpRotationSpeed", jumpRotationSpeed);
    r.field("lookAheadDistance", lookAheadDistance);
    r.field("landRecoveryTime", landRecoveryTime);
    r.field("landTime", landTime);
    reflectLayerMask(r, "CollisionLayer", CollisionLayer);
    r.field("jumpUpVoice", jumpUpVoice);
    r.field("jumpLandVoice", jumpLandVoice);
    // currentDirection is run-time state that starts at 0, which is no DIRECTION name; it is
    // left out so that copies of a live fighter load cleanly.
    r.field("inputDirection", inputDirection);
    // Run-time flags are listed too, so a copy of a live fighter keeps a jump in progress or a
    // pending one.
    r.field("jumpInProgress", jumpInProgress);
    r.field("isDead", isDead);
    r.field("JumpNextFixedUpdate", JumpNextFixedUpdate);
    r.field("jumpDownwardsForce", jumpDownwardsForce);
    r.field("MovementStates", MovementStates);
}

void PlayerMovement::describe(TypeBuilder<PlayerMovement>& b) {
    b.op("Death", &PlayerMovement::Death);
    b.op("CancelJump", &PlayerMovement::CancelJump);
    b.op("updateDirection", &PlayerMovement::updateDirection);
}

}  // namespace bb
