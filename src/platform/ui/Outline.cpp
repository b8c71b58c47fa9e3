/*
 * Binds the outline's colour and distance to their data names.
 */
#include "ui/Outline.h"

namespace bb::ui {

BB_COMPONENT(Outline, "Outline");

void Outline::reflect(Reflector& r) {
    r.field("effectColor", effectColor);
    r.field("effectDistance", effectDistance);
}

}  // namespace bb::ui
