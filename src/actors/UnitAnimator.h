#pragma once
// The bridge between a unit's logic on its root and its animated model on the child. Down:
// the one way the logic drives the model's animation controller (triggers, bools, floats),
// shows the small effects of hits, guards and dust, pushes the unit forwards or backwards,
// and makes a dead enemy blink away. Up: receives the events the clips raise at chosen
// frames and forwards them to the unit's logic on the parent (PlayerCombat on the fighter,
// the enemy behaviour on an enemy).
#include "base/Carried.h"
#include <string>

#include "base/Direction.h"
#include "actors/UnitState.h"
#include "scene/Component.h"
#include "scene/Ref.h"
#include "scene/Sequence.h"

namespace bb {

class Animator;

class UnitAnimator : public Component {
public:
    DIRECTION currentDirection = DIRECTION::Right;  ///< facing used by the push; Right in onCreate
    Prefab DustEffectLand;  ///< shown on landing
    Prefab DustEffectJump;  ///< shown when a jump starts
    Prefab HitEffect;       ///< spark when the unit takes a hit
    Prefab DefendEffect;    ///< flash when the unit guards a hit
    Ref<Animator> animator;  ///< the model's controller; the one on this object when not set
    bool isplayer = false;   ///< the parent (the unit's root) is tagged "Player"; set in onCreate
    /// A model on a menu stand, with no unit logic above it: its clips' events reach nothing.
    bool display = false;
    /// Seconds after which a spawned effect copy is removed at the latest.
    float effectLifetime = 2;

    /// The most recently started unit animator; nothing reads it.
    static inline SceneInstance<UnitAnimator> instance{"UnitAnimator.instance"};

    void onCreate() override;
    void onBegin() override;
    void onDestroy() override;
    /// Hands the controller's pose to the model's rig renderer.
    void onLateFrame() override;

    // ---- driven by the unit's logic -------------------------------------------------------
    void SetAnimatorTrigger(const std::string& triggerName);
    void SetAnimatorBool(const std::string& name, bool state);
    void SetAnimatorFloat(const std::string& name, float value);
    /// Reads a bool of the controller (false without one).
    bool GetAnimatorBool(const std::string& name) const;
    void SetDirection(DIRECTION dir) { currentDirection = dir; }
    void ShowHitEffect();
    void ShowDefendEffect();
    void ShowDustEffectLand();
    void ShowDustEffectJump();
    /// Pushes the unit along its facing (negative: backwards), easing from |force| m/s to the
    /// current vertical speed over 1/8 s of physics time.
    void AddForce(float force);
    /// After `delayBeforeStart` seconds the model blinks for 2 s, faster and faster, then the
    /// whole unit is destroyed.
    void StartDeathFlicker(float delayBeforeStart);

    // ---- animation events (raised by the clips) -------------------------------------------
    void Ready();
    /// The end of an animation that plays `state`: the unit's ready step, only while the unit
    /// is still in that state (a later action has its own end).
    void ReadyFor(UNITSTATE state);
    void Check4Hit();
    void FireBall();
    void SpawnProjectile(const std::string& name);
    void PlaySFX(const std::string& sfxName);
    void CamShake(float intensity);

    void reflect(Reflector& r) override;
    static void describe(TypeBuilder<UnitAnimator>& b);

private:
    GameObject* unit() const;
    void spawnEffect(const Prefab& effect, float height);
    Sequence push(float force);
    Sequence flicker(float delayBeforeStart);
};

}  // namespace bb
