/*
 * Places the active children by overwriting their anchors, size and anchored position on every
 * apply, so values set on them by hand do not last.
 */
#include "ui/GridLayout.h"

#include <algorithm>
#include <cmath>

#include "scene/GameObject.h"
#include "ui/RectTransform.h"

namespace bb::ui {

BB_COMPONENT(GridLayout, "GridLayout");

void GridLayout::reflect(Reflector& r) {
    r.field("cellSize", cellSize);
    r.field("spacing", spacing);
    r.field("padding", padding);
    r.field("columns", columns);
}

void GridLayout::apply() {
    int perRow = columns;
    if (perRow <= 0) {
        const UiGeometry g = uiGeometry(gameObject());
        const float step = cellSize.x + spacing.x;
        // n cells need only n - 1 gaps, so one spacing is added before dividing: width 320, cell
        // 100, spacing 10 and no padding give 330 / 110 = 3.
        perRow = step > 0 ? int(std::floor((g.size.x - padding.x + spacing.x) / step)) : 1;
    }
    perRow = std::max(1, perRow);
    int index = 0;
    for (GameObject* child : transform().children()) {
        if (!child->activeSelf() || child->destroyed()) continue;
        RectTransform* r = child->getComponent<RectTransform>();
        if (!r) continue;
        const int col = index % perRow, row = index / perRow;
        // Counted only for children that are placed, so skipped ones leave no hole.
        ++index;
        r->anchorMin = r->anchorMax = {0.0f, 1.0f};
        r->sizeDelta = cellSize;
        // Offsets the pivot within its cell: pivot x 0.5 in a 100 wide cell adds 50.
        r->anchoredPosition = {padding.x + float(col) * (cellSize.x + spacing.x) + r->pivot.x * cellSize.x,
                               -(padding.y + float(row) * (cellSize.y + spacing.y) +
                                 (1.0f - r->pivot.y) * cellSize.y)};
    }
}

}  // namespace bb::ui
