#pragma once
// The base component of every enemy unit: its configuration (attacks, distance bands, speeds,
// knock-down settings), its run-time state and every action an enemy can perform — attack,
// test its attack for hits, take a hit, guard, be knocked down and hit on the ground, walk to
// or away from its target, turn, move through its body, probe for ground, walls and cliffs,
// announce its own destruction. It decides nothing: EnemyAI, the only class derived from it,
// calls these from its decision loop. Breakable scenery (BreakableObject) is a component of
// its own and never raises the unit-destroyed event.
#include "base/Carried.h"
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "base/DamageObject.h"
#include "base/Direction.h"
#include "actors/UnitState.h"
#include "scene/Component.h"
#include "scene/Event.h"
#include "scene/GameObject.h"
#include "physics/PhysicsLayers.h"
#include "scene/Ref.h"
#include "scene/Sequence.h"

namespace bb {

class UnitAnimator;
class Rigidbody;
class CapsuleCollider;

/// What an enemy does while its target is out of its attack band. Stored as a 32-bit int.
enum class ENEMYTACTIC : int {
    ENGAGE = 0,
    KEEPCLOSEDISTANCE = 1,
    KEEPMEDIUMDISTANCE = 2,
    KEEPFARDISTANCE = 3,
    STANDSTILL = 4,
};
std::span<const EnumEntry> enumEntries(ENEMYTACTIC);
const char* toString(ENEMYTACTIC tactic);

/// Distance band to the target. Stored as a 32-bit int.
enum class RANGE : int { ATTACKRANGE = 0, CLOSERANGE = 1, MIDRANGE = 2, FARRANGE = 3 };
std::span<const EnumEntry> enumEntries(RANGE);
const char* toString(RANGE range);

class EnemyActions : public Component {
public:
    using UnitEventHandler = Event<GameObject* /*Unit*/>;

    Ref<GameObject> target;           ///< the unit it fights; the object tagged "Player" when unset
    Ref<UnitAnimator> animator;       ///< the model's animation bridge; found in the children when unset
    Ref<GameObject> GFX;              ///< the visual model; nothing reads it
    Ref<Rigidbody> rb;                ///< moved only through velocity requests; found when unset
    Ref<CapsuleCollider> capsule;     ///< shapes the probes and the depth spread; found when unset
    std::vector<DamageObjectRef> AttackList;
    bool PickRandomAttack = false;    ///< pick each attack at random instead of in list order
    float hitZRange = 2.0f;           ///< depth of the attack hit box; depth tolerance of the attack band
    float defendChance = 0;           ///< per cent (0..100) of blocking a hit that may be blocked
    float hitRecoveryTime = 0.4f;     ///< seconds in HIT
    float standUpTime = 1.1f;         ///< seconds from the stand-up's start to ready
    bool canDefendDuringAttack = false;  ///< ATTACK joins defendableStates at start
    bool AttackPlayerAirborne = false;   ///< clear: no attack starts while the player jumps
    DamageObjectRef lastAttack;       ///< the attack under way; the hit test uses it
    int AttackCounter = 0;            ///< index of the next attack
    bool canHitEnemies = false;       ///< attacks also test the layer "Enemy"
    bool canHitDestroyableObjects = false;  ///< attacks also test "DestroyableObject"
    float lastAttackTime = 0;         ///< game time of the last attack start or hit taken
    bool pickARandomName = false;
    std::string enemyNamesList;       ///< text resource of names, one a line ("EnemyNames")
    std::string enemyName;            ///< nothing displays it
    std::string Enemyimage;           ///< portrait sprite; nothing reads it
    float attackRangeDistance = 1.4f; ///< metres along x: outer limit of the attack band
    float closeRangeDistance = 2.0f;  ///< metres kept by KEEPCLOSEDISTANCE
    float midRangeDistance = 3.0f;    ///< metres kept by KEEPMEDIUMDISTANCE
    float farRangeDistance = 4.5f;    ///< metres kept by KEEPFARDISTANCE
    float RangeMarging = 1.0f;        ///< metres inside a kept distance before backing off
    float walkSpeed = 1.95f;          ///< m/s
    float walkBackwardSpeed = 1.2f;   ///< m/s
    float sightDistance = 10.0f;      ///< metres at which the target is noticed
    float attackInterval = 1.2f;      ///< least seconds between attacks
    float rotationSpeed = 15.0f;      ///< rad/s towards the facing
    float lookaheadDistance = 0.4f;   ///< metres ahead the wall and cliff probes look
    bool ignoreCliffs = false;
    float KnockdownTimeout = 1.0f;    ///< seconds lying after a knock-down or a ground hit
    float KnockdownUpForce = 5.0f;    ///< m/s up at the knock-down launch
    float KnockbackForce = 4.0f;      ///< m/s back at the launch and in the push of a plain hit
    /// Knock-down blows it takes to go down: until the last of a series it takes them as plain
    /// hits (a boss stands a combo's finisher or two). 1: every knock-down blow floors it.
    int knockDownsToFall = 1;
    float knockDownSeriesTime = 4.0f; ///< seconds after which the knock-down blows count anew
    /// Per cent of plain blows that make it flinch; the others it takes without a reaction and
    /// fights on (a boss's poise). 100: every blow.
    float flinchChance = 100.0f;
    LayerMask HitLayerMask = 0;       ///< computed at start
    LayerMask CollisionLayer = 0;     ///< ground and walls for the probes; layer names in data
    bool randomizeValues = true;      ///< vary speeds and forces per unit at start
    float zSpreadMultiplier = 2.0f;   ///< spacing factor of the depth spread
    RANGE range = RANGE::ATTACKRANGE;
    ENEMYTACTIC enemyTactic = ENEMYTACTIC::ENGAGE;
    UNITSTATE enemyState = UNITSTATE::IDLE;
    DIRECTION currentDirection = static_cast<DIRECTION>(0);  ///< 0 until the first turn
    bool targetSpotted = false;       ///< noticed once, never forgotten
    bool cliffSpotted = false;
    bool wallspotted = false;
    bool isGrounded = false;
    bool isDead = false;
    glm::vec3 moveDirection{0.0f};    ///< last walking direction, not normalised
    float distance = 0;               ///< straight-line distance to the target
    glm::vec3 fixedVelocity{0.0f};    ///< the pending velocity request
    bool updateVelocity = false;      ///< a velocity request is pending
    std::vector<UNITSTATE> NoMovementStates{UNITSTATE::DEATH, UNITSTATE::ATTACK, UNITSTATE::DEFEND,
                                            UNITSTATE::GROUNDHIT, UNITSTATE::HIT, UNITSTATE::IDLE,
                                            UNITSTATE::KNOCKDOWNGROUNDED, UNITSTATE::STANDUP};
    std::vector<UNITSTATE> HitableStates{UNITSTATE::ATTACK, UNITSTATE::DEFEND, UNITSTATE::HIT,
                                         UNITSTATE::IDLE, UNITSTATE::KICK, UNITSTATE::PUNCH,
                                         UNITSTATE::STANDUP, UNITSTATE::WALK,
                                         UNITSTATE::KNOCKDOWNGROUNDED};
    float ZSpread = 0;                ///< depth offset of the approach point
    glm::vec3 distanceToTarget{0.0f}; ///< target position minus own position
    std::vector<UNITSTATE> defendableStates{UNITSTATE::IDLE, UNITSTATE::WALK, UNITSTATE::DEFEND};

