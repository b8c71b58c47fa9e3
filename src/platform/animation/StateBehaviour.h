#pragma once
// Behaviours attached to states of an animation controller (the "behaviours" list of a state
// in content/animators/*.json). The game defines them; each Animator makes its own instances,
// reads their settings from the file through reflection, and tells them when their state is
// left.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "scene/Reflect.h"

namespace bb {

class Animator;
struct AnimatorState;

class StateBehaviour {
public:
    virtual ~StateBehaviour() = default;
    /// Settings from the file, by field name.
    virtual void reflect(Reflector& /*r*/) {}
    /// Once each time the animator leaves `state` (layer 0: controllers have one layer).
    virtual void onStateExit(Animator& /*animator*/, const AnimatorState& /*state*/, int /*layer*/) {}
};

class StateBehaviourRegistry {
public:
    using Factory = std::function<std::unique_ptr<StateBehaviour>()>;
    static bool add(const std::string& type, Factory factory);
    /// A new behaviour of that type, or null when none is registered.
    static std::unique_ptr<StateBehaviour> create(std::string_view type);
};

}  // namespace bb

/// Registers the state behaviour class T under the type name animator files use. Put it in the
/// type's .cpp file.
#define BB_STATE_BEHAVIOUR(T, contentName)                                               \
    [[maybe_unused]] static const bool bb_state_behaviour_##T = ::bb::StateBehaviourRegistry::add( \
        contentName, [] { return std::unique_ptr<::bb::StateBehaviour>(std::make_unique<T>()); })
