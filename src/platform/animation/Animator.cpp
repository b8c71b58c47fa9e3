/*
 * Plays an animator controller on one object and carries the results into the scene.
 * setController() makes the runtime and this object's own state behaviours; while the object is
 * active, AnimationSystem calls advance(). That steps the runtime, moves the transform by the root
 * motion and has deliver() turn the runtime's notices into messages and behaviour calls. Without a
 * runtime the setters do nothing and the getters return neutral values.
 */
#include "animation/Animator.h"

#include "animation/AnimationSystem.h"
#include "scene/GameObject.h"
#include "data/ContentErrors.h"
#include "data/JsonReflect.h"
#include "log/Log.h"

namespace bb {

BB_COMPONENT(Animator, "Animator");

namespace {
// pose() returns a reference, so the pose it gives without a runtime has to outlive the call.
const Pose kRestPose{};

Arg toArg(const AnimationEventArg& a) {
    if (const auto* text = std::get_if<std::string>(&a)) return Arg(*text);
    if (const auto* number = std::get_if<float>(&a)) return Arg(*number);
    return Arg();
}
}  // namespace

void Animator::reflect(Reflector& r) {
    r.field("controller", controller);
    r.field("rootMotion", rootMotion);
    r.field("speed", speed);
}

void Animator::onCreate() {
    // runtime_ stays null here, which the other methods allow for; a later setController() can
    // still supply one.
    if (controller.empty()) {
        log::error("Animator on ", gameObject().path(), " has no controller");
        return;
    }
    setController(controller);
}

void Animator::onActivate() { AnimationSystem::get().add(this); }
void Animator::onDeactivate() { AnimationSystem::get().remove(this); }

// Starts over with a new runtime, so parameters set on the old one are not carried across. When
// loading fails the runtime exists but has no controller, which is why advance() tests for both.
bool Animator::setController(std::string_view name) {
    controller = std::string(name);
    behaviours_.clear();
    auto loaded = findAnimatorController(name);
    runtime_ = std::make_unique<AnimatorRuntime>(loaded);
    if (!loaded) {
        ContentErrors::report(log::concat("Animator on ", gameObject().path(), ": controller \"", name, "\" could not be loaded"));
        return false;
    }
    // Each animator has its own behaviour instances, set up from the file's settings.
    behaviours_.resize(loaded->states.size());
    // behaviours_ runs parallel to the controller's states: deliver() looks up a notice's state
    // index in both.
    for (std::size_t s = 0; s < loaded->states.size(); ++s) {
        const AnimatorState& state = loaded->states[s];
        for (std::size_t b = 0; b < state.behaviours.size(); ++b) {
            const StateBehaviourSpec& spec = state.behaviours[b];
            const std::string where = "content/animators/" + std::string(name) + ".json: " +
                                      jsonPointer(jsonPointer(jsonPointer("/states", state.name), "behaviours"), b);
            auto behaviour = StateBehaviourRegistry::create(spec.type);
            if (!behaviour) {
                ContentErrors::report(where + ": no state behaviour type \"" + spec.type + "\"");
                // An unknown type costs only this behaviour; the others still load and the result
                // is still true.
                continue;
            }
            JsonReader reader(spec.settings, where);
            behaviour->reflect(reader);
            reader.checkUnknownKeys();
            // Errors in the settings are reported, but the behaviour is kept with whatever could
            // be read.
            ContentErrors::report(reader.errors());
            behaviours_[s].push_back(std::move(behaviour));
        }
    }
    return true;
}

void Animator::setTrigger(std::string_view name) {
    if (runtime_) runtime_->setTrigger(name);
}
void Animator::resetTrigger(std::string_view name) {
    if (runtime_) runtime_->resetTrigger(name);
}
void Animator::setBool(std::string_view name, bool value) {
    if (runtime_) runtime_->setBool(name, value);
}
void Animator::setFloat(std::string_view name, float value) {
    if (runtime_) runtime_->setFloat(name, value);
}
bool Animator::getBool(std::string_view name) const { return runtime_ && runtime_->getBool(name); }
float Animator::getFloat(std::string_view name) const { return runtime_ ? runtime_->getFloat(name) : 0.0f; }

const Pose& Animator::pose() const { return runtime_ ? runtime_->pose() : kRestPose; }
std::string_view Animator::currentStateName() const { return runtime_ ? runtime_->currentStateName() : ""; }
float Animator::normalizedTime() const { return runtime_ ? runtime_->normalizedTime() : 0.0f; }
bool Animator::inTransition() const { return runtime_ && runtime_->inTransition(); }

void Animator::advance(float dt) {
    // Cleared first, so that a frame without root motion does not keep the last frame's step.
    lastRootMotion_ = glm::vec3(0.0f);
    if (!runtime_ || !runtime_->controller()) return;
    // `speed` scales the time itself: a dt of 0.02 at speed 0.5 plays 0.01 seconds.
    runtime_->advance(dt * speed);
    if (rootMotion) {
        // The runtime's step is in the model's own axes; the local rotation turns it the way the
        // object faces before it is added to the position. Notices go out afterwards, so receivers
        // see the object already moved.
        lastRootMotion_ = transform().localRotation * runtime_->rootMotionDelta();
        transform().localPosition += lastRootMotion_;
    }
    if (!runtime_->notices().empty()) deliver(runtime_->notices());
}

void Animator::deliver(const std::vector<AnimatorNotice>& notices) {
    // A receiver may set parameters or even switch controllers: work on a copy, and keep the
    // controller alive while its states are in use.
    const std::vector<AnimatorNotice> copy = notices;
    const AnimatorController* playing = runtime_->controller();
    for (const AnimatorNotice& n : copy) {
        // Checked before each notice, because the receiver of the last one may have switched
        // controllers. The remaining notices are then dropped, as their state indices belong to
        // the old controller's list.
        if (!runtime_ || runtime_->controller() != playing) return;
        if (n.kind == AnimatorNotice::Kind::ClipEvent) {
            gameObject().sendMessage(n.name, toArg(n.arg));
        } else if (n.state >= 0 && std::size_t(n.state) < behaviours_.size()) {
            const AnimatorState& state = playing->states[std::size_t(n.state)];
            for (auto& behaviour : behaviours_[std::size_t(n.state)]) behaviour->onStateExit(*this, state, 0);
        }
    }
}

}  // namespace bb
