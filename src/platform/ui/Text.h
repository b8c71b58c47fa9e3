#pragma once
// A text label laid out in its RectTransform. An Outline on the same object outlines it.
#include <string>

#include "ui/Graphic.h"
#include "ui/UiPainter.h"

namespace bb::ui {

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 32;  ///< line height in canvas units
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;

    void reflect(Reflector& r) override;
};

}  // namespace bb::ui
