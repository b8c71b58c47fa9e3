#pragma once
// The selected UI control: the one that directional navigation moves from and that Enter or
// gamepad A submits. One selection for the whole game.
#include "ui/Selectable.h"

namespace bb {
class GameObject;
class Scene;
}  // namespace bb

namespace bb::ui {

class EventSystem {
public:
    /// The selected object, or null (also once it is destroyed).
    static GameObject* selected();
    /// Selects an object (null clears); its ISelectHandler components hear onSelect, the
    /// previous one's onDeselect. `shown`: the selection is marked on screen (it was made with
    /// keys or the gamepad, which need to see where they are; a pointer does not).
    static void setSelected(GameObject* object, bool shown = false);
    /// The selected object when its mark is to be drawn, else null.
    static GameObject* shownSelection();
    /// Moves the selection to the nearest control in that direction. With nothing selected
    /// (or the selection under a panel now), selects the first control. False when nothing
    /// changed.
    static bool navigate(NavDirection direction);
    /// Submits the selected control (when a finger could reach it and it is interactable).
    /// With no such selection, selects the first control instead and submits nothing.
    static bool submit();
    /// The first control of the top-most canvas that has any: its top-left reachable one.
    static Selectable* first(const Scene& scene);
};

}  // namespace bb::ui
