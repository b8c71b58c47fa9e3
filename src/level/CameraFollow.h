#pragma once
// Keeps the camera rig on the fighter (or the middle of several "Player" targets) with a
// damped side view, held inside the current wave's area so that the player cannot scroll
// ahead of the fight. Screen left is world +x, so MinLeft is the largest camera x.
#include <vector>

#include <glm/glm.hpp>

#include "scene/Component.h"
#include "scene/Event.h"
#include "scene/GameObject.h"
#include "scene/Ref.h"

namespace bb {

class BoxCollider;

class CameraFollow : public Component {
public:
    glm::vec3 MiddlePosition{0.0f};           ///< the point followed, recomputed each frame
    std::vector<Ref<GameObject>> targets;     ///< every object tagged "Player", at onBegin
    float distanceToTarget = 10;              ///< camera z (added to the point's z with FollowZAxis)
    float heightOffset = -2;                  ///< subtracted from the point's height
    float viewAngle = -6;                     ///< tilt component of the camera rotation
    glm::vec3 AdditionalOffset{0.0f};         ///< added to the final position
    bool FollowZAxis = false;
    float DampX = 3, DampY = 2, DampZ = 3;    ///< follow rates per second
    float MinLeft = 1000;                     ///< largest camera x (scene data)
    float MaxRight = -1000;                   ///< smallest camera x without a wave area (scene data)
    bool isDuelCamera = false;            ///< duel: one target is viewed 2 m to its -x side
    bool UseWaveAreaCollider = false;         ///< the current wave's area limits the camera
    Ref<BoxCollider> CurrentAreaCollider;     ///< set by the wave system
    float AreaColliderViewOffset = 0;         ///< added to the area's x: the smallest camera x
    bool firstFrameActive = false;            ///< the next frame places the camera undamped
    /// Metres kept between a followed fighter and the left or right screen edge: where the
    /// camera is held (a wave's area, the street's end) the fighter meets an invisible wall
    /// there instead of walking out of view. An enemy that has come on screen meets the same
    /// wall, so none fights (or throws) from where the fighter may not follow. Below 0: no wall.
    float screenEdgeMargin = 0.8f;

    void onActivate() override;
    void onDeactivate() override;
    void onBegin() override;
    void onFrame() override;

    void UpdatePlayerTargets();
    /// Half the width the camera sees at a depth (world z), from its lens and the window's
    /// shape; 0 without a camera below the rig.
    float visibleHalfWidth(float depth) const;

    void reflect(Reflector& r) override;
    static void describe(TypeBuilder<CameraFollow>& b);

private:
    void keepTargetsInView();
    /// Holds `unit` inside the view's walls; false (nothing done) when no wall applies.
    bool keepInView(GameObject& unit, float cameraX) const;
    Event<>::Id respawnSub_ = 0;
    std::vector<Ref<GameObject>> enemiesOnScreen_;  ///< enemies that have come into view
};

}  // namespace bb
