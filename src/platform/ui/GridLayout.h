#pragma once
// Lays the active children of a UI object out in a grid of equal cells, from the top-left,
// row by row (level lists, shop pages). Children are placed when the grid activates and after
// every frame, so items spawned under it line up.
#include <glm/glm.hpp>

#include "scene/Component.h"

namespace bb::ui {

class GridLayout : public Component {
public:
    glm::vec2 cellSize{100.0f, 100.0f};  ///< canvas units
    glm::vec2 spacing{0.0f, 0.0f};
    glm::vec2 padding{0.0f, 0.0f};  ///< from the left and top edges
    /// Cells per row; 0: as many as fit the width.
    int columns = 0;

    void reflect(Reflector& r) override;
    void onActivate() override { apply(); }
    void onLateFrame() override { apply(); }

    /// Places the children now.
    void apply();
};

}  // namespace bb::ui
