/*
 * Sits on the model below the unit's root and passes control both ways: the unit's logic sets
 * animation parameters and starts effects here, while clip events are routed to the combat or
 * enemy component on the parent. The parent's tag, read in onCreate, selects between the two. The
 * push and the death flicker run as sequences over several frames, so they test their references
 * again after waiting.
 */
#include "actors/UnitAnimator.h"

#include <cmath>
#include <numbers>

#include "actors/CamShake.h"
#include "actors/PlayerCombat.h"
#include "actors/EnemyActions.h"
#include "actors/Projectile.h"
#include "actors/Weapon.h"
#include "base/GlobalAudioPlayer.h"
#include "animation/Animator.h"
#include "render/Camera.h"
#include "scene/GameObject.h"
#include "log/Log.h"
#include "render/RenderComponent.h"
#include "data/Resources.h"
#include "render/RigRenderer.h"
#include "physics/Rigidbody.h"
#include "data/SceneLoader.h"
#include "scene/Time.h"

namespace bb {

namespace {
float lerp(float a, float b, float s) { return a + (b - a) * s; }
constexpr float kPi = std::numbers::pi_v<float>;
}  // namespace

void UnitAnimator::onCreate() {
    if (!animator) animator = gameObject().getComponent<Animator>();
    Transform* parent = transform().parent();
    // Read once, so the model must already hang under its tagged root; a later change of parent or
    // tag is not noticed.
    isplayer = parent && parent->gameObject().compareTag("Player");
    currentDirection = DIRECTION::Right;
}

void UnitAnimator::onBegin() { instance = this; }

void UnitAnimator::onDestroy() {
    // Another unit may have started since and taken the slot, so it is cleared only when it still
    // points here.
    if (instance == this) instance = nullptr;
}

void UnitAnimator::onLateFrame() {
    // note: the engine's animator does not dress the rig itself; this bridge has the rig follow it.
    if (!animator) return;
    if (auto* rig = gameObject().getComponent<RigRenderer>()) rig->follow(animator.get());
}

// Gives null for a model without a parent; callers have to test for it.
GameObject* UnitAnimator::unit() const {
    Transform* parent = transform().parent();
    return parent ? &parent->gameObject() : nullptr;
}

void UnitAnimator::SetAnimatorTrigger(const std::string& triggerName) {
    if (animator) animator->setTrigger(triggerName);
}
void UnitAnimator::SetAnimatorBool(const std::string& name, bool state) {
    if (animator) animator->setBool(name, state);
}
void UnitAnimator::SetAnimatorFloat(const std::string& name, float value) {
    if (animator) animator->setFloat(name, value);
}
bool UnitAnimator::GetAnimatorBool(const std::string& name) const { return animator && animator->getBool(name); }

void UnitAnimator::spawnEffect(const Prefab& effect, float height) {
    if (!effect) return;
    // An effect may carry its own lifetime; the copy goes at the latest after effectLifetime.
    GameObject* copy = instantiate(effect, transform().position() + glm::vec3(0, height, 0), glm::quat(1, 0, 0, 0));
    if (copy) destroy(copy, effectLifetime);
}

void UnitAnimator::ShowHitEffect() { spawnEffect(HitEffect, 1.6f); }
void UnitAnimator::ShowDefendEffect() { spawnEffect(DefendEffect, 1.3f); }
void UnitAnimator::ShowDustEffectLand() { spawnEffect(DustEffectLand, 0.13f); }
void UnitAnimator::ShowDustEffectJump() { spawnEffect(DustEffectJump, 0.13f); }

void UnitAnimator::AddForce(float force) { startSequence(push(force)); }

Sequence UnitAnimator::push(float force) {
    // The facing is read once, so turning round during the push does not reverse it.
    const float d = sign(currentDirection);
    GameObject* root = unit();
    Ref<Rigidbody> body = root ? root->getComponent<Rigidbody>() : nullptr;
    float t = 0;
    co_await nextPhysicsStep();
    while (true) {
        if (!body) co_return;
        const glm::vec3 v = body->velocity();
        // Sine easing, fast at first. With force 6, a vertical speed of 0 and a 0.02 s step, t = 0
        // gives a speed of 6 and t = 0.16 about 4.5; seven writes are made before t reaches 1.12
        // and the push ends.
        body->setVelocity({d * lerp(force, v.y, std::sin(t * kPi / 2.0f)), 0.0f, 0.0f});
        t += 8.0f * Time::fixedDeltaTime();
        co_await nextFrame();
        // Checked after the write, so even a physics step longer than 1/8 s pushes once.
        if (t >= 1.0f) co_return;
        co_await nextPhysicsStep();
    }
}

void UnitAnimator::StartDeathFlicker(float delayBeforeStart) { startSequence("Flicker", flicker(delayBeforeStart)); }

Sequence UnitAnimator::flicker(float delayBeforeStart) {
    co_await seconds(delayBeforeStart);
    std::vector<Ref<RenderComponent>> renderers;
    // Collected after the delay and only from renderers showing at that moment; otherwise the
    // blinking would switch on parts that were meant to stay hidden.
    for (RenderComponent* r : gameObject().getComponentsInChildren<RenderComponent>())
        if (r->enabled() && r->visible) renderers.emplace_back(r);
    auto showAll = [&renderers](bool on) {
        // Renderers can be destroyed while the blinking runs, so each reference is tested on every
        // call.
        for (auto& r : renderers)
            if (r) r->visible = on;
    };
    if (!renderers.empty()) {
        float t = 0;
        while (t < 1.0f) {
            // The blink rate climbs from 15 rad/s at t = 0 through about 21 at t = 0.5 to 35 at t
            // = 1. The model shows while the sine is positive.
            const float f = lerp(15.0f, 35.0f, 1.0f - std::cos(t * kPi / 2.0f));
            showAll(std::sin(f * static_cast<float>(Time::time())) > 0);
            t += Time::deltaTime() * 0.5f;
            co_await nextFrame();
        }
        // The sine may have left the model showing; this keeps it hidden until the unit is
        // removed.
        showAll(false);
    }
    // Outside the renderer test, so a unit with nothing to blink is still removed, straight after
    // the delay.
    if (GameObject* root = unit()) destroy(root);
}

// ---- animation events -----------------------------------------------------------------

void UnitAnimator::Ready() {
    // Ends whatever the unit is doing, without comparing states; ReadyFor is the variant that
    // compares. A root without the matching component is passed over silently.
    GameObject* root = unit();
    if (!root || display) return;
    if (isplayer) {
        if (auto* combat = root->getComponent<PlayerCombat>()) combat->Ready();
    } else if (auto* enemy = root->getComponent<EnemyActions>()) {
        enemy->Ready();
    }
}

void UnitAnimator::ReadyFor(UNITSTATE state) {
    GameObject* root = unit();
    if (!root) return;
    if (isplayer) {
        auto* combat = root->getComponent<PlayerCombat>();
        auto* s = root->getComponent<UnitState>();
        // The fighter's state lives in a separate UnitState component, an enemy's in EnemyActions
        // itself. If a guard's exit report arrives when the unit has moved on to another state,
        // the two differ and nothing happens.
        if (combat && s && s->currentState == state) combat->Ready();
    } else if (auto* enemy = root->getComponent<EnemyActions>()) {
        if (enemy->enemyState == state) enemy->Ready();
    }
}

void UnitAnimator::Check4Hit() {
    GameObject* root = unit();
    if (!root || display) return;
    // Only the matching component is asked to test for hits. Unlike in Ready, a missing one is
    // logged.
    if (isplayer) {
        if (auto* combat = root->getComponent<PlayerCombat>()) combat->CheckForHit();
        else log::error(root->name, " has no player combat component");
    } else if (auto* enemy = root->getComponent<EnemyActions>()) {
        enemy->CheckForHit();
    } else {
        log::error(root->name, " has no enemy AI component");
    }
}

void UnitAnimator::FireBall() {
    GameObject* root = unit();
    // The event is ignored on enemies and display models, with no log entry.
    if (!root || !isplayer || display) return;
    if (auto* combat = root->getComponent<PlayerCombat>()) combat->InstianteFireBall();
    else log::error(root->name, " has no player combat component");
}

void UnitAnimator::SpawnProjectile(const std::string& name) {
    GameObject* root = unit();
    // The weapon bone comes from PlayerCombat, so a unit without that component spawns nothing.
    auto* combat = root ? root->getComponent<PlayerCombat>() : nullptr;
    if (!combat || !combat->weaponBone) return;
    glm::vec3 at = combat->weaponBone->transform().position();
    // The marker refines the position; without one the projectile appears at the bone itself.
    if (auto* marker = combat->weaponBone->getComponentInChildren<ProjectileSpawnPos>())
        at = marker->transform().position();
    GameObject* copy = instantiate(Prefab{name}, at, glm::quat(1, 0, 0, 0));
    if (!copy) return;
    if (auto* projectile = copy->getComponent<Projectile>()) {
        // Projectile::onBegin turns the direction into a velocity, so it has to be set before that
        // runs.
        projectile->direction = combat->currentDirection;
        if (combat->currentWeapon) projectile->damage = combat->currentWeapon->damageObject;
    }
}

void UnitAnimator::PlaySFX(const std::string& sfxName) {
    GlobalAudioPlayer::PlaySFXAtPosition(sfxName, transform().position() + glm::vec3(0, 1, 0));
}

void UnitAnimator::CamShake(float intensity) {
    Camera* cam = Camera::main();
    if (!cam) return;
    // The bb:: prefix is needed because inside this class plain CamShake names the method, not the
    // component.
    if (auto* shake = cam->gameObject().getComponent<bb::CamShake>()) shake->Shake(intensity);
}

// isplayer is not listed, as onCreate derives it from the parent's tag.
void UnitAnimator::reflect(Reflector& r) {
    r.field("currentDirection", currentDirection);
    r.field("DustEffectLand", DustEffectLand);
    r.field("DustEffectJump", DustEffectJump);
    r.field("HitEffect", HitEffect);
    r.field("DefendEffect", DefendEffect);
    r.field("animator", animator);
    r.field("effectLifetime", effectLifetime);
    r.field("display", display);
}

void UnitAnimator::describe(TypeBuilder<UnitAnimator>& b) {
    // A clip's event carries nothing; a state's exit report names the unit state it ends.
    b.op("Ready", [](UnitAnimator& a, const Arg& arg) {
        if (arg.kind != Arg::Kind::Text) return a.Ready();
        // The text must equal an enum entry's name, as sent by StateMachineFunctions through
        // toString. An unknown name matches nothing and the report is dropped.
        for (const EnumEntry& e : enumEntries(UNITSTATE{}))
            if (arg.text == e.name) return a.ReadyFor(static_cast<UNITSTATE>(e.value));
    });
    // Clips and messages reach these methods by the quoted names, so renaming one also means
    // changing the data that uses it.
    b.op("Check4Hit", &UnitAnimator::Check4Hit);
    b.op("FireBall", &UnitAnimator::FireBall);
    b.op("SpawnProjectile", &UnitAnimator::SpawnProjectile);
    b.op("PlaySFX", &UnitAnimator::PlaySFX);
    b.op("CamShake", &UnitAnimator::CamShake);
    b.op("AddForce", &UnitAnimator::AddForce);
    b.op("StartDeathFlicker", &UnitAnimator::StartDeathFlicker);
    b.op("ShowHitEffect", &UnitAnimator::ShowHitEffect);
    b.op("ShowDefendEffect", &UnitAnimator::ShowDefendEffect);
    b.op("ShowDustEffectLand", &UnitAnimator::ShowDustEffectLand);
    b.op("ShowDustEffectJump", &UnitAnimator::ShowDustEffectJump);
}

BB_COMPONENT(UnitAnimator, "UnitAnimator");

}  // namespace bb
