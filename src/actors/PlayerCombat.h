#pragma once
// The fighter's fighting. Attacking: every action event is turned into an attack by one rule
// list (running, pick-up, weapon, ground, combo, mega-combo, buffered and jump attacks), the
// punch and kick chains share one step counter and a timing window, and the hit check finds
// what the attack's box holds. Receiving: the guard, hits and the hit threshold, the series
// of hits that knocks the fighter down, the knock-down itself, and death with the hand-over
// to the revive flow. Movement, health and the animated model are separate components.
#include "base/Carried.h"
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "base/DamageObject.h"
#include "base/Direction.h"
#include "base/Damageable.h"
#include "base/InputManager.h"
#include "actors/UnitState.h"
#include "scene/Component.h"
#include "physics/PhysicsLayers.h"
#include "scene/Ref.h"
#include "scene/Sequence.h"

namespace bb {

class UnitAnimator;
class Rigidbody;
struct Weapon;

class PlayerCombat : public Component, public Damageable {
public:
    Ref<GameObject> weaponBone;   ///< hand bone that holds a weapon's hand model
    Ref<GameObject> powerEmitter;  ///< where fireballs start
    Ref<UnitAnimator> animator;   ///< the model's bridge, found in the children at onBegin
    Ref<UnitState> playerState;   ///< found at onBegin
    Ref<Rigidbody> rb;            ///< found at onBegin

    /// The fighter's combat component, published at onBegin.
    static inline SceneInstance<PlayerCombat> instance{"PlayerCombat.instance"};

    float hitZRange = 2;  ///< depth (world z) of every attack hit box, metres
    int attackNum = -1;   ///< step of the punch or kick combo; one counter serves both chains
    std::vector<DamageObjectRef> PunchCombo;     ///< step 0 first
    std::vector<DamageObjectRef> KickCombo;      ///< step 0 first
    std::vector<DamageObjectRef> MegaCombodata;  ///< one is picked at random; [1] also gives the fireball's damage
    DamageObjectRef JumpKickData;
    DamageObjectRef GroundPunchData;
    DamageObjectRef GroundKickData;
    DamageObjectRef RunningPunch;
    DamageObjectRef RunningKick;
    DamageObjectRef lastAttack;  ///< the attack most recently started
    bool blockAttacksFromBehind = false;
    bool comboContinueOnHit = true;              ///< a combo goes on only after a hit
    bool resetComboChainOnChangeCombo = false;   ///< switching punch/kick restarts the chain
    bool invulnerableDuringJump = false;
    float hitRecoveryTime = 0.4f;    ///< seconds in HIT
    float hitThreshold = 0.2f;       ///< seconds after an attack taken in which others are ignored
    float hitKnockBackForce = 1.5f;  ///< push of a guarded attack, m/s
    float GroundAttackDistance = 1.5f;  ///< metres within which a downed enemy invites a ground attack
    int knockdownHitCount = 3;       ///< attacks in one series that knock the fighter down
    float KnockdownTimeout = 0;      ///< seconds lying on the ground
    float KnockdownUpForce = 5;      ///< m/s upwards
    float KnockbackForce = 4;        ///< m/s away from the inflictor
    float KnockdownStandUpTime = 0.8f;  ///< seconds of standing up
    std::string knockdownVoiceSFX;
    std::string hitVoiceSFX;
    std::string deathVoiceSFX;
    std::string defenceHitSFX;
    std::string dropSFX;
    DIRECTION currentDirection = static_cast<DIRECTION>(0);  ///< facing used for attacks; 0 until set
    Ref<GameObject> itemInRange;  ///< pickup the fighter stands at, told by the pickup
    Ref<GameObject> Hand;         ///< carried
    Ref<GameObject> Enemyfound;   ///< carried
    std::shared_ptr<Weapon> currentWeapon;  ///< weapon in hand
    DIRECTION defendDirection = static_cast<DIRECTION>(0);  ///< carried
    bool continuePunchCombo = false;  ///< a punch pressed during a punch chains on at its end
    bool continueKickCombo = false;
    float lastAttackTime = 0;  ///< game time the last attack started
    bool targetHit = false;    ///< the last hit check hit at least one receiver
    int hitKnockDownCount = 0;       ///< attacks taken in the current series
    int hitKnockDownResetTime = 2;   ///< whole seconds of pause that start a new series
    float LastHitTime = 0;           ///< game time of the last attack taken (not guarded)
    bool isDead = false;
    int EnemyLayer = -1;              ///< set at onBegin
    int DestroyableObjectLayer = -1;  ///< set at onBegin
    int EnvironmentLayer = -1;        ///< set at onBegin
    LayerMask HitLayerMask = 0;       ///< "Enemy" and "DestroyableObject", set at onBegin
    bool isGrounded = false;          ///< the model's "isGrounded", refreshed each frame
    glm::vec3 fixedVelocity{0.0f};    ///< applied at the next physics step
    bool updateVelocity = false;
    std::string lastAttackInput;      ///< "Punch", "Kick" or "WeaponAttack"
    DIRECTION lastAttackDirection = static_cast<DIRECTION>(0);  ///< facing at the last attack's start
    std::vector<UNITSTATE> AttackStates{UNITSTATE::IDLE, UNITSTATE::WALK,   UNITSTATE::RUN,  UNITSTATE::JUMPING,
                                        UNITSTATE::PUNCH, UNITSTATE::KICK, UNITSTATE::DEFEND, UNITSTATE::MEGACOMBO};
    std::vector<UNITSTATE> HitableStates{UNITSTATE::DEFEND, UNITSTATE::HIT,  UNITSTATE::IDLE,       UNITSTATE::LAND,
                                         UNITSTATE::PUNCH,  UNITSTATE::KICK, UNITSTATE::THROW,      UNITSTATE::WALK,
                                         UNITSTATE::RUN,    UNITSTATE::GROUNDKICK, UNITSTATE::GROUNDPUNCH};
    std::vector<UNITSTATE> DefendStates{UNITSTATE::IDLE, UNITSTATE::DEFEND, UNITSTATE::WALK, UNITSTATE::RUN};
    std::vector<UNITSTATE> MovementStates{UNITSTATE::IDLE,    UNITSTATE::WALK,     UNITSTATE::RUN,
                                          UNITSTATE::JUMPING, UNITSTATE::JUMPKICK, UNITSTATE::LAND,
                                          UNITSTATE::DEFEND};

