/*
 * Turns changes in a component's state into its lifecycle hooks, and passes its delayed calls and
 * sequences to the Engine with itself as owner. Create, activate and deactivate hooks run from
 * updateActive, which compares what should be active with activeNow_; onBegin is only queued there
 * for the Engine to call. Operations called by name are looked up in the registered TypeInfo.
 */
#include "scene/Component.h"

#include "scene/Engine.h"
#include "scene/GameObject.h"
#include "log/Log.h"

namespace bb {

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }

const TypeInfo* Component::typeInfo() const {
    // Only a found type is kept: all types register before the program starts.
    if (!typeInfo_) typeInfo_ = TypeRegistry::find(typeid(*this));
    return typeInfo_;
}

std::string_view Component::typeName() const {
    const TypeInfo* info = typeInfo();
    return info ? std::string_view(info->name) : std::string_view();
}

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
// Compares the function each hook resolves to with that of a plain Component. An override counts
// even if its body is empty.
unsigned Component::definedHooks() const {
    // GCC gives the function a virtual call would reach; the base's empty hooks are skipped.
    using Fn = void (*)(Component*);
    static Component plain;
    auto* self = const_cast<Component*>(this);
    unsigned bits = 0;
    if (Fn(self->*(&Component::onFrame)) != Fn(plain.*(&Component::onFrame))) bits |= kFrameHook;
    if (Fn(self->*(&Component::onLateFrame)) != Fn(plain.*(&Component::onLateFrame))) bits |= kLateFrameHook;
    if (Fn(self->*(&Component::onPhysicsTick)) != Fn(plain.*(&Component::onPhysicsTick))) bits |= kPhysicsTickHook;
    return bits;
}
#pragma GCC diagnostic pop
#else
// Without that GCC extension each hook is reported as defined, so the frame passes also call the
// empty ones.
unsigned Component::definedHooks() const { return kFrameHook | kLateFrameHook | kPhysicsTickHook; }
#endif

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    updateActive();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_ && gameObject_->attached_ &&
           gameObject_->activeInHierarchy();
}

// Can be called after any change: activeNow_ makes the hooks run only on a real transition. Flags
// are set before each hook, so a nested call from inside one doesn't run it twice.
void Component::updateActive() {
    if (!gameObject_ || !gameObject_->attached_) {
        if (activeNow_) {
            activeNow_ = false;
            onDeactivate();
        }
        stopAllSequences();
        return;
    }
    const bool objectActive = gameObject_->activeInHierarchy();
    if (objectActive && !created_) {
        created_ = true;
        onCreate();
    }
    // Asks for the hierarchy state again because onCreate may have deactivated the object.
    const bool should = objectActive && enabled_ && !destroyed_ && gameObject_->activeInHierarchy();
    if (should && !activeNow_) {
        activeNow_ = true;
        onActivate();
        // The two flags keep onBegin to a single run, even if the component is switched off and on
        // before the queue is worked through.
        if (!begun_ && !beginQueued_) {
            beginQueued_ = true;
            Engine::get().queueBegin(this);
        }
    } else if (!should && activeNow_) {
        activeNow_ = false;
        onDeactivate();
    }
    // Disabling just the component leaves its sequences running; an inactive object stops them.
    if (!gameObject_->activeInHierarchy()) stopAllSequences();
}

void Component::invoke(std::function<void()> fn, float seconds, std::string name) {
    Engine::get().addInvoke(this, std::move(fn), seconds, std::move(name));
}

void Component::invoke(const std::string& operation, float seconds) {
    const TypeInfo* info = typeInfo();
    const auto* op = info ? info->op(operation) : nullptr;
    if (!op) {
        log::error("no operation ", operation, " on ", typeName(), " of ", gameObject_->name);
        return;
    }
    auto fn = *op;
    // Scheduled under the operation's name, so cancelInvoke can find it.
    invoke([this, fn] { fn(*this, Arg{}); }, seconds, operation);
}

void Component::cancelInvokes() { Engine::get().cancelInvokes(this); }
void Component::cancelInvoke(std::string_view name) {
    Engine::get().cancelInvokes(this, name, false);
}
bool Component::isInvoking() const { return Engine::get().hasInvokes(this); }

void Component::startSequence(Sequence sequence) { startSequence({}, std::move(sequence)); }

void Component::startSequence(std::string name, Sequence sequence) {
    // A disabled component may still start a sequence, as long as its object is attached and
    // active.
    if (!isActiveAndEnabled() && !(gameObject_ && gameObject_->attached_ &&
                                   gameObject_->activeInHierarchy())) {
        log::error("Sequence ", name, " couldn't be started because ", gameObject_->name,
                   " is inactive");
        return;
    }
    Engine::get().startSequence(this, std::move(name), std::move(sequence));
}

void Component::stopSequence(std::string_view name) {
    // Uses current() rather than get(), so stopping does nothing when no engine exists, while
    // starting requires one.
    if (Engine* e = Engine::current()) e->stopSequences(this, name, false);
}

void Component::stopAllSequences() {
    if (Engine* e = Engine::current()) e->stopSequences(this, {}, true);
}

bool Component::isSequenceRunning(std::string_view name) const {
    Engine* e = Engine::current();
    return e && e->isSequenceRunning(this, name);
}

bool Component::call(std::string_view operation, const Arg& arg) {
    const TypeInfo* info = typeInfo();
    const auto* op = info ? info->op(operation) : nullptr;
    if (!op) return false;
    (*op)(*this, arg);
    return true;
}

}  // namespace bb
