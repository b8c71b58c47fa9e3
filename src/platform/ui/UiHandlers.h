#pragma once
// Interfaces through which UI controls and game components on UI objects hear pointers and
// the selection. A pointer press goes to the top-most raycast target under the pointer and
// from there up the parents to the first object with a handler; every active handler
// component of that object hears it.
#include <glm/glm.hpp>

namespace bb {
class GameObject;
}  // namespace bb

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

}  // namespace bb::ui
