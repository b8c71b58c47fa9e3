#pragma once
// The base of all game code. A component lives on one GameObject; the engine calls its hooks
// at fixed points of each frame (see Engine.h for the frame order).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "scene/Reflect.h"
#include "scene/Ref.h"
#include "scene/Sequence.h"

namespace bb {

class GameObject;
class Transform;
class Collider;
struct Contact;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    /// The registered type name ("PlayerCombat"), or "" for an unregistered type.
    std::string_view typeName() const;
    /// The registered type (fields and operations), or null; looked up once.
    const TypeInfo* typeInfo() const;

    bool enabled() const { return enabled_; }
    /// Switching enabled calls onActivate / onDeactivate when the object is active.
    void setEnabled(bool on);
    /// Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // ---- hooks ---------------------------------------------------------------------------
    /// Once, when the object is first active in the hierarchy (at once for an active spawn).
    virtual void onCreate() {}
    /// Each time the component becomes active and enabled (after onCreate the first time).
    virtual void onActivate() {}
    /// Each time it stops being active and enabled, and before onDestroy.
    virtual void onDeactivate() {}
    /// Once, at the start of the first frame in which it is active and enabled, before its
    /// first onPhysicsTick or onFrame.
    virtual void onBegin() {}
    virtual void onFrame() {}
    /// After every component's onFrame and after animation.
    virtual void onLateFrame() {}
    /// Every fixed step (0.02 s of scaled time), before the physics world steps.
    virtual void onPhysicsTick() {}
    /// After the step in which this object's collider first touched another.
    virtual void onContactBegin(const Contact& /*contact*/) {}
    virtual void onTriggerBegin(Collider& /*other*/) {}
    virtual void onTriggerEnd(Collider& /*other*/) {}
    /// When the component or its object is destroyed (at the end of the frame).
    virtual void onDestroy() {}

    /// Fields for loading, copying and debug dumps. Derived types call their base first.
    virtual void reflect(Reflector& /*r*/) {}

    // ---- delayed calls -------------------------------------------------------------------
    /// Calls fn after `seconds` of scaled time (in the delayed-call phase of a frame).
    void invoke(std::function<void()> fn, float seconds, std::string name = {});
    template <class T>
    void invoke(void (T::*op)(), float seconds) {
        T* self = static_cast<T*>(this);
        invoke([self, op] { (self->*op)(); }, seconds);
    }
    /// Calls the registered operation of that name.
    void invoke(const std::string& operation, float seconds);
    void cancelInvokes();
    void cancelInvoke(std::string_view name);
    bool isInvoking() const;

    // ---- timed sequences -----------------------------------------------------------------
    /// Runs the sequence at once up to its first wait. A sequence ends with its component's
    /// destruction and when the object is deactivated.
    void startSequence(Sequence sequence);
    void startSequence(std::string name, Sequence sequence);
    void stopSequence(std::string_view name);
    void stopAllSequences();
    bool isSequenceRunning(std::string_view name) const;

    /// The per-frame hooks a type defines, as bits: the frame passes skip the rest.
    enum HookBits : unsigned { kFrameHook = 1, kLateFrameHook = 2, kPhysicsTickHook = 4 };
    unsigned definedHooks() const;

    /// Calls the named operation on this component; false when it has none.
    bool call(std::string_view operation, const Arg& arg = {});

private:
    friend class GameObject;
    friend class Scene;
    friend class Engine;

    GameObject* gameObject_ = nullptr;
    std::uint64_t serial_ = 0;             ///< order of attachment, for lookups in scene order
    std::uint64_t registered_ = 0;         ///< order of entry into the scene's lists (0: not in them)
    mutable const TypeInfo* typeInfo_ = nullptr;  ///< registered type, found on first use
    bool enabled_ = true;
    bool created_ = false;
    bool activeNow_ = false;  ///< onActivate called, onDeactivate not yet
    bool begun_ = false;
    bool beginQueued_ = false;
    bool destroyed_ = false;

    void updateActive();
};

}  // namespace bb
