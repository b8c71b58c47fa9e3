#pragma once
// What the UI pass asks of whoever draws it: filled, tinted sprite rectangles and text runs in
// screen pixels. The OpenGL renderer and the recording painter of the tests implement it.
#include <array>
#include <span>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "scene/Reflect.h"

namespace bb::ui {

/// Pixels of the window: origin top-left, y down.
struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;
    glm::vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    bool contains(glm::vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    bool operator==(const ScreenRect&) const = default;
};

/// How an image is cut by its fill amount.
enum class FillMethod { None, Horizontal, Vertical, Radial360 };

/// Where text sits in its rectangle.
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

inline std::span<const EnumEntry> enumEntries(FillMethod) {
    static constexpr std::array<EnumEntry, 4> e{{{"None", 0}, {"Horizontal", 1}, {"Vertical", 2},
                                                 {"Radial360", 3}}};
    return e;
}
inline std::span<const EnumEntry> enumEntries(TextAnchor) {
    static constexpr std::array<EnumEntry, 9> e{{{"UpperLeft", 0}, {"UpperCenter", 1},
                                                 {"UpperRight", 2}, {"MiddleLeft", 3},
                                                 {"MiddleCenter", 4}, {"MiddleRight", 5},
                                                 {"LowerLeft", 6}, {"LowerCenter", 7},
                                                 {"LowerRight", 8}}};
    return e;
}

/// One sprite rectangle. `rect` is the rectangle before rotation; it turns by `rotation`
/// degrees (counter-clockwise as seen on screen) about its centre.
struct SpriteQuad {
    ScreenRect rect;
    float rotation = 0;
    Color color;
    std::string_view sprite = "white";  ///< a name in the renderer's atlas (Sprite.h)
    FillMethod fill = FillMethod::None;
    float fillAmount = 1;  ///< 0..1 of the sprite shown
    /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right,
    /// 2 top, 3 left (the edge the sweep starts from).
    int fillOrigin = 0;
    bool fillClockwise = true;  ///< Radial360 only
};

/// One text run, laid out inside `rect` by `align`; lines break at '\n' only.
struct TextRun {
    ScreenRect rect;
    float rotation = 0;
    std::string_view text;
    float size = 32;  ///< pixel height of a line
    bool bold = false;
    Color color;
    TextAnchor align = TextAnchor::MiddleCenter;
    Color outlineColor{0, 0, 0, 0};
    float outlineWidth = 0;  ///< pixels; 0: no outline
};

class UiPainter {
public:
    virtual ~UiPainter() = default;
    virtual void drawRect(const SpriteQuad& quad) = 0;
    virtual void drawText(const TextRun& run) = 0;
    /// Width and height in pixels that `text` takes at that size.
    virtual glm::vec2 measureText(std::string_view text, float size, bool bold) = 0;
};

}  // namespace bb::ui
