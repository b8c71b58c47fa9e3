/*
 * Steps a state machine over a shared, read-only controller and yields a pose, root travel and
 * notices. A step takes at most one transition, then moves the current playback and, during a
 * crossfade, the one fading out. Playback changes only mark the pose stale; pose() samples it on
 * demand. Parameter values sit in an array parallel to the controller's parameters. Notices last
 * until the next step or successful jump, so callers must read them in between.
 */
#include "animation/AnimatorRuntime.h"

#include <algorithm>
#include <cmath>

#include "log/Log.h"

namespace bb {
namespace {

// More loops than this in one step are not worth raising one by one.
constexpr double kMaxLoopsPerStep = 1000.0;


}  // namespace

AnimatorRuntime::AnimatorRuntime(std::shared_ptr<const AnimatorController> controller)
    : controller_(std::move(controller)) {
    // An empty controller is dropped, so the other methods need only test for null before indexing
    // states.
    if (!controller_ || controller_->states.empty()) {
        controller_.reset();
        return;
    }
    // Triggers start unset whatever their default. The order must match the controller's
    // parameters, whose indices are used on values_.
    for (const AnimatorParameter& p : controller_->parameters)
        values_.push_back(p.type == AnimatorParamType::Trigger ? 0.0f : p.defaultValue);
    current_.state = controller_->defaultState;
    updatePose();
}

int AnimatorRuntime::parameterIndex(std::string_view name, AnimatorParamType type, const char* op) const {
    if (!controller_) return -1;
    const int i = controller_->findParameter(name);
    std::string problem;
    if (i < 0) {
        problem = "has no parameter \"" + std::string(name) + "\"";
    } else {
        const AnimatorParamType actual = controller_->parameters[std::size_t(i)].type;
        const bool readsTrigger = type == AnimatorParamType::Bool && actual == AnimatorParamType::Trigger &&
                                  std::string_view(op) == "getBool";
        if (actual == type || readsTrigger) return i;
        problem = std::string("parameter \"") + std::string(name) + "\" is a " + toString(actual) + ", not a " +
                  toString(type);
    }
    // The key joins operation and name, so a call repeated each frame logs once, while getBool and
    // setBool on the same unknown name log separately.
    const std::string key = std::string(op) + ":" + std::string(name);
    if (reported_.insert(key).second)
        log::error("animator \"", controller_->name, "\": ", op, ": controller ", problem);
    return -1;
}

bool AnimatorRuntime::setTrigger(std::string_view name) {
    const int i = parameterIndex(name, AnimatorParamType::Trigger, "setTrigger");
    if (i >= 0) values_[std::size_t(i)] = 1.0f;
    return i >= 0;
}
bool AnimatorRuntime::resetTrigger(std::string_view name) {
    const int i = parameterIndex(name, AnimatorParamType::Trigger, "resetTrigger");
    if (i >= 0) values_[std::size_t(i)] = 0.0f;
    return i >= 0;
}
bool AnimatorRuntime::setBool(std::string_view name, bool value) {
    const int i = parameterIndex(name, AnimatorParamType::Bool, "setBool");
    if (i >= 0) values_[std::size_t(i)] = value ? 1.0f : 0.0f;
    return i >= 0;
}
bool AnimatorRuntime::setFloat(std::string_view name, float value) {
    const int i = parameterIndex(name, AnimatorParamType::Float, "setFloat");
    // An infinite or NaN value is dropped and the old one kept; the result says only whether the
    // parameter fits.
    if (i >= 0 && std::isfinite(value)) values_[std::size_t(i)] = value;
    return i >= 0;
}
bool AnimatorRuntime::getBool(std::string_view name) const {
    const int i = parameterIndex(name, AnimatorParamType::Bool, "getBool");
    return i >= 0 && values_[std::size_t(i)] != 0.0f;
}
float AnimatorRuntime::getFloat(std::string_view name) const {
    const int i = parameterIndex(name, AnimatorParamType::Float, "getFloat");
    return i >= 0 ? values_[std::size_t(i)] : 0.0f;
}

const AnimatorState* AnimatorRuntime::currentState() const {
    return controller_ ? &controller_->states[std::size_t(current_.state)] : nullptr;
}
std::string_view AnimatorRuntime::currentStateName() const {
    const AnimatorState* s = currentState();
    return s ? std::string_view(s->name) : std::string_view();
}

const AnimationClip* AnimatorRuntime::clipOf(const Playback& p) const {
    if (!controller_ || p.state < 0) return nullptr;
    const int clip = controller_->states[std::size_t(p.state)].clip;
    return clip >= 0 ? &controller_->clips[std::size_t(clip)] : nullptr;
}

float AnimatorRuntime::normalizedTime() const {
    const AnimationClip* clip = clipOf(current_);
    return clip ? float(current_.time / clip->duration) : 0.0f;
}

// A transition without conditions depends on its exit time alone, or passes at once if it has
// none.
bool AnimatorRuntime::conditionsHold(const AnimatorTransition& t, bool checkExitTime) const {
    for (const AnimatorCondition& c : t.conditions) {
        const float v = values_[std::size_t(c.parameter)];
        bool ok = false;
        switch (c.op) {
            case ConditionOp::TriggerSet:
            case ConditionOp::IsTrue: ok = v != 0.0f; break;
            case ConditionOp::IsFalse: ok = v == 0.0f; break;
            case ConditionOp::Greater: ok = v > c.threshold; break;
            case ConditionOp::Less: ok = v < c.threshold; break;
        }
        if (!ok) return false;
    }
    if (checkExitTime && t.exitTime) {
        // For a looping state at 2.3 clip lengths, an exit time of 0.25 is compared with 0.3 and
        // passes, 0.9 does not, and 1.5 is compared with the full 2.3.
        const double nt = normalizedTime();
        const bool loop = currentState()->loop;
        // A looping state offers an exit below 1 once per loop, from that point of the loop on.
        const double position = (loop && *t.exitTime < 1.0f) ? nt - std::floor(nt) : nt;
        if (position + 1e-9 < *t.exitTime) return false;
    }
    return true;
}

const AnimatorTransition* AnimatorRuntime::pickTransition() const {
    for (const AnimatorTransition& t : controller_->anyState) {
        // Without this skip, a condition that stays true would restart the state on each step.
        if (t.target == current_.state && !t.toSelf) continue;
        if (conditionsHold(t, true)) return &t;
    }
    for (const AnimatorTransition& t : currentState()->transitions)
        if (conditionsHold(t, true)) return &t;
    return nullptr;
}

// Must run before current_ is replaced, since it reads the state being left from there.
void AnimatorRuntime::leaveCurrent() {
    AnimatorNotice n;
    n.kind = AnimatorNotice::Kind::StateExit;
    n.name = currentState()->name;
    n.state = current_.state;
    notices_.push_back(std::move(n));
}

void AnimatorRuntime::startTransition(const AnimatorTransition& t) {
    // Only the triggers this transition tests are used up; others stay set for later steps.
    for (const AnimatorCondition& c : t.conditions)
        if (c.op == ConditionOp::TriggerSet) values_[std::size_t(c.parameter)] = 0.0f;
    leaveCurrent();
    if (t.blend > 0.0f) {
        // A crossfade cut short is frozen at the pose it shows now, and the new blend starts from
        // there without a jump. pose() must be called before current_ and blendTime_ change, as it
        // may still have to sample from them.
        if (blending_) {
            frozen_ = pose();
            previousFrozen_ = true;
        } else {
            previous_ = current_;
            previousFrozen_ = false;
        }
        blending_ = true;
        blendTime_ = 0.0;
        blendDuration_ = t.blend;
    } else {
        blending_ = false;
    }
    current_ = Playback{t.target, 0.0, true};
}

bool AnimatorRuntime::play(std::string_view state) {
    if (!controller_) return false;
    const int i = controller_->findState(state);
    if (i < 0) {
        log::error("animator \"", controller_->name, "\": play: no state \"", state, "\"");
        return false;
    }
    // Cleared only once the state is found, so a failed call leaves the list as it was.
    notices_.clear();
    leaveCurrent();
    blending_ = false;
    current_ = Playback{i, 0.0, true};
    updatePose();
    return true;
}

// Here dt is in clip seconds, already scaled by the state's speed. Zero or less leaves the
// playback untouched, so a fresh one still owes its events at time 0.
glm::vec3 AnimatorRuntime::play(Playback& p, double dt, bool events) {
    const AnimationClip* clip = clipOf(p);
    if (!clip || !(dt > 0.0)) return glm::vec3(0.0f);
    const AnimatorState& state = controller_->states[std::size_t(p.state)];
    const double d = clip->duration;
    const double a = p.time;
    double b = a + dt;
    // A clip that does not loop stops at its end; from then on b equals a, and steps give no
    // travel and no events.
    if (!state.loop) b = std::min(b, d);
    if (b <= a) return glm::vec3(0.0f);
    if (events && !clip->events.empty()) {
        // The range is open at a and closed at b, so an event on the border of two steps fires
        // once, in the earlier one.
        auto passes = [&](double at) { return (at > a || (p.fresh && at >= a)) && at <= b; };
        auto raise = [&](const AnimationEvent& e) {
            notices_.push_back({AnimatorNotice::Kind::ClipEvent, e.name, e.arg, p.state});
        };
        if (!state.loop) {
            for (const AnimationEvent& e : clip->events)
                if (passes(e.time)) raise(e);
        } else {
            // With d = 0.5, a = 0.4 and b = 1.2, k runs from 0 to 2: an event at 0.1 fires at 0.6
            // and 1.1, but not at 0.1, which lies before a.
            double first = std::floor(a / d);
            const double last = std::floor(b / d);
            // In a huge step the earliest loops are the ones left out.
            first = std::max(first, last - kMaxLoopsPerStep);
            for (double k = first; k <= last; k += 1.0)
                for (const AnimationEvent& e : clip->events)
                    if (passes(k * d + e.time)) raise(e);
        }
    }
    const glm::vec3 travel = clip->rootPosition(b, state.loop) - clip->rootPosition(a, state.loop);
    p.time = b;
    p.fresh = false;
    return travel;
}

Pose AnimatorRuntime::sample(const Playback& p) const {
    const AnimationClip* clip = clipOf(p);
    if (!clip) return Pose{};
    return clip->sample(p.time, controller_->states[std::size_t(p.state)].loop);
}

const Pose& AnimatorRuntime::pose() const {
    if (poseStale_) samplePose();
    return pose_;
}

void AnimatorRuntime::samplePose() const {
    poseStale_ = false;
    const Pose now = sample(current_);
    if (!blending_) {
        pose_ = now;
        return;
    }
    // blendDuration_ is above 0 here, as startTransition begins a blend only for a positive
    // length. The curve eases in and out: x = 0.25 gives w = 0.15625, x = 0.5 gives 0.5.
    const float x = float(std::clamp(blendTime_ / blendDuration_, 0.0, 1.0));
    const float w = x * x * (3.0f - 2.0f * x);
    pose_ = blendPoses(previousFrozen_ ? frozen_ : sample(previous_), now, w);
}

void AnimatorRuntime::advance(float dt) {
    // Cleared before dt is checked, so a step of 0 still drops the last step's notices and travel.
    notices_.clear();
    rootDelta_ = glm::vec3(0.0f);
    if (!controller_ || !(dt > 0.0f) || !std::isfinite(dt)) return;
    // Comes before play, so the state just entered moves by the whole dt at its own speed, and its
    // events follow the exit notice.
    if (const AnimatorTransition* t = pickTransition()) startTransition(*t);
    const glm::vec3 travel = play(current_, double(dt) * currentState()->speed, true);
    if (blending_) {
        blendTime_ += dt;
        glm::vec3 fading(0.0f);
        if (!previousFrozen_)
            fading = play(previous_, double(dt) * controller_->states[std::size_t(previous_.state)].speed, false);
        const float x = float(std::clamp(blendTime_ / blendDuration_, 0.0, 1.0));
        const float w = x * x * (3.0f - 2.0f * x);
        // Same weight curve as in samplePose, so travel and pose fade together; a frozen pose adds
        // no travel.
        rootDelta_ = glm::mix(fading, travel, w);
        if (blendTime_ >= blendDuration_) blending_ = false;
    } else {
        rootDelta_ = travel;
    }
    updatePose();
}

}  // namespace bb
