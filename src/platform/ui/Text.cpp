/*
 * Registers the text label component and reflects its fields after those of Graphic.
 */
#include "ui/Text.h"

namespace bb::ui {

BB_COMPONENT(Text, "Text");

void Text::reflect(Reflector& r) {
    Graphic::reflect(r);
    r.field("text", text);
    r.field("fontSize", fontSize);
    r.field("bold", bold);
    r.field("alignment", alignment);
}

}  // namespace bb::ui
