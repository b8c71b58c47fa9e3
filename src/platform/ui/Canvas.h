#pragma once
// ui/: the retained UI toolkit: canvas and rect layout, images, text, buttons, sliders,
// selection and the painter interface it draws through. Uses scene/ and data/.
//
// The root of a UI: it fills the window and lays its children out at a reference size
// (1280×720) scaled to the window. Canvas units have their origin at the bottom-left of the
// window and y up; screen pixels have theirs at the top-left and y down.
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "scene/Component.h"

namespace bb {
class Scene;
}  // namespace bb

namespace bb::ui {

struct UiGeometry;

class Canvas : public Component {
public:
    int sortOrder = 0;  ///< higher canvases draw over lower ones and take pointers first
    glm::vec2 referenceSize{1280.0f, 720.0f};
    /// 0: scale with the window's width, 1: with its height; between: a blend (in log space).
    float matchWidthOrHeight = 1.0f;
    /// Scale so that the whole reference size fits the window (the smaller of the two
    /// ratios) instead of matching: a narrow or portrait window widens the canvas upwards
    /// rather than cutting its sides. Overrides matchWidthOrHeight.
    bool expand = false;

    void reflect(Reflector& r) override;

    /// Canvas units to pixels for the current window.
    float scaleFactor() const;
    /// The canvas's own rectangle: (0,0) to the window size in canvas units.
    UiGeometry rootGeometry() const;
    glm::vec2 toScreen(glm::vec2 canvasPoint) const;
    glm::vec2 fromScreen(glm::vec2 screenPoint) const;

    /// The window size in pixels that every canvas fills (the window layer sets it).
    static glm::vec2 screenSize();
    static void setScreenSize(glm::vec2 pixels);

    /// Active, enabled canvases that are not inside another canvas, in drawing order
    /// (sortOrder, then scene order).
    static std::vector<Canvas*> rootCanvases(const Scene& scene);
    /// A UI object on screen by name (or "A/B" path below a canvas): active in the hierarchy
    /// under an active root canvas. Null when there is none. Of several, the first that a
    /// walk from the top-most canvas down, depth first, meets; found through the scene's
    /// index by name, so it costs the objects of that name, not the walk.
    static GameObject* findControl(const Scene& scene, std::string_view name);

    /// The top-most raycast target under a screen point, or null.
    static GameObject* raycast(const Scene& scene, glm::vec2 screen);
    /// Whether a finger at the control's centre would land on it: no raycast target drawn
    /// after it (a panel's backdrop, an ad's card, a later sibling) covers that point, other
    /// than its own children. Keys, navigation and scripts reach only such controls.
    static bool reachable(const GameObject& control);
};

}  // namespace bb::ui
