#pragma once
// The selected UI control: the one that directional navigation moves from and that Enter or
// gamepad A submits. One selection for the whole game.
#include "ui/Selectable.h"

namespace bb {
class GameObject;
}  // namespace bb

namespace bb::ui {

class EventSystem {
public:
    /// The selected object, or null (also once it is destroyed).
    static GameObject* selected();
    /// Selects an object (null clears); its ISelectHandler components hear onSelect, the
    /// previous one's onDeselect.
    static void setSelected(GameObject* object);
    /// Moves the selection to the nearest control in that direction. With nothing selected,
    /// selects the first control on screen. False when nothing changed.
    static bool navigate(NavDirection direction);
    /// Submits the selected control (when it is on screen and interactable).
    static bool submit();
};

}  // namespace bb::ui
