#pragma once
// A painter that keeps what it was asked to draw, for the tests and the UI bench.
#include <string>
#include <vector>

#include "ui/UiPainter.h"

namespace bb::ui {

class RecordingPainter : public UiPainter {
public:
    struct Op {
        enum class Kind { Rect, Text };
        Kind kind = Kind::Rect;
        ScreenRect rect;
        float rotation = 0;
        Color color;
        std::string sprite;  ///< rects
        FillMethod fill = FillMethod::None;
        float fillAmount = 1;
        int fillOrigin = 0;
        std::string text;  ///< texts
        float size = 0;
        bool bold = false;
        TextAnchor align = TextAnchor::MiddleCenter;
        float outlineWidth = 0;
    };
    std::vector<Op> ops;

    void drawRect(const SpriteQuad& q) override;
    void drawText(const TextRun& t) override;
    /// A fixed-width estimate: 0.5 × size per character (0.55 bold), size per line.
    glm::vec2 measureText(std::string_view text, float size, bool bold) override;

    /// The ops with that sprite or text, in drawing order.
    std::vector<const Op*> find(std::string_view spriteOrText) const;
    void clear() { ops.clear(); }
};

}  // namespace bb::ui