    void onActivate() override;
    void onDeactivate() override;
    /// Publishes instance, finds the parts, applies the damage and health upgrades. Put this
    /// component after HealthSystem on the fighter so that the health upgrade stands.
    void onBegin() override;
    void onFrame() override;
    void onPhysicsTick() override;
    void onLateFrame() override;
    void onDestroy() override;

    // ---- attacking ------------------------------------------------------------------------
    void OnInputEvent(const std::string& action, BUTTONSTATE buttonState);
    void OnDirectionInputEvent(glm::vec2 inputVector, bool doubleTapActive);
    /// The end of an attack or of a hit reaction: chains a buffered step or returns to IDLE.
    void Ready();
    /// The hit frame of the current attack.
    void CheckForHit();
    void InstianteFireBall();
    void ItemInRange(GameObject* item);
    void ItemOutOfRange(GameObject* item);
    void pickupItem();
    void equipWeapon(std::shared_ptr<Weapon> weapon);
    std::shared_ptr<Weapon> GetCurrentWeapon() const { return currentWeapon; }
    void getDamageUpgrade();
    void getHealthUpgrde();

    // ---- receiving ------------------------------------------------------------------------
    void Hit(DamageObjectRef d) override;
    /// The guard step, every frame, with the defend button's flag.
    void Defend(bool defend);
    /// The response to a guarded attack.
    void Defend(const DamageObject& d);
    void UpdateHitCounter();
    /// Started and stopped by the name "KnockDownSequence".
    Sequence KnockDownSequence(Ref<GameObject> inflictor);
    /// The message "Death" from the health system.
    void Death();

    // ---- helpers --------------------------------------------------------------------------
    void SetVelocity(const glm::vec3& v);
    void TurnToDir(DIRECTION dir);
    bool isFacingTarget(const GameObject* g) const;
    /// A ray from the capsule's centre down its half height + 0.1 m hits "Environment".
    bool IsGrounded() const;
    /// The nearest enemy the fighter faces within GroundAttackDistance lies on the ground.
    bool NearbyEnemyDown() const;

    void reflect(Reflector& r) override;
    static void describe(TypeBuilder<PlayerCombat>& b);

private:
    UNITSTATE state() const;
    void setState(UNITSTATE s);
    static bool isIn(const std::vector<UNITSTATE>& list, UNITSTATE s);
    /// The combo step that a press starts: the next one inside the window, else step 0.
    int nextComboStep(const std::vector<DamageObjectRef>& combo, bool continueFlag) const;
    void doAttack(const DamageObjectRef& r, UNITSTATE s, const std::string& inputName);
    /// Schedules the end of the action just started, dropping any end still pending.
    void scheduleReady(float seconds);
    static constexpr const char* kReady = "Ready";
    void startPickup();
    void useCurrentWeapon();
    void hitReaction(const DamageObject& d);
    void knockDown(const DamageObject& d);
    void playSFXAtMe(const std::string& name) const;
    void shakeCamera(float intensity) const;
    Sequence jumpKickSequence();
    Sequence weaponBreakSequence(float delay);
    Sequence restartSequence();

    InputManager::InputEventHandler::Id inputSub_ = 0;
    InputManager::DirectionInputEventHandler::Id directionSub_ = 0;
};

}  // namespace bb
