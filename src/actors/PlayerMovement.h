#pragma once
// Moves the player's fighter: walking and running on the fighting axis and in depth, jumping,
// steering in the air, landing, turning to face the current direction and stopping at walls.
// Works through the fighter's rigid body once per physics step, and only while the fighter's
// state is one of MovementStates; attacks, hits and knock-downs own the body otherwise.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "base/Direction.h"
#include "base/InputManager.h"
#include "actors/UnitState.h"
#include "scene/Component.h"
#include "scene/Event.h"
#include "physics/PhysicsLayers.h"
#include "scene/Ref.h"

namespace bb {

class UnitAnimator;
class Rigidbody;
class CapsuleCollider;

class PlayerMovement : public Component {
public:
    Ref<UnitAnimator> animator;        ///< looked up in the children at onBegin when not set
    Ref<Rigidbody> rb;                 ///< looked up at onBegin when not set
    Ref<UnitState> playerState;        ///< looked up at onBegin when not set
    Ref<CapsuleCollider> capsule;      ///< shapes the ground and wall probes
    float walkSpeed = 3;               ///< m/s along x; replaced at onBegin by the speed upgrade
    float runSpeed = 6;                ///< m/s along x when running
    float ZSpeed = 1.5f;               ///< m/s in depth, walking or running
    float JumpForce = 8;               ///< m/s upwards given by a jump
    bool AllowDepthJumping = false;    ///< in the air, depth input still moves the fighter in z
    float AirAcceleration = 3;         ///< factor of the air steering rate
    float AirMaxSpeed = 3;             ///< m/s, largest horizontal speed from air steering
    float rotationSpeed = 15;          ///< rad/s turning on the ground
    float jumpRotationSpeed = 30;      ///< rad/s turning during a jump
    float lookAheadDistance = 0.2f;    ///< m ahead of the fighter the wall probe looks
    float landRecoveryTime = 0.1f;     ///< seconds spent in LAND after touching down
    float landTime = 0;                ///< game time of the last landing
    LayerMask CollisionLayer = 0;      ///< what counts as ground and walls; layer names in data
    std::string jumpUpVoice;           ///< sound at the fighter when a jump starts ("" none)
    std::string jumpLandVoice;         ///< sound at the fighter on landing ("" none)
    DIRECTION currentDirection = static_cast<DIRECTION>(0);  ///< 0 until the first direction
    /// Last accepted input: x along the fighting axis (+ screen right), y in depth (+ into
    /// the screen).
    glm::vec2 inputDirection{0.0f};
    bool jumpInProgress = false;       ///< a jump has started and not yet landed
    bool isDead = false;               ///< final: all movement stops
    bool JumpNextFixedUpdate = false;  ///< a jump starts at the next physics step
    float jumpDownwardsForce = 0.3f;   ///< m/s removed from the vertical speed per step falling
    std::vector<UNITSTATE> MovementStates{UNITSTATE::IDLE,    UNITSTATE::WALK,     UNITSTATE::RUN,
                                          UNITSTATE::JUMPING, UNITSTATE::JUMPKICK, UNITSTATE::LAND,
                                          UNITSTATE::DEFEND};

    void onActivate() override;
    void onDeactivate() override;
    void onBegin() override;
    void onPhysicsTick() override;

    void OnInputEvent(const std::string& action, BUTTONSTATE buttonState);
    void OnDirectionInputEvent(glm::vec2 dir, bool doubleTapActive);
    /// Received through the message "Death": movement stops for good.
    void Death();
    /// Sets currentDirection and the animator's.
    void SetDirection(DIRECTION dir);
    DIRECTION getCurrentDirection() const { return currentDirection; }
    /// One turning step.
    void updateDirection();
    void CancelJump() { jumpInProgress = false; }
    /// Ground lies up to 0.1 m below the fighter's feet.
    bool IsGrounded() const;

    void reflect(Reflector& r) override;
    static void describe(TypeBuilder<PlayerMovement>& b);

private:
    UNITSTATE state() const;
    void setState(UNITSTATE s);
    bool inMovementState() const;
    bool wallInFront() const;
    void Jump();
    void Land();
    void MoveGrounded();
    void MoveAirborne();

    InputManager::InputEventHandler::Id inputSub_ = 0;
    InputManager::DirectionInputEventHandler::Id directionSub_ = 0;
};

}  // namespace bb
