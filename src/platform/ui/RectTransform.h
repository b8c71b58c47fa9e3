#pragma once
// The rectangle of a UI object, laid out in its parent's rectangle: anchors pick a part of the
// parent (fractions 0..1), the size delta adds to that part, and the anchored position places
// the pivot relative to the anchors' reference point. Units are canvas units (1280×720
// reference, y up). The object's transform adds its z rotation (degrees) and x/y scale about
// the pivot; its local position is not used for UI objects.
#include <functional>

#include <glm/glm.hpp>

#include "scene/Component.h"
#include "ui/UiPainter.h"

namespace bb {
class Scene;
}  // namespace bb

namespace bb::ui {

class Canvas;

/// Where a UI object is: its local frame mapped into canvas units, and its rectangle in that
/// frame (the pivot is the frame's origin).
struct UiGeometry {
    glm::mat3 toCanvas{1.0f};
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};
    Canvas* canvas = nullptr;
    explicit operator bool() const { return canvas != nullptr; }

    /// The rectangle on screen before rotation (centred where it is), and its rotation.
    ScreenRect screenRect() const;
    float screenRotation() const;  ///< degrees, counter-clockwise on screen
    float screenScale() const;     ///< pixels per local unit, vertically
    glm::vec2 screenCenter() const;
    /// A screen point in the local frame; false when the rectangle is degenerate.
    bool screenToLocal(glm::vec2 screen, glm::vec2& local) const;
    glm::vec2 localToScreen(glm::vec2 local) const;
    bool contains(glm::vec2 screen) const;
};

class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    void reflect(Reflector& r) override;

    /// Where this rectangle is now; empty (no canvas) when it is not under a canvas.
    UiGeometry geometry() const;
    /// This rectangle laid out inside its parent's geometry.
    UiGeometry layout(const UiGeometry& parent) const;
    /// The parent's rectangle (or the canvas) that anchors this one.
    UiGeometry parentGeometry() const;

    ScreenRect screenRect() const { return geometry().screenRect(); }
    /// The size in canvas units (the anchored part of the parent plus the size delta).
    glm::vec2 size() const { return geometry().size; }
    bool screenToLocal(glm::vec2 screen, glm::vec2& local) const {
        return geometry().screenToLocal(screen, local);
    }
    /// Moves the pivot onto a screen point by changing the anchored position; false when the
    /// rectangle is not on a canvas.
    bool moveToScreenPoint(glm::vec2 screen);
    /// The rectangle of the nearest parent with one, or null.
    RectTransform* parentRect() const;
};

/// The geometry of any object under a canvas: its RectTransform's, or its parent's for an object
/// without one. Empty when not under an active canvas.
UiGeometry uiGeometry(const GameObject& object);

/// Visits every active UI object in drawing order (canvases by sort order, each in hierarchy
/// order, parents before children), with its geometry.
void forEachUiObject(const Scene& scene,
                     const std::function<void(GameObject&, const UiGeometry&)>& visit);

}  // namespace bb::ui
