// PlayerCombat, attacking side: the rule list of action events, combo chains, weapons, the
// hit check and the fireball. The receiving side is PlayerCombatDefence.cpp.
#include "actors/PlayerCombat.h"

#include <algorithm>
#include <numbers>

#include "actors/AttackHitBox.h"
#include "actors/CamShake.h"
#include "base/FightEvents.h"
#include "actors/HealthSystem.h"
#include "actors/UnitAnimator.h"
#include "base/PrefKeys.h"
#include "base/Picks.h"
#include "actors/EnemyActions.h"
#include "actors/EnemyManager.h"
#include "base/ObjectPool.h"
#include "actors/Weapon.h"
#include "base/GlobalAudioPlayer.h"
#include "animation/Animator.h"
#include "render/Camera.h"
#include "physics/CapsuleCollider.h"
#include "physics/Collider.h"
#include "scene/GameObject.h"
#include "log/Log.h"
#include "physics/Physics.h"
#include "scene/Random.h"
#include "physics/Rigidbody.h"
#include "data/SceneLoader.h"
#include "scene/Time.h"

namespace bb {

namespace {
// A record that names no animation counts as unplayable; the running, ground, combo and jump-kick
// rules test this before they call doAttack.
bool hasTrigger(const DamageObjectRef& r) { return r && !r->animTrigger.empty(); }
float now() { return static_cast<float>(Time::time()); }
}  // namespace

// ---- lifecycle ----------------------------------------------------------------------------

void PlayerCombat::onActivate() {
    // Both handlers capture this, so the ids are kept and onDeactivate uses them to unsubscribe; a
    // handler left behind could run on a fighter that is gone.
    inputSub_ = InputManager::onInputEvent.subscribe(
        [this](std::string action, BUTTONSTATE state) { OnInputEvent(action, state); });
    directionSub_ = InputManager::onDirectionInputEvent.subscribe(
        [this](glm::vec2 dir, bool doubleTap) { OnDirectionInputEvent(dir, doubleTap); });
}

void PlayerCombat::onDeactivate() {
    InputManager::onInputEvent.unsubscribe(inputSub_);
    InputManager::onDirectionInputEvent.unsubscribe(directionSub_);
}

void PlayerCombat::onBegin() {
    instance = this;
    animator = gameObject().getComponentInChildren<UnitAnimator>();
    playerState = gameObject().getComponent<UnitState>();
    rb = gameObject().getComponent<Rigidbody>();
    getDamageUpgrade();
    getHealthUpgrde();
    EnemyLayer = Physics::nameToLayer("Enemy");
    DestroyableObjectLayer = Physics::nameToLayer("DestroyableObject");
    EnvironmentLayer = Physics::nameToLayer("Environment");
    HitLayerMask = Physics::mask({"Enemy", "DestroyableObject"});
    // Missing parts are logged and the fight goes on: the methods here test these pointers before
    // use, and state() answers IDLE when there is no UnitState.
    if (!animator) log::error("No player animator found inside ", gameObject().name);
    if (!playerState) log::error("No playerState component found on ", gameObject().name);
    if (!rb) log::error("No rigidbody component found on ", gameObject().name);
    // When the fighter can be hit in the air, the two air states are appended to whatever list the
    // data supplied.
    if (!invulnerableDuringJump) {
        HitableStates.push_back(UNITSTATE::JUMPING);
        HitableStates.push_back(UNITSTATE::JUMPKICK);
    }
}

void PlayerCombat::onDestroy() {
    // Cleared only while it still points here, so a new fighter that has already registered itself
    // is not wiped out by the old one's removal.
    if (instance == this) instance = nullptr;
}

void PlayerCombat::getDamageUpgrade() {
    const FloatPref stored = PrefKeys::Playerdmglevel(Picks::fighter);
    // note: a fighter whose damage was never seeded by the upgrade page keeps the damage of
    // its own records instead of dealing 0.
    if (!stored.exists()) return;
    const float v = stored.get();
    // Punch and kick records are overwritten, mega records are added to. With a stored value of 7,
    // a punch record of 10 becomes 7 and a mega record of 10 becomes 17. Each further call adds to
    // the mega records again, so this belongs once at start.
    for (auto& r : PunchCombo)
        if (r) r->damage = v;
    for (auto& r : KickCombo)
        if (r) r->damage = v;
    for (auto& r : MegaCombodata)
        if (r) r->damage += v;
}

void PlayerCombat::getHealthUpgrde() {
    auto* health = gameObject().getComponent<HealthSystem>();
    const IntPref stored = PrefKeys::Playerhealthlevel(Picks::fighter);
    // note: a fighter whose health was never seeded by the upgrade page keeps its own hit
    // points instead of starting the fight with 0.
    // The bought health is the fighter's maximum too, so the first hit cannot clamp it away.
    if (health && stored.exists()) health->setBaseMaxHp(static_cast<float>(stored.get()));
}

void PlayerCombat::onFrame() {
    // The input rules and doAttack read this copy of the animator's flag, not the ray test in
    // IsGrounded. Without an animator it keeps its last value.
    if (animator) isGrounded = animator->GetAnimatorBool("isGrounded");
    Defend(InputManager::defendKeyDown);
}

void PlayerCombat::onPhysicsTick() {
    // A velocity request is applied on one physics tick and then dropped, after which the body
    // moves freely again. If SetVelocity is called twice before a tick, the later value wins.
    if (!updateVelocity) return;
    if (rb) rb->setVelocity(fixedVelocity);
    updateVelocity = false;
}

void PlayerCombat::onLateFrame() {
    // note: no key of the fighter's own; every key reaches the fighter through the on-screen
    // controls (content/input.json), so the mega combo keeps its button's cooldown.
    if (!animator) return;
    auto* model = &animator->gameObject();
    auto* controller = model->getComponent<Animator>();
    glm::vec3& local = model->transform().localPosition;
    // Root motion shifts the model away from the fighter's own transform. The shift is moved onto
    // the fighter and the model is put back to zero, so that hit boxes and distances, which use
    // the fighter's position, follow the animation.
    if (controller && controller->rootMotion && local != glm::vec3(0.0f)) {
        // Copied first, because local is a reference and the next line zeroes it.
        const glm::vec3 offset = local;
        local = glm::vec3(0.0f);
        transform().translate(offset * -sign(currentDirection));
    }
}

// ---- helpers ------------------------------------------------------------------------------

UNITSTATE PlayerCombat::state() const { return playerState ? playerState->currentState : UNITSTATE::IDLE; }

void PlayerCombat::setState(UNITSTATE s) {
    if (playerState) playerState->SetState(s);
}

bool PlayerCombat::isIn(const std::vector<UNITSTATE>& list, UNITSTATE s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

void PlayerCombat::SetVelocity(const glm::vec3& v) {
    fixedVelocity = v;
    updateVelocity = true;
}

void PlayerCombat::TurnToDir(DIRECTION dir) {
    // Looks along world forward × −dir; direction 0 (none yet) leaves the fighter as it is.
    const float d = sign(dir);
    if (d == 0) return;
    const float yaw = d < 0 ? 0.0f : std::numbers::pi_v<float>;
    transform().setRotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
}

bool PlayerCombat::isFacingTarget(const GameObject* g) const {
    if (!g) return false;
    const float gx = g->transform().position().x;
    const float x = transform().position().x;
    // Left faces towards larger x here: a fighter at x = 2 facing Left faces a target at 5 but not
    // one at 1. A target at the same x is faced from neither direction.
    return (gx > x && currentDirection == DIRECTION::Left) || (gx < x && currentDirection == DIRECTION::Right);
}

bool PlayerCombat::IsGrounded() const {
    auto* capsule = gameObject().getComponent<CapsuleCollider>();
    const glm::vec3 centre = capsule ? capsule->center : glm::vec3(0.0f);
    // The ray starts at the capsule's centre, so half the height brings it to the feet and 0.1
    // more allows a small gap. A capsule 2 high gives a ray of 1.1.
    const float length = (capsule ? capsule->height / 2.0f : 0.0f) + 0.1f;
    const LayerMask environment = EnvironmentLayer >= 0 ? (1u << EnvironmentLayer) : 0u;
    return Physics::raycast(transform().position() + centre, {0, -1, 0}, length, environment).has_value();
}

bool PlayerCombat::NearbyEnemyDown() const {
    const glm::vec3 me = transform().position();
    GameObject* nearest = nullptr;
    // Starting at the range limit makes one comparison do both jobs: an enemy must be closer than
    // GroundAttackDistance and closer than the best so far.
    float best = GroundAttackDistance;
    for (const Ref<GameObject>& e : EnemyManager::activeEnemies) {
        if (!e || !isFacingTarget(e.get())) continue;
        const float d = glm::distance(e->transform().position(), me);
        if (d < best) {
            best = d;
            nearest = e.get();
        }
    }
    auto* enemy = nearest ? nearest->getComponent<EnemyActions>() : nullptr;
    // The state is tested on the nearest faced enemy alone. With a standing enemy at 0.8 and a
    // downed one at 1.0, the answer is false and the press goes on to the ordinary combo rules.
    return enemy && enemy->enemyState == UNITSTATE::KNOCKDOWNGROUNDED;
}

void PlayerCombat::playSFXAtMe(const std::string& name) const {
    GlobalAudioPlayer::PlaySFXAtPosition(name, transform().position() + glm::vec3(0, 1, 0));
}

void PlayerCombat::shakeCamera(float intensity) const {
    Camera* cam = Camera::main();
    if (!cam) return;
    if (auto* shake = cam->gameObject().getComponent<CamShake>()) shake->Shake(intensity);
}

// ---- input --------------------------------------------------------------------------------

void PlayerCombat::OnDirectionInputEvent(glm::vec2 inputVector, bool /*doubleTapActive*/) {
    // Outside the movement states the direction is left alone, so input cannot turn the fighter in
    // the middle of an action those states exclude.
    if (isDead || !isIn(MovementStates, state())) return;
    if (auto dir = directionFromInput(inputVector.x)) currentDirection = *dir;
}

int PlayerCombat::nextComboStep(const std::vector<DamageObjectRef>& combo, bool continueFlag) const {
    if (!lastAttack) return 0;
    // The window covers the attack and a grace time after it. An attack begun at 10.0 with
    // duration 0.5 and reset time 0.3 accepts a press before 10.8: at 10.7 step 0 of a three-step
    // combo leads to 1, at 10.9 the chain restarts at 0. The last step also leads back to 0, and
    // so does an empty combo, which is why callers check the size before indexing.
    const bool inWindow = now() < lastAttackTime + lastAttack->duration + lastAttack->comboResetTime;
    if (inWindow && !continueFlag && attackNum < static_cast<int>(combo.size()) - 1) return attackNum + 1;
    return 0;
}

void PlayerCombat::OnInputEvent(const std::string& action, BUTTONSTATE buttonState) {
    const UNITSTATE s = state();
    // Below this test the rules are tried from top to bottom and their order is their priority. A
    // rule that matches returns even when its record cannot be played, so the press does not fall
    // through to a later rule.
    if (!isIn(AttackStates, s) || isDead) return;
    const bool pressed = buttonState == BUTTONSTATE::PRESS;
    const bool punch = pressed && action == "Punch";
    const bool kick = pressed && action == "Kick";
    const bool grounded = isGrounded;

    // 1, 2: running attacks.
    if ((punch || kick) && s == UNITSTATE::RUN && grounded) {
        if (animator) animator->SetAnimatorBool("Run", false);
        const DamageObjectRef& r = punch ? RunningPunch : RunningKick;
        if (hasTrigger(r)) doAttack(r, UNITSTATE::ATTACK, punch ? "Punch" : "Kick");
        return;
    }
    // 3: pick-up.
    if (punch && itemInRange && grounded && !currentWeapon) {
        startPickup();
        return;
    }
    // 4: weapon attack.
    if (punch && grounded && currentWeapon) {
        // Reached after the pick-up rule, which requires empty hands; an armed fighter standing on
        // an item therefore swings instead of picking it up.
        useCurrentWeapon();
        return;
    }
    // 5, 6: ground attacks on a downed enemy.
    if (punch && s != UNITSTATE::PUNCH && grounded && NearbyEnemyDown()) {
        if (hasTrigger(GroundPunchData)) doAttack(GroundPunchData, UNITSTATE::GROUNDPUNCH, "Punch");
        return;
    }
    // A kick already in progress skips this rule, so that the press can reach rule 13 and queue
    // the next step. The punch rule above leaves its presses to rule 10 in the same way.
    if (kick && s != UNITSTATE::KICK && grounded && NearbyEnemyDown()) {
        if (hasTrigger(GroundKickData)) doAttack(GroundKickData, UNITSTATE::GROUNDKICK, "Kick");
        return;
    }
    // 7: switching between punch and kick (or anything else) may restart the chain.
    if (resetComboChainOnChangeCombo && action != lastAttackInput) attackNum = -1;
    // False while a punch or kick plays: a new press must then be queued by rule 10 or 13 instead
    // of cutting the running step short.
    const bool ready = s != UNITSTATE::PUNCH && s != UNITSTATE::KICK;
    // 8: punch combo step.
    if (punch && ready && grounded) {
        // After a reset attackNum is -1, and nextComboStep then gives 0 whether or not the window
        // is open, so the chain begins with its first record.
        attackNum = nextComboStep(PunchCombo, continuePunchCombo);
        if (attackNum < static_cast<int>(PunchCombo.size()) && hasTrigger(PunchCombo[attackNum]))
            doAttack(PunchCombo[attackNum], UNITSTATE::PUNCH, "Punch");
        return;
    }
    // 9: mega combo; the fighter is in PUNCH while it plays.
    if (pressed && action == "MEGACOMBO" && s != UNITSTATE::MEGACOMBO && grounded) {
        setState(UNITSTATE::MEGACOMBO);
        const int pick = Random::range(0, static_cast<int>(MegaCombodata.size()));
        // Played under the PUNCH state and the "Punch" input name, so a punch pressed meanwhile
        // can be queued by rule 10, and Ready then goes on into the punch combo.
        if (pick < static_cast<int>(MegaCombodata.size())) doAttack(MegaCombodata[pick], UNITSTATE::PUNCH, "Punch");
        return;
    }
    // 10: punch pressed during a punch chains on when it ends.
    if (punch && s == UNITSTATE::PUNCH && !continuePunchCombo && grounded &&
        attackNum < static_cast<int>(PunchCombo.size()) - 1) {
        // The press is just remembered; Ready starts the step when the running one ends. The last
        // step cannot queue another: with three records, attackNum 2 is not below 2.
        continuePunchCombo = true;
        continueKickCombo = false;
        return;
    }
    // 11: jump kick, once per jump.
    if ((punch || kick) && !grounded) {
        if (hasTrigger(JumpKickData)) {
            // doAttack must come first, because it sets the JUMPKICK state that the sequence's
            // loop depends on.
            doAttack(JumpKickData, UNITSTATE::JUMPKICK, "Kick");
            startSequence("JumpKick", jumpKickSequence());
        }
        return;
    }
    // 12: kick combo step.
    if (kick && ready && grounded) {
        attackNum = nextComboStep(KickCombo, continueKickCombo);
        if (attackNum < static_cast<int>(KickCombo.size()) && hasTrigger(KickCombo[attackNum]))
            doAttack(KickCombo[attackNum], UNITSTATE::KICK, "Kick");
        return;
    }
    // 13: kick pressed during a kick.
    if (kick && s == UNITSTATE::KICK && !continueKickCombo && grounded &&
        attackNum < static_cast<int>(KickCombo.size()) - 1) {
        continueKickCombo = true;
        // Ready looks at the punch flag first, so a punch still queued would win over this kick.
        continuePunchCombo = false;
    }
}

// ---- attacks ------------------------------------------------------------------------------

void PlayerCombat::doAttack(const DamageObjectRef& r, UNITSTATE s, const std::string& inputName) {
    // Common start of the attacks made without a weapon. It sets up the animation, the state and
    // the record but deals no damage; CheckForHit or the jump-kick loop later reads lastAttack and
    // delivers the blow.
    if (!r) return;
    FightEvents::attackStarted(&gameObject(), r->animTrigger);
    if (animator) animator->SetAnimatorTrigger(r->animTrigger);
    setState(s);
    lastAttack = r;
    // Written into the record itself, so receivers that are handed this record in Hit can tell who
    // struck.
    r->inflictor = &gameObject();
    lastAttackTime = now();
    lastAttackInput = inputName;
    // Kept apart from currentDirection so that CheckForHit places its box the way the attack
    // began, even if the fighter has turned since.
    lastAttackDirection = currentDirection;
    TurnToDir(currentDirection);
    // An attack in the air keeps the body's momentum.
    if (isGrounded) SetVelocity(glm::vec3(0.0f));
    if (r->forwardForce > 0 && animator) animator->AddForce(r->forwardForce);
    // The jump kick ends on landing; it still drops the end the attack before had scheduled.
    if (s == UNITSTATE::JUMPKICK) cancelInvoke(kReady);
    else scheduleReady(r->duration);
}

void PlayerCombat::scheduleReady(float seconds) {
    // One pending end at a time: a new action's end replaces the end of the one it cut short.
    cancelInvoke(kReady);
    invoke([this] { Ready(); }, seconds, kReady);
}

void PlayerCombat::Ready() {
    // targetHit is what CheckForHit last left there. When the option asks for a hit and there was
    // none, queued steps are dropped and the fighter goes back to IDLE.
    if (comboContinueOnHit && !targetHit) {
        continuePunchCombo = false;
        continueKickCombo = false;
        lastAttackTime = 0;  // closes the timing window too
    }
    auto chain = [this](const std::vector<DamageObjectRef>& combo, UNITSTATE s, const char* input) {
        // Cleared before the next step starts, because rules 10 and 13 accept a press only while
        // their flag is false; otherwise the chain could not be continued a second time.
        continuePunchCombo = false;
        continueKickCombo = false;
        // Moves one step on and wraps after the last: with three records 0, 1, 2, then 0. An empty
        // combo gives 0, which the size test below turns away.
        attackNum = attackNum >= static_cast<int>(combo.size()) - 1 ? 0 : attackNum + 1;
        if (attackNum < static_cast<int>(combo.size()) && hasTrigger(combo[attackNum]))
            doAttack(combo[attackNum], s, input);
        else
            setState(UNITSTATE::IDLE);  // note: a step without an animation must not freeze the fighter
    };
    if (continuePunchCombo) chain(PunchCombo, UNITSTATE::PUNCH, "Punch");
    else if (continueKickCombo) chain(KickCombo, UNITSTATE::KICK, "Kick");
    else setState(UNITSTATE::IDLE);
}

void PlayerCombat::CheckForHit() {
    if (!lastAttack) return;
    // Holds on to the record for the whole check, since a receiver's reaction could replace
    // lastAttack while the loop is still handing it out.
    const DamageObjectRef attack = lastAttack;
    const auto box = AttackHitBox::of(transform().position(), sign(lastAttackDirection), *attack, hitZRange);
    // Colliders are stored as Refs because one blow may remove an object further down the list;
    // the null test in the loop passes over it.
    std::vector<Ref<Collider>> found;
    for (Collider* c : box.overlaps(HitLayerMask)) found.emplace_back(c);
    int receivers = 0;
    for (const Ref<Collider>& c : found) {
        if (!c) continue;
        if (auto* receiver = c->gameObject().getComponent<Damageable>()) {
            ++receivers;
            receiver->Hit(attack);
            targetHit = true;
        }
    }
    if (found.empty()) targetHit = false;
    FightEvents::hitChecked(&gameObject(), receivers);
    // Wear is counted per check, not per receiver: a swing that strikes three enemies in one check
    // calls onHitSomething once.
    if (lastAttackInput == "WeaponAttack" && targetHit && currentWeapon) currentWeapon->onHitSomething();
}

Sequence PlayerCombat::jumpKickSequence() {
    if (animator) animator->SetAnimatorBool("JumpKickActive", true);
    // The box is tested every frame and can cover the same unit for many of them; this list limits
    // each unit to one blow per kick.
    std::vector<Ref<GameObject>> alreadyHit;
    co_await seconds(0.1);
    // The state is the loop's one exit: whatever takes the fighter out of JUMPKICK, such as
    // another action, ends the hit tests.
    while (state() == UNITSTATE::JUMPKICK) {
        if (lastAttack) {
            const DamageObjectRef attack = lastAttack;
            const auto box = AttackHitBox::of(transform().position(), sign(currentDirection), *attack, hitZRange);
            std::vector<Ref<GameObject>> inBox;
            for (Collider* c : box.overlaps(HitLayerMask)) inBox.emplace_back(&c->gameObject());
            for (const Ref<GameObject>& unit : inBox) {
                // An object with two colliders appears twice in inBox. The first pass adds it to
                // alreadyHit, so the second is skipped within the same frame.
                if (!unit || std::find(alreadyHit.begin(), alreadyHit.end(), unit) != alreadyHit.end()) continue;
                alreadyHit.push_back(unit);
                if (auto* receiver = unit->getComponent<Damageable>()) {
                    receiver->Hit(attack);
                    shakeCamera(0.1f);
                }
            }
        }
        co_await nextFrame();
    }
}

void PlayerCombat::InstianteFireBall() {
    if (!powerEmitter || !ObjectPool::instance) return;
    // Along the street, the way the attack faces: the emitter's height and reach turned onto
    // the fighting axis (the root itself looks along z), its forward axis along x · d.
    DIRECTION facing = lastAttackDirection != static_cast<DIRECTION>(0) ? lastAttackDirection : currentDirection;
    // The attack's direction is preferred, then the current one, then Right, so d is not 0 and the
    // fireball has a way to fly.
    const float d = sign(facing) != 0 ? sign(facing) : sign(DIRECTION::Right);
    const glm::vec3 root = transform().position();
    const glm::vec3 offset = powerEmitter->transform().position() - root;
    // Horizontal distance from root to emitter, whichever way the model is turned. An offset of
    // (0.3, 1.2, 0.4) gives 0.5, so the fireball starts at the root plus (0.5 · d, 1.2, 0).
    const float reach = glm::length(glm::vec2(offset.x, offset.z));
    // A quarter turn about the vertical takes the forward axis z to +x for d = 1 and to -x for d =
    // -1.
    const glm::quat along = glm::angleAxis(glm::radians(90.0f * d), glm::vec3(0, 1, 0));
    ObjectPool::instance->SpawnFromPool("FireBall", root + glm::vec3(reach * d, offset.y, 0), along);
}

// ---- items and weapons --------------------------------------------------------------------

void PlayerCombat::ItemInRange(GameObject* item) { itemInRange = item; }

void PlayerCombat::ItemOutOfRange(GameObject* item) {
    // Leaving one item must not forget another that came into range after it, so the two are
    // compared first.
    if (itemInRange && itemInRange.get() == item) itemInRange = nullptr;
}

void PlayerCombat::startPickup() {
    if (!itemInRange) return;
    if (animator) animator->SetAnimatorTrigger("Pickup");
    setState(UNITSTATE::PICKUPITEM);
    SetVelocity(glm::vec3(0.0f));
    scheduleReady(0.3f);
    // The hand-over at 0.2 s falls inside the 0.3 s action, so the weapon is asked for before
    // Ready ends the pick-up.
    invoke(&PlayerCombat::pickupItem, 0.2f);
}

// The item is tested again because it may have gone out of range or vanished in the 0.2 s since
// startPickup.
void PlayerCombat::pickupItem() {
    // The pickup answers by calling equipWeapon and removing itself.
    if (itemInRange) itemInRange->sendMessage("OnPickup", Arg(gameObject().path()));
}

void PlayerCombat::equipWeapon(std::shared_ptr<Weapon> weapon) {
    currentWeapon = std::move(weapon);
    if (!currentWeapon) return;
    if (currentWeapon->damageObject) currentWeapon->damageObject->inflictor = &gameObject();
    // The prefab and the hand bone are both optional. Without them the weapon still works but has
    // no object in the hand, which weaponBreakSequence allows for.
    if (currentWeapon->playerHandPrefab && weaponBone)
        currentWeapon->playerHandObject = instantiate(currentWeapon->playerHandPrefab, weaponBone.get());
}

void PlayerCombat::useCurrentWeapon() {
    // The caller must have checked that a weapon is held, as rule 4 does. This is the weapon's
    // counterpart to doAttack: it stops the body unconditionally and applies no forward force.
    const std::shared_ptr<Weapon> w = currentWeapon;
    // A weapon without a record gets a default one, so the lines below can use lastAttack without
    // a test.
    if (!w->damageObject) w->damageObject = std::make_shared<DamageObject>();
    setState(UNITSTATE::USEWEAPON);
    TurnToDir(currentDirection);
    SetVelocity(glm::vec3(0.0f));
    // CheckForHit recognises a weapon swing by this text when it decides whether to wear the
    // weapon, so the two must match.
    lastAttackInput = "WeaponAttack";
    lastAttackTime = now();
    lastAttack = w->damageObject;
    lastAttack->inflictor = &gameObject();
    lastAttackDirection = currentDirection;
    FightEvents::attackStarted(&gameObject(), lastAttack->animTrigger);
    if (!lastAttack->animTrigger.empty() && animator) animator->SetAnimatorTrigger(lastAttack->animTrigger);
    if (!w->useSound.empty()) GlobalAudioPlayer::PlaySFX(w->useSound);
    const float duration = lastAttack->duration;
    scheduleReady(duration);
    if (w->degenerateType == DEGENERATETYPE::DEGENERATEONUSE) {
        w->useWeapon();
        // The count is read after useWeapon, so the swing that leaves 0 is the last. The break
        // waits for the swing's duration, keeping the weapon in hand until then.
        if (w->timesToUse == 0) startSequence(weaponBreakSequence(duration));
    }
    // Wearing by hits, the swing that starts with one use left is the last, hit or miss.
    if (w->degenerateType == DEGENERATETYPE::DEGENERATEONHIT && w->timesToUse == 1)
        startSequence(weaponBreakSequence(duration));
}

Sequence PlayerCombat::weaponBreakSequence(float delay) {
    co_await seconds(delay);
    // Fetched after the wait, not before: if the weapon was dropped meanwhile, there is nothing
    // left to break.
    const std::shared_ptr<Weapon> w = currentWeapon;
    if (!w) co_return;
    if (w->degenerateType == DEGENERATETYPE::DEGENERATEONUSE) GlobalAudioPlayer::PlaySFX(w->breakSound);
    // Destroyed at the end of the frame, so the remains can still be placed at the hand.
    if (w->playerHandObject) destroy(w->playerHandObject.get());
    // The local pointer keeps the weapon alive through this call and past the clearing of
    // currentWeapon.
    w->BreakWeapon();
    currentWeapon = nullptr;
}

// ---- data ---------------------------------------------------------------------------------

void PlayerCombat::reflect(Reflector& r) {
    r.field("weaponBone", weaponBone);
    // The text names stand apart from the members: "PowerEmiter" belongs to powerEmitter. Renaming
    // a member leaves its text name unchanged, and the two need not agree.
    r.field("PowerEmiter", powerEmitter);
    r.field("hitZRange", hitZRange);
    r.field("attackNum", attackNum);
    r.field("PunchCombo", PunchCombo);
    r.field("KickCombo", KickCombo);
    r.field("MegaCombodata", MegaCombodata);
    r.field("JumpKickData", JumpKickData);
    r.field("GroundPunchData", GroundPunchData);
    r.field("GroundKickData", GroundKickData);
    r.field("RunningPunch", RunningPunch);
    r.field("RunningKick", RunningKick);
    r.field("blockAttacksFromBehind", blockAttacksFromBehind);
    r.field("comboContinueOnHit", comboContinueOnHit);
    r.field("resetComboChainOnChangeCombo", resetComboChainOnChangeCombo);
    r.field("invulnerableDuringJump", invulnerableDuringJump);
    r.field("hitRecoveryTime", hitRecoveryTime);
    r.field("hitThreshold", hitThreshold);
    r.field("hitKnockBackForce", hitKnockBackForce);
    r.field("GroundAttackDistance", GroundAttackDistance);
    r.field("knockdownHitCount", knockdownHitCount);
    r.field("KnockdownTimeout", KnockdownTimeout);
    r.field("KnockdownUpForce", KnockdownUpForce);
    r.field("KnockbackForce", KnockbackForce);
    r.field("KnockdownStandUpTime", KnockdownStandUpTime);
    r.field("knockdownVoiceSFX", knockdownVoiceSFX);
    r.field("hitVoiceSFX", hitVoiceSFX);
    r.field("deathVoiceSFX", deathVoiceSFX);
    r.field("defenceHitSFX", defenceHitSFX);
    r.field("dropSFX", dropSFX);
    r.field("currentDirection", currentDirection);
    r.field("Hand", Hand);
    r.field("Enemyfound", Enemyfound);
    r.field("hitKnockDownResetTime", hitKnockDownResetTime);
    r.field("AttackStates", AttackStates);
    r.field("HitableStates", HitableStates);
    r.field("DefendStates", DefendStates);
    r.field("MovementStates", MovementStates);
}

void PlayerCombat::describe(TypeBuilder<PlayerCombat>& b) {
    // These texts are what callers by name use, so each must stay as it is even if its method is
    // renamed. Ready and pickupItem are also run by timers set in this class.
    b.op("Ready", &PlayerCombat::Ready);
    b.op("CheckForHit", &PlayerCombat::CheckForHit);
    b.op("InstianteFireBall", &PlayerCombat::InstianteFireBall);
    b.op("Death", &PlayerCombat::Death);
    b.op("pickupItem", &PlayerCombat::pickupItem);
    b.op("UpdateHitCounter", &PlayerCombat::UpdateHitCounter);
    b.op("getdamageupgrade", &PlayerCombat::getDamageUpgrade);
    b.op("getHealthUpgrde", &PlayerCombat::getHealthUpgrde);
    // The item messages carry the item's object path: messages hold a number or a text.
    b.op("ItemInRange", [](PlayerCombat& c, const Arg& a) { c.ItemInRange(c.gameObject().scene().find(a.text)); });
    // If the path finds no object and null is passed on, the remembered item stays, because
    // ItemOutOfRange clears it only on a match.
    b.op("ItemOutOfRange",
         [](PlayerCombat& c, const Arg& a) { c.ItemOutOfRange(c.gameObject().scene().find(a.text)); });
}

BB_COMPONENT(PlayerCombat, "PlayerCombat");

}  // namespace bb
