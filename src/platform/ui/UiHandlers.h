#pragma once
// Interfaces through which UI controls and game components on UI objects hear pointers and
// the selection. A pointer press goes to the top-most raycast target under the pointer and
// from there up the parents to the first object with a handler; every active handler
// component of that object hears it.
#include <vector>

#include <glm/glm.hpp>

#include "scene/GameObject.h"

namespace bb::ui {

class Canvas;

struct PointerEvent {
    int pointerId = 0;
    glm::vec2 position{0.0f};       ///< screen pixels, origin top-left, y down
    glm::vec2 delta{0.0f};          ///< since the previous event of this pointer
    glm::vec2 pressPosition{0.0f};  ///< where the pointer went down
    Canvas* canvas = nullptr;       ///< the canvas of the pressed object (valid during the call)
    GameObject* pressed = nullptr;  ///< the object receiving the press (valid during the call)
};

class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual void onPointerDown(const PointerEvent& /*e*/) {}
    /// Every move of a pointer pressed on this object, wherever it now is.
    virtual void onDrag(const PointerEvent& /*e*/) {}
    virtual void onPointerUp(const PointerEvent& /*e*/) {}
    /// After onPointerUp, when the pointer is released over the object it pressed.
    virtual void onPointerClick(const PointerEvent& /*e*/) {}
};

class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void onSelect() {}
    virtual void onDeselect() {}
    /// The selected control was submitted (Enter, gamepad A).
    virtual void onSubmit() {}
};

/// Calls fn on each component of the object that implements Handler and is active and enabled
/// as the call begins. A handler may switch off or destroy another: a destroyed one is passed
/// over, and with `onlyWhileActive` one switched off as well.
template <class Handler, class Fn>
void eachHandler(GameObject* o, Fn fn, bool onlyWhileActive) {
    if (!o) return;
    std::vector<Ref<Component>> handlers;
    for (auto& c : o->components())
        if (componentAs<Handler>(c.get()) && c->isActiveAndEnabled()) handlers.emplace_back(c.get());
    for (auto& h : handlers)
        if (h && (!onlyWhileActive || h->isActiveAndEnabled())) fn(*componentAs<Handler>(h.get()));
}

}  // namespace bb::ui