    /// Raised with a destroyed unit's object; the wave system is its one subscriber.
    static inline CarriedEvent<UnitEventHandler> OnUnitDestroy{"EnemyActions.OnUnitDestroy"};

    /// Start-up shared by all enemies (the subclass calls it from onBegin).
    void OnStart();
    /// Root motion of the model moves the unit (from onLateFrame).
    void OnLateUpdate();
    /// Applies the pending velocity request (from onPhysicsTick).
    void OnFixedUpdate();

    void SetVelocity(glm::vec3 velocity);
    void Move(glm::vec3 vector, float speed);
    void Ready();
    void ATTACK();
    void CheckForHit();
    /// The unit's Damageable operation; props replace it.
    virtual void Hit(DamageObjectRef d);
    void Defend();
    Sequence KnockDownSequence(Ref<GameObject> inflictor);
    Sequence GroundHit();
    void WalkTo(float proximityRange, float movementMargin);
    void LookAtTarget(GameObject* _target);
    void TurnToDir(DIRECTION dir);
    bool IsGrounded();
    bool WallSpotted();
    bool PitfallSpotted();
    GameObject* ShowHitEffectAtPosition(glm::vec3 pos);
    void SetRandomValues();
    std::string GetRandomName();
    void DestroyUnit();

    static UnitEventHandler::Id subscribeOnUnitDestroy(UnitEventHandler::Handler handler) {
        return OnUnitDestroy.subscribe(std::move(handler));
    }
    static void unsubscribeOnUnitDestroy(UnitEventHandler::Id id) { OnUnitDestroy.unsubscribe(id); }

    /// A random non-empty entry of a names text split at "\r" and "\n" (at most 100 picks).
    static std::string pickRandomName(std::string_view text);

    void reflect(Reflector& r) override;
    static void describe(TypeBuilder<EnemyActions>& b) { describeActions(b); }
    /// The operations the engine reaches by name on every enemy type.
    template <class T>
    static void describeActions(TypeBuilder<T>& b) {
        b.op("Ready", &EnemyActions::Ready);
        b.op("CheckForHit", &EnemyActions::CheckForHit);
        b.op("ATTACK", &EnemyActions::ATTACK);
        b.op("Defend", &EnemyActions::Defend);
        b.op("DestroyUnit", &EnemyActions::DestroyUnit);
    }

protected:
    /// Looks up the unit's parts left unset in data; logs the ones it lacks.
    void findParts();
    /// Fires an animator trigger, first dropping a stale "Idle" that would cut it short.
    void fire(const std::string& trigger);
    float now() const;
    bool inList(const std::vector<UNITSTATE>& list, UNITSTATE s) const;
    bool canStep();
    /// Counts a knock-down blow; whether it floors the unit now.
    bool fallsToKnockDown();
    /// A blow taken without a reaction: its sound, spark, shake and damage only.
    void takeWithoutFlinching(const DamageObject& d);
    int knockDownBlows_ = 0;
    float lastKnockDownBlow_ = -1000.0f;
};

}  // namespace bb
