#pragma once
// Plays one AnimatorController for one model: holds the parameter values, picks transitions,
// advances the clip of the current state, crossfades out of the previous one, and reports
// the clip events and state exits of each step.
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "animation/AnimatorController.h"

namespace bb {

/// Something the last advance() raised, in the order it happened.
struct AnimatorNotice {
    enum class Kind { ClipEvent, StateExit };
    Kind kind = Kind::ClipEvent;
    std::string name;       ///< the event's name, or the name of the state that was left
    AnimationEventArg arg;  ///< clip events only
    int state = -1;         ///< state that raised it (index into the controller's states)
};

class AnimatorRuntime {
public:
    /// Starts in the controller's default state at time 0. An empty controller gives a
    /// runtime that holds the rest pose and ignores everything.
    explicit AnimatorRuntime(std::shared_ptr<const AnimatorController> controller);

    const AnimatorController* controller() const { return controller_.get(); }

    /// Parameter setters return false (and log once per name) for an unknown name or a
    /// parameter of another type. A trigger stays set until a transition uses it or it is
    /// reset.
    bool setTrigger(std::string_view name);
    bool resetTrigger(std::string_view name);
    bool setBool(std::string_view name, bool value);
    bool setFloat(std::string_view name, float value);
    bool getBool(std::string_view name) const;  ///< also: is this trigger set
    float getFloat(std::string_view name) const;

    /// Step by `dt` seconds of (scaled) time: take at most one transition (any-state
    /// transitions first, then the current state's, each list in order), then play. A dt of 0
    /// or less changes nothing and raises nothing.
    /// A state is reported left when the transition out of it starts. Clip events come from
    /// the current state only: a state fading out in a crossfade stays silent, so a hit frame
    /// of an attack that was cut short never fires. An event at time t fires in the step that
    /// passes t (the step entering a state includes t = 0); a looping state fires it on every
    /// pass, however many passes one step covers.
    void advance(float dt);

    /// Jump straight to a state at time 0, without a crossfade (the state left is reported).
    bool play(std::string_view state);

    /// Sampled when first asked for after a step, so a model nobody draws costs no sampling.
    const Pose& pose() const;
    /// Movement of the model from the root-motion curves during the last advance (local).
    glm::vec3 rootMotionDelta() const { return rootDelta_; }
    /// Clip events and state exits of the last advance.
    const std::vector<AnimatorNotice>& notices() const { return notices_; }

    int currentStateIndex() const { return current_.state; }
    const AnimatorState* currentState() const;
    std::string_view currentStateName() const;
    /// Playback position of the current state in clip lengths: 0 at the start, 1 at the end;
    /// a looping state goes on counting (2.5 is half-way through the third loop).
    float normalizedTime() const;
    bool inTransition() const { return blending_; }

private:
    struct Playback {
        int state = -1;
        double time = 0.0;   ///< clip seconds since the state was entered (unwrapped)
        bool fresh = true;   ///< not yet advanced: events at time 0 are still due
    };

    const AnimationClip* clipOf(const Playback& p) const;
    int parameterIndex(std::string_view name, AnimatorParamType type, const char* op) const;
    const AnimatorTransition* pickTransition() const;
    bool conditionsHold(const AnimatorTransition& t, bool checkExitTime) const;
    void startTransition(const AnimatorTransition& t);
    void leaveCurrent();
    // Moves a playback forward; returns the root-motion travel and, when `events` is set,
    // records the clip events passed.
    glm::vec3 play(Playback& p, double dt, bool events);
    Pose sample(const Playback& p) const;
    void updatePose() { poseStale_ = true; }
    void samplePose() const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<float> values_;
    mutable std::set<std::string, std::less<>> reported_;
    Playback current_;
    Playback previous_;         ///< the state fading out, while blending from a playing state
    bool blending_ = false;
    bool previousFrozen_ = false;  ///< blending from a held pose (a crossfade was interrupted)
    Pose frozen_;
    double blendTime_ = 0.0;
    double blendDuration_ = 0.0;
    mutable Pose pose_;
    mutable bool poseStale_ = false;  ///< pose_ is not yet sampled for the playback as it is now
    glm::vec3 rootDelta_{0.0f};
    std::vector<AnimatorNotice> notices_;
};

}  // namespace bb
