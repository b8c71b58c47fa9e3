/*
 * Each draw call becomes an Op appended to one list, so a test can draw a UI and then inspect the
 * result in drawing order.
 */
#include "RecordingPainter.h"

#include <algorithm>

namespace bb::ui {

void RecordingPainter::drawRect(const SpriteQuad& q) {
    Op op;
    op.kind = Op::Kind::Rect;
    op.rect = q.rect;
    op.rotation = q.rotation;
    op.color = q.color;
    op.sprite = q.sprite;
    op.fill = q.fill;
    op.fillAmount = q.fillAmount;
    op.fillOrigin = q.fillOrigin;
    ops.push_back(std::move(op));
}

void RecordingPainter::drawText(const TextRun& t) {
    Op op;
    op.kind = Op::Kind::Text;
    op.rect = t.rect;
    op.rotation = t.rotation;
    op.color = t.color;
    op.text = t.text;
    op.size = t.size;
    op.bold = t.bold;
    op.align = t.align;
    op.outlineWidth = t.outlineWidth;
    ops.push_back(std::move(op));
}

// Counts bytes, so a multi-byte UTF-8 character widens its line more than once. "ab\ncde" at size
// 10 gives 15 by 20, and empty text is still one line high.
glm::vec2 RecordingPainter::measureText(std::string_view text, float size, bool bold) {
    std::size_t longest = 0, current = 0, lines = 1;
    for (char c : text) {
        if (c == '\n') {
            ++lines;
            current = 0;
        } else {
            longest = std::max(longest, ++current);
        }
    }
    return {float(longest) * size * (bold ? 0.55f : 0.5f), float(lines) * size};
}

// The pointers lead into ops, so a later draw or clear() can leave them dangling.
std::vector<const RecordingPainter::Op*> RecordingPainter::find(std::string_view name) const {
    std::vector<const Op*> out;
    for (const Op& op : ops)
        if ((op.kind == Op::Kind::Rect ? op.sprite : op.text) == name) out.push_back(&op);
    return out;
}

}  // namespace bb::ui
