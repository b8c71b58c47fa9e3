#pragma once
// animation/: animation controllers, clips and their events, state behaviours and the rig's
// poses. Uses scene/, data/ and render/ (the rig).
//
// The animation controller of a model: plays content/animators/<controller>.json in the
// animation phase of each frame (after delayed calls and sequences, before onLateFrame),
// raises the clips' events as named operations on the components of its own object,
// tells the states' behaviours when a state is left, and holds the Pose the rig is drawn
// with.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "animation/AnimatorRuntime.h"
#include "scene/Component.h"
#include "animation/StateBehaviour.h"

namespace bb {

class Animator : public Component, public PoseSource {
public:
    /// Name of the controller file under content/animators (without ".json").
    std::string controller;
    /// Move this object's local position by the clips' root-motion curves.
    bool rootMotion = false;
    /// Playback rate on top of the scaled frame time.
    float speed = 1.0f;

    void reflect(Reflector& r) override;
    void onCreate() override;
    void onActivate() override;
    void onDeactivate() override;

    /// Loads (or switches to) a controller by name; false, logged, when it cannot be used.
    bool setController(std::string_view name);
    bool hasController() const { return runtime_ && runtime_->controller(); }

    // Parameters (unknown names and wrong types are logged once and ignored).
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    void setBool(std::string_view name, bool value);
    void setFloat(std::string_view name, float value);
    bool getBool(std::string_view name) const;
    float getFloat(std::string_view name) const;

    /// The pose to draw (the rest pose without a controller).
    const Pose& pose() const;
    const Pose& currentPose() const override { return pose(); }
    std::string_view currentStateName() const;
    float normalizedTime() const;
    bool inTransition() const;
    /// Root-motion travel of the last step, in this object's parent space.
    glm::vec3 lastRootMotion() const { return lastRootMotion_; }

    /// One step of `dt` seconds (the animation phase calls it with the scaled frame time).
    void advance(float dt);

    AnimatorRuntime* runtime() { return runtime_.get(); }

private:
    void deliver(const std::vector<AnimatorNotice>& notices);

    std::unique_ptr<AnimatorRuntime> runtime_;
    std::vector<std::vector<std::unique_ptr<StateBehaviour>>> behaviours_;  ///< per state
    glm::vec3 lastRootMotion_{0.0f};
};

}  // namespace bb
