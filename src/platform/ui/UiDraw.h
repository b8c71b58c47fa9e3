#pragma once
// The UI pass: every visible image and text label of the active canvases, in drawing order
// (canvases by sort order; within one, parents before children, siblings in order).
namespace bb {
class Scene;
}  // namespace bb

namespace bb::ui {

class UiPainter;

/// Draws the scene's UI into the painter. Call after the 3D scene, in the drawing phase.
void drawUi(const Scene& scene, UiPainter& painter);

}  // namespace bb::ui
