/*
 * Carries out an enemy's actions around one shared enemyState, which decides whether the unit may
 * move, be hit or guard. Movement never touches the body directly: Move and SetVelocity store one
 * pending request, and OnFixedUpdate applies it at the next physics tick. Timed actions end
 * through a delayed call of Ready, so Hit first cancels pending calls and sequences before it
 * starts a new reaction. OnStart has to run before the rest, because it finds the body parts and
 * the target and builds the mask that CheckForHit searches with.
 */
#include "actors/EnemyActions.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <glm/gtc/quaternion.hpp>

#include "actors/AttackHitBox.h"
#include "actors/CamShake.h"
#include "actors/CamSlowMotionDelay.h"
#include "base/FightEvents.h"
#include "actors/HealthSystem.h"
#include "base/Damageable.h"
#include "base/LayerNames.h"
#include "actors/PlayerMovement.h"
#include "actors/UnitAnimator.h"
#include "actors/EnemyManager.h"
#include "base/FightHost.h"
#include "base/GlobalAudioPlayer.h"
#include "animation/Animator.h"
#include "physics/CapsuleCollider.h"
#include "log/Log.h"
#include "physics/Physics.h"
#include "scene/Random.h"
#include "data/Resources.h"
#include "physics/Rigidbody.h"
#include "scene/Scene.h"
#include "data/SceneLoader.h"
#include "scene/Time.h"

namespace bb {

namespace {
// The numbers must equal the enumerators' values, because toString looks a name up by the value
// cast to int.
constexpr EnumEntry kTactics[] = {{"ENGAGE", 0},
                                  {"KEEPCLOSEDISTANCE", 1},
                                  {"KEEPMEDIUMDISTANCE", 2},
                                  {"KEEPFARDISTANCE", 3},
                                  {"STANDSTILL", 4}};
constexpr EnumEntry kRanges[] = {{"ATTACKRANGE", 0}, {"CLOSERANGE", 1}, {"MIDRANGE", 2}, {"FARRANGE", 3}};

constexpr float kPi = 3.14159265358979f;
/// Seconds a hit spark stays, for effect templates that carry no lifetime of their own.
constexpr float kHitEffectLifetime = 1.0f;
/// Metres below its feet within which a unit stands on the ground.
constexpr float kGroundReach = 0.1f;

glm::vec3 safeNormalize(const glm::vec3& v) {
    // A zero vector stays zero instead of dividing by zero; WalkTo can produce one when the unit
    // already stands on its approach point.
    const float len = glm::length(v);
    return len > 1e-6f ? v / len : glm::vec3(0.0f);
}

/// Yaw (about world up) of a transform's forward axis.
float yawOf(const Transform& t) {
    const glm::vec3 f = t.forward();
    // With x first and z second, yaw 0 looks along +z and a quarter turn looks along +x, which
    // matches a rotation about world up.
    return std::atan2(f.x, f.z);
}

/// An enemy root faces world +z times its direction sign.
float yawOfDirection(float d) { return d >= 0 ? 0.0f : kPi; }
}  // namespace

std::span<const EnumEntry> enumEntries(ENEMYTACTIC) { return kTactics; }
std::span<const EnumEntry> enumEntries(RANGE) { return kRanges; }
const char* toString(ENEMYTACTIC tactic) { return enumName(kTactics, static_cast<int>(tactic)); }
const char* toString(RANGE range) { return enumName(kRanges, static_cast<int>(range)); }

float EnemyActions::now() const { return static_cast<float>(Time::time()); }

bool EnemyActions::inList(const std::vector<UNITSTATE>& list, UNITSTATE s) const {
    return std::find(list.begin(), list.end(), s) != list.end();
}

void EnemyActions::findParts() {
    GameObject& me = gameObject();
    if (!animator) animator = me.getComponentInChildren<UnitAnimator>(true);
    if (!rb) rb = me.getComponent<Rigidbody>();
    if (!capsule) capsule = me.getComponent<CapsuleCollider>();
    // A lacking part is logged but does not stop the unit, so the methods below test these
    // references before they use them.
    if (!animator) log::error("No enemy animator found inside ", me.name);
    if (!rb) log::error("No rigidbody found on ", me.name);
    if (!capsule) log::error("No capsule collider found on ", me.name);
}

void EnemyActions::fire(const std::string& trigger) {
    if (!animator || trigger.empty()) return;
    // note: Ready fires "Idle" every frame an enemy stands still, and a trigger waits until a
    // transition uses it; a stale "Idle" would cut the next attack or reaction short.
    if (trigger != "Idle")
        if (Animator* a = animator->animator.get()) a->resetTrigger("Idle");
    animator->SetAnimatorTrigger(trigger);
}

// ---- start-up ---------------------------------------------------------------------------

void EnemyActions::OnStart() {
    findParts();
    if (pickARandomName) enemyName = GetRandomName();
    // A target set in data or kept from an earlier start wins over the search by tag.
    if (!target) target = gameObject().scene().findWithTag("Player");
    EnemyManager::getActiveEnemies();
    if (canDefendDuringAttack) defendableStates.push_back(UNITSTATE::ATTACK);
    // Assigned, not added to, so another OnStart after a revive rebuilds the mask from the current
    // flags.
    HitLayerMask = Physics::mask({"Player"});
    if (canHitEnemies) HitLayerMask |= Physics::mask({"Enemy"});
    if (canHitDestroyableObjects) HitLayerMask |= Physics::mask({"DestroyableObject"});
}

// ---- facing -----------------------------------------------------------------------------

void EnemyActions::LookAtTarget(GameObject* _target) {
    if (!_target) return;
    const float myX = transform().position().x;
    // This changes at once, while the rotation below follows over several frames. Code that needs
    // the side, such as the hit box, reads currentDirection and not the rotation.
    currentDirection = _target->transform().position().x >= myX ? DIRECTION::Left : DIRECTION::Right;
    if (animator) animator->currentDirection = currentDirection;

    const float from = yawOf(transform());
    const float to = yawOfDirection(sign(currentDirection));
    // Wraps the difference into half a turn either way, so the unit takes the shorter way round:
    // from -3.0 to 3.14 is 6.14 rad, which becomes about -0.14.
    float delta = std::remainder(to - from, 2.0f * kPi);
    // At 15 rad/s and 60 frames a second a step is 0.25 rad, so a full about-turn takes about 0.2
    // s.
    const float step = rotationSpeed * Time::deltaTime();
    if (std::fabs(delta) > step) delta = delta > 0 ? step : -step;
    transform().setRotation(glm::angleAxis(from + delta, glm::vec3(0, 1, 0)));
}

// Turns at once, unlike LookAtTarget, and leaves currentDirection as it is; a caller that wants
// both to agree sets the direction itself. A direction with sign 0 keeps the present rotation.
void EnemyActions::TurnToDir(DIRECTION dir) {
    const float d = sign(dir);
    if (d == 0) return;
    transform().setRotation(glm::angleAxis(yawOfDirection(d), glm::vec3(0, 1, 0)));
}

// ---- movement ---------------------------------------------------------------------------

void EnemyActions::SetVelocity(glm::vec3 velocity) {
    // One request is held at a time, so a later call before the next physics tick replaces an
    // earlier one.
    fixedVelocity = velocity;
    updateVelocity = true;
}

void EnemyActions::OnFixedUpdate() {
    // Without a new request the body keeps the velocity that physics gives it, which lets a
    // launched unit fly on.
    if (!updateVelocity) return;
    if (rb) rb->setVelocity(fixedVelocity);
    updateVelocity = false;
}

void EnemyActions::Move(glm::vec3 vector, float speed) {
    // IDLE is among these states by default, so a caller that wants to walk must set WALK first.
    // The request is then zero whatever the arguments are, vertical speed included.
    if (inList(NoMovementStates, enemyState)) {
        SetVelocity(glm::vec3(0.0f));
        return;
    }
    // The request overwrites the body's whole velocity, so the fall speed is carried over with one
    // step of gravity added; otherwise walking would hold the unit up. The y of the given vector
    // is ignored.
    const float vy = rb ? rb->velocity().y : 0.0f;
    SetVelocity({vector.x * speed, vy + Physics::gravity().y * Time::fixedDeltaTime(), vector.z * speed});
}

void EnemyActions::Ready() {
    // note: a dead unit stays in DEATH and in its death pose while it blinks away.
    if (isDead) {
        Move(glm::vec3(0.0f), 0);
        return;
    }
    // Set before Move, which then sees IDLE and requests a full stop. This is also what lets the
    // decision loop take over again after a timed action.
    enemyState = UNITSTATE::IDLE;
    fire("Idle");
    if (animator) animator->SetAnimatorFloat("MovementSpeed", 0);
    Move(glm::vec3(0.0f), 0);
}

void EnemyActions::OnLateUpdate() {
    if (!animator) return;
    GameObject& model = animator->gameObject();
    auto* controller = model.getComponent<Animator>();
    if (!controller || !controller->rootMotion) return;
    const glm::vec3 offset = model.transform().localPosition;
    if (offset == glm::vec3(0.0f)) return;
    // The model's offset is cleared and handed to the root, so collider and model stay together
    // and the same offset is not added again next frame.
    model.transform().localPosition = glm::vec3(0.0f);
    transform().translate(offset * sign(currentDirection));
}

// ---- probes -----------------------------------------------------------------------------

bool EnemyActions::IsGrounded() {
    // A unit without a capsule counts as airborne, and canStep then refuses every step.
    isGrounded = false;
    if (capsule) {
        // note: the probe is half as wide as the unit, so a wall the unit leans on is not
        // ground: a knock-down against the street's end wall would otherwise climb it, launch
        // after launch, and fall out of the world. It reaches kGroundReach below the feet.
        const Bounds b = capsule->bounds();
        // With a capsule radius of 0.4 and feet at height 0, the probe radius is 0.2, its lower
        // centre lies at 0.1 and its lowest point at -0.1.
        const float r = capsule->radius * 0.5f;
        const float feet = b.center.y - b.extents.y;
        const glm::vec3 bottom{b.center.x, feet + r - kGroundReach, b.center.z};
        isGrounded = Physics::checkCapsule(b.center, bottom, r, CollisionLayer, QueryTriggers::Ignore);
    }
    return isGrounded;
}

// Looks ahead along moveDirection, so the caller must set that first. With a zero direction the
// sphere sits on the unit itself.
bool EnemyActions::WallSpotted() {
    const float r = capsule ? capsule->radius : 0.0f;
    const glm::vec3 c = capsule ? capsule->center : glm::vec3(0.0f);
    const glm::vec3 probe = transform().position() + c + safeNormalize(moveDirection) * lookaheadDistance;
    wallspotted = Physics::checkSphere(probe, r, CollisionLayer, QueryTriggers::Ignore);
    return wallspotted;
}

bool EnemyActions::PitfallSpotted() {
    if (ignoreCliffs) {
        cliffSpotted = false;
        return false;
    }
    const float r = capsule ? capsule->radius : 0.0f;
    // The ray starts 0.3 m above the unit's position and is 1 m long, so ground up to 0.7 m lower
    // still counts as a step down and a deeper drop is a cliff. Only the x share of the direction
    // moves the probe forward: a walk straight along z tests the ground under the unit.
    const glm::vec3 origin = transform().position() + glm::vec3(0, 0.3f, 0) +
                             glm::vec3(1, 0, 0) * (r + lookaheadDistance) * safeNormalize(moveDirection).x;
    cliffSpotted = !Physics::raycast(origin, {0, -1, 0}, 1.0f, CollisionLayer, QueryTriggers::Ignore).has_value();
    return cliffSpotted;
}

// The order matters: a unit in the air or at a wall skips the cliff probe, and cliffSpotted then
// keeps its earlier value, which AI reads.
bool EnemyActions::canStep() { return IsGrounded() && !WallSpotted() && !PitfallSpotted(); }

// Approaches, backs off or stands, by the distance that GetDistanceToTarget last stored, so that
// has to be measured first in the same frame. With a range of 3 and a margin of 1 the unit
// approaches at 3 m or more, retreats at 2 m or less and stands in between, which keeps it from
// swinging to and fro.
void EnemyActions::WalkTo(float proximityRange, float movementMargin) {
    LookAtTarget(target.get());
    enemyState = UNITSTATE::WALK;
    if (!target) return;

    // An engaging unit has its offset held between 0 and attackRangeDistance, so a ZSpread of -1.2
    // becomes 0; the other tactics use the value unchanged.
    const float offset = enemyTactic == ENEMYTACTIC::ENGAGE ? std::clamp(ZSpread, 0.0f, attackRangeDistance) : ZSpread;
    const glm::vec3 approachPoint = transform().position() + glm::vec3(0, 0, offset);
    // The offset is added to the unit's own position, so it steers for a depth that much below the
    // target's: with an offset of 0.5 and a target at z 3 it heads for z 2.5.
    const glm::vec3 approach = target->transform().position() - approachPoint;
    // The animator gets the squared speed the body has now, before the new request is applied:
    // 1.95 m/s gives about 3.8. A retreat passes it negated.
    auto bodySpeed2 = [this] {
        const glm::vec3 v = rb ? rb->velocity() : glm::vec3(0.0f);
        return glm::dot(v, v);
    };

    if (distance >= proximityRange) {
        moveDirection = {approach.x, 0, approach.z};
        if (canStep()) {
            Move(safeNormalize(moveDirection), walkSpeed);
            if (animator) animator->SetAnimatorFloat("MovementSpeed", bodySpeed2());
            return;
        }
    }
    // Reached too when the approach is blocked. The retreat runs along x only, so backing off does
    // not undo the depth spread.
    if (distance <= proximityRange - movementMargin) {
        moveDirection = {-approach.x, 0, 0};
        if (canStep()) {
            Move(safeNormalize(moveDirection), walkBackwardSpeed);
            if (animator) animator->SetAnimatorFloat("MovementSpeed", -bodySpeed2());
            return;
        }
    }
    Move(glm::vec3(0.0f), 0);
    if (animator) animator->SetAnimatorFloat("MovementSpeed", 0);
}

// ---- attacking --------------------------------------------------------------------------

void EnemyActions::ATTACK() {
    // Leaves lastAttackTime alone, so the attack is tried again on the next frame and starts once
    // the jump is over if the target is still in the band.
    if (!AttackPlayerAirborne && target)
        if (auto* movement = target->getComponent<PlayerMovement>(); movement && movement->jumpInProgress) return;
    if (AttackList.empty()) {  // nothing to attack with: stand ready
        Ready();
        return;
    }

    enemyState = UNITSTATE::ATTACK;
    Move(glm::vec3(0.0f), 0);
    LookAtTarget(target.get());
    // LookAtTarget has turned the unit by one frame's step at most; this completes the turn, so
    // the model faces the side its hit box is on.
    TurnToDir(currentDirection);

    const int count = static_cast<int>(AttackList.size());
    if (PickRandomAttack) AttackCounter = Random::range(0, count);
    // AttackCounter can be set from data and may lie outside the list, so it is brought back
    // before it is used as an index.
    if (AttackCounter < 0 || AttackCounter >= count) AttackCounter = 0;
    DamageObjectRef a = AttackList[static_cast<std::size_t>(AttackCounter)];
    if (!a) return;
    FightEvents::attackStarted(&gameObject(), a->animTrigger);
    fire(a->animTrigger);
    lastAttackTime = now();
    lastAttack = a;
    a->inflictor = &gameObject();
    // Steps through the list in order and wraps: with three attacks, 2 is followed by 0.
    if (!PickRandomAttack) AttackCounter = (AttackCounter + 1) % count;
    // The attack's duration decides when the unit may act again; a blow that makes it react
    // cancels this call.
    invoke(&EnemyActions::Ready, a->duration);
}

void EnemyActions::CheckForHit() {
    if (!lastAttack) return;
    const AttackHitBox box = AttackHitBox::of(transform().position(), sign(currentDirection), *lastAttack, hitZRange);
    DamageObjectRef attack = lastAttack;  // a receiver's reaction may start another attack
    int found = 0;
    for (Collider* c : box.overlaps(HitLayerMask)) {
        GameObject& other = c->gameObject();
        // With canHitEnemies set, the mask covers the unit's own layer, so it has to leave itself
        // out. An object may also have been destroyed by a receiver handled earlier in this loop.
        if (&other == &gameObject() || other.destroyed()) continue;
        if (auto* receiver = other.getComponent<Damageable>()) {
            ++found;
            receiver->Hit(attack);
        }
    }
    // Sent for a miss as well, with a count of 0. The count covers every receiver reached, even
    // one that ignores the blow.
    FightEvents::hitChecked(&gameObject(), found);
}

// ---- taking hits ------------------------------------------------------------------------

void EnemyActions::Hit(DamageObjectRef d) {
    if (!d) return;
    if (!inList(HitableStates, enemyState)) return;
    if (enemyState == UNITSTATE::KNOCKDOWNGROUNDED && !d->isGroundAttack) return;
    // A flinchChance of 30 and a roll of 45 mean no flinch. Knock-down blows and blows on a lying
    // unit skip the roll and always go on to the full reaction.
    if (flinchChance < 100 && !d->knockDown && enemyState != UNITSTATE::KNOCKDOWNGROUNDED &&
        static_cast<float>(Random::range(0, 100)) >= flinchChance) {
        takeWithoutFlinching(*d);
        return;
    }

    // A Ready left over from an attack or an earlier hit would otherwise end the new reaction too
    // soon.
    cancelInvokes();
    stopAllSequences();
    if (animator) animator->stopAllSequences();
    Move(glm::vec3(0.0f), 0);
    lastAttackTime = now();

    // The roll has to be below defendChance, so 0 never blocks. DefenceOverride gets a blow
    // through any guard.
    if (!d->DefenceOverride && inList(defendableStates, enemyState) &&
        static_cast<float>(Random::range(0, 100)) < defendChance) {
        Defend();
        return;
    }

    const glm::vec3 me = transform().position();
    GlobalAudioPlayer::PlaySFXAtPosition(d->hitSFX, me);
    GameObject* inflictor = d->inflictor.get();
    // Without an inflictor the unit's own position stands in, which puts the spark at its own
    // height and makes the comparison below choose Right.
    const glm::vec3 from = inflictor ? inflictor->transform().position() : me;
    ShowHitEffectAtPosition({me.x, from.y + d->collHeight, me.z});
    if (auto* shake = CamShake::onMainCamera()) shake->Shake(0.1f);
    if (d->slowMotionEffect)
        if (auto* slow = CamSlowMotionDelay::onMainCamera()) slow->StartSlowMotionDelay(0.2f);

    // Damage has to come before the state changes below: Death looks for KNOCKDOWNGROUNDED to
    // choose its animation and would miss it once GROUNDHIT is set.
    if (auto* health = gameObject().getComponent<HealthSystem>()) {
        health->SubstractHealth(d->damage);
        if (health->CurrentHp == 0) return;  // the "Death" message has done the rest
    }

    if (enemyState == UNITSTATE::KNOCKDOWNGROUNDED) {
        stopAllSequences();
        // GROUNDHIT is not in the default HitableStates, so one ground attack lands and further
        // blows are ignored until Ready.
        enemyState = UNITSTATE::GROUNDHIT;
        startSequence("GroundHit", GroundHit());
        return;
    }

    TurnToDir(from.x > me.x ? DIRECTION::Left : DIRECTION::Right);
    // A knock-down blow that does not yet floor the unit drops through to the plain hit below.
    if (d->knockDown && fallsToKnockDown()) {
        startSequence("KnockDownSequence", KnockDownSequence(d->inflictor));
        return;
    }

    fire(Random::range(1, 3) == 1 ? "Hit1" : "Hit2");
    enemyState = UNITSTATE::HIT;
    LookAtTarget(inflictor);
    if (animator) animator->AddForce(-KnockbackForce);
    if (enemyTactic != ENEMYTACTIC::ENGAGE) EnemyManager::setAgressive(&gameObject());
    invoke(&EnemyActions::Ready, hitRecoveryTime);
}

// Leaves enemyState, lastAttackTime and pending calls untouched, so an attack under way runs on to
// its end. The damage comes last and can still kill the unit.
void EnemyActions::takeWithoutFlinching(const DamageObject& d) {
    const glm::vec3 me = transform().position();
    GlobalAudioPlayer::PlaySFXAtPosition(d.hitSFX, me);
    GameObject* inflictor = d.inflictor.get();
    const float y = inflictor ? inflictor->transform().position().y : me.y;
    ShowHitEffectAtPosition({me.x, y + d.collHeight, me.z});
    if (auto* shake = CamShake::onMainCamera()) shake->Shake(0.1f);
    if (auto* health = gameObject().getComponent<HealthSystem>()) health->SubstractHealth(d.damage);
}

// The pause is measured from the previous blow, not the first. With three blows needed and 4 s
// allowed, blows at 10, 12 and 15 s floor the unit at the third; had the third come at 17 s, it
// would count as the first of a new series.
bool EnemyActions::fallsToKnockDown() {
    if (now() - lastKnockDownBlow_ > knockDownSeriesTime) knockDownBlows_ = 0;
    lastKnockDownBlow_ = now();
    if (++knockDownBlows_ < knockDownsToFall) return false;
    knockDownBlows_ = 0;
    return true;
}

void EnemyActions::Defend() {
    // By default DEFEND can both be hit and guard again, so each further blow makes a new roll to
    // block.
    enemyState = UNITSTATE::DEFEND;
    if (animator) animator->ShowDefendEffect();
    fire("Defend");
    GlobalAudioPlayer::PlaySFX("DefendHit");
    if (animator) animator->currentDirection = currentDirection;
}

// Runs in stages: launch, rise, fall, landing, slide, lying and standing up. KNOCKDOWN is not in
// the default HitableStates, so the unit cannot be hit until it has landed. The inflictor is
// passed as a Ref and tested after the first wait, since it may be gone by then.
Sequence EnemyActions::KnockDownSequence(Ref<GameObject> inflictor) {
    enemyState = UNITSTATE::KNOCKDOWN;
    co_await nextPhysicsStep();

    float d = 1;
    // An attacker at greater x gives 1 and the launch goes along -d: with the default forces the
    // unit flies at x -4 and y 5 m/s.
    if (inflictor) d = transform().position().x < inflictor->transform().position().x ? 1.0f : -1.0f;
    currentDirection = static_cast<DIRECTION>(static_cast<int>(d));
    if (animator) animator->currentDirection = currentDirection;
    TurnToDir(currentDirection);
    fire("KnockDown_Up");

    // The probe reaches a little below the feet, so the launch is requested again at each physics
    // step until the unit has really left the ground.
    while (IsGrounded()) {
        SetVelocity({KnockbackForce * -d, KnockdownUpForce, 0});
        co_await nextPhysicsStep();
    }
    while (rb && rb->velocity().y >= 0) co_await nextPhysicsStep();

    fire("KnockDown_Down");
    while (!IsGrounded()) co_await nextPhysicsStep();

    fire("KnockDown_End");
    GlobalAudioPlayer::PlaySFXAtPosition("Drop", transform().position());
    if (animator) {
        animator->SetAnimatorFloat("MovementSpeed", 0);
        animator->ShowDustEffectLand();
    }
    // From here on a ground attack can hit the unit, which stops this sequence and lets GroundHit
    // see to the standing up.
    enemyState = UNITSTATE::KNOCKDOWNGROUNDED;
    Move(glm::vec3(0.0f), 0);
    if (auto* shake = CamShake::onMainCamera()) shake->Shake(0.3f);
    if (animator) animator->ShowDustEffectLand();

    // Slide out over half a second of frame time.
    float t = 0;
    const float rate = 2;
    // The stop requested by Move is still pending, so this reads the speed of the landing; the
    // first request in the loop then replaces that stop.
    const glm::vec3 landing = rb ? rb->velocity() : glm::vec3(0.0f);
    while (t < 1) {
        const glm::vec3 v = rb ? rb->velocity() : glm::vec3(0.0f);
        const glm::vec3 from{landing.x, v.y + Physics::gravity().y * Time::fixedDeltaTime(), landing.z};
        const glm::vec3 to{0, v.y, 0};
        // Move would request a full stop in this state, so the slide sets the velocity itself. The
        // landing speed fades linearly: -4 m/s along x is -2 at t 0.5.
        SetVelocity(from + (to - from) * t);
        t += Time::deltaTime() * rate;
        co_await nextPhysicsStep();
    }

    Move(glm::vec3(0.0f), 0);
    co_await seconds(KnockdownTimeout);
    // STANDUP can be hit by any blow, not just by ground attacks.
    enemyState = UNITSTATE::STANDUP;
    fire("StandUp");
    invoke(&EnemyActions::Ready, standUpTime);
}

// Serves both a living unit hit on the ground and one that dies there. For the dead one the
// stand-up is left out, and the closing Ready only requests a stop.
Sequence EnemyActions::GroundHit() {
    cancelInvokes();
    GlobalAudioPlayer::PlaySFXAtPosition("EnemyGroundPunchHit", transform().position());
    fire("GroundHit");
    co_await seconds(KnockdownTimeout);
    if (!isDead) fire("StandUp");
    invoke(&EnemyActions::Ready, standUpTime);
}

GameObject* EnemyActions::ShowHitEffectAtPosition(glm::vec3 pos) {
    GameObject* effect = instantiate(Prefab{"HitEffect"}, pos, glm::quat(1, 0, 0, 0));
    if (effect) destroy(effect, kHitEffectLifetime);
    return effect;
}

// ---- variation and names ----------------------------------------------------------------

void EnemyActions::SetRandomValues() {
    walkSpeed *= Random::range(0.8f, 1.2f);
    walkBackwardSpeed *= Random::range(0.8f, 1.2f);
    attackInterval *= Random::range(0.7f, 1.5f);
    KnockdownTimeout *= Random::range(0.7f, 1.5f);
    KnockdownUpForce *= Random::range(0.8f, 1.2f);
    KnockbackForce *= Random::range(0.7f, 1.5f);
}

std::string EnemyActions::GetRandomName() {
    std::optional<std::string> text;
    if (!enemyNamesList.empty()) text = Resources::text(enemyNamesList);
    // An unset, missing or empty list leaves the unit with an empty name, and start-up goes on.
    if (!text || text->empty()) {
        log::error(
            "no list of names was found, please create 'EnemyNames.txt' that contains a list of enemy names and put "
            "it in the 'Resources' folder.");
        return "";
    }
    return pickRandomName(*text);
}

std::string EnemyActions::pickRandomName(std::string_view text) {
    std::vector<std::string_view> entries;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        // The end of the text closes the last entry, so even an empty text gives one entry and the
        // pick below has something to index. A "\r\n" leaves an empty entry between two names:
        // "Al\r\nBo" gives "Al", "" and "Bo".
        if (i == text.size() || text[i] == '\r' || text[i] == '\n') {
            entries.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    std::string_view pick;
    // The limit ends the search in a text of nothing but line breaks, and the result is then
    // empty.
    for (int tries = 0; tries < 100; ++tries) {
        pick = entries[static_cast<std::size_t>(Random::range(0, static_cast<int>(entries.size())))];
        if (!pick.empty()) break;
    }
    // Copied because the entries are only views into the caller's text.
    return std::string(pick);
}

// ---- destruction ------------------------------------------------------------------------

void EnemyActions::DestroyUnit() {
    // Without a listener the defeat is not counted either. The object itself is not removed here;
    // this only announces the end of the unit.
    if (OnUnitDestroy.listenerCount() == 0) return;
    // Counted before the event is raised, so the listeners run after the defeat has been recorded.
    if (FightHost::current) FightHost::current->countDefeat();
    OnUnitDestroy(&gameObject());
}

// ---- data -------------------------------------------------------------------------------

void EnemyActions::reflect(Reflector& r) {
    r.field("target", target);
    r.field("animator", animator);
    r.field("GFX", GFX);
    r.field("rb", rb);
    r.field("capsule", capsule);
    r.field("AttackList", AttackList);
    r.field("PickRandomAttack", PickRandomAttack);
    r.field("hitZRange", hitZRange);
    r.field("defendChance", defendChance);
    r.field("hitRecoveryTime", hitRecoveryTime);
    r.field("standUpTime", standUpTime);
    r.field("canDefendDuringAttack", canDefendDuringAttack);
    r.field("AttackPlayerAirborne", AttackPlayerAirborne);
    r.field("AttackCounter", AttackCounter);
    r.field("canHitEnemies", canHitEnemies);
    r.field("canHitDestroyableObjects", canHitDestroyableObjects);
    r.field("pickARandomName", pickARandomName);
    r.field("enemyNamesList", enemyNamesList);
    r.field("enemyName", enemyName);
    r.field("Enemyimage", Enemyimage);
    r.field("attackRangeDistance", attackRangeDistance);
    r.field("closeRangeDistance", closeRangeDistance);
    r.field("midRangeDistance", midRangeDistance);
    r.field("farRangeDistance", farRangeDistance);
    r.field("RangeMarging", RangeMarging);
    r.field("walkSpeed", walkSpeed);
    r.field("walkBackwardSpeed", walkBackwardSpeed);
    r.field("sightDistance", sightDistance);
    r.field("attackInterval", attackInterval);
    r.field("rotationSpeed", rotationSpeed);
    r.field("lookaheadDistance", lookaheadDistance);
    r.field("ignoreCliffs", ignoreCliffs);
    r.field("KnockdownTimeout", KnockdownTimeout);
    r.field("KnockdownUpForce", KnockdownUpForce);
    r.field("KnockbackForce", KnockbackForce);
    r.field("knockDownsToFall", knockDownsToFall);
    r.field("knockDownSeriesTime", knockDownSeriesTime);
    r.field("flinchChance", flinchChance);
    reflectLayerMask(r, "CollisionLayer", CollisionLayer);
    r.field("randomizeValues", randomizeValues);
    r.field("zSpreadMultiplier", zSpreadMultiplier);
    r.field("range", range);
    r.field("enemyTactic", enemyTactic);
    r.field("enemyState", enemyState);
    r.field("NoMovementStates", NoMovementStates);
    r.field("HitableStates", HitableStates);
    r.field("defendableStates", defendableStates);
}

BB_COMPONENT(EnemyActions, "EnemyActions");

}  // namespace bb
