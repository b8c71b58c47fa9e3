#pragma once
// The base of drawn UI pieces (images and text): a colour, and whether it catches pointers.
#include "scene/Component.h"

namespace bb::ui {

class Selectable;

class Graphic : public Component {
public:
    Color color;
    /// Pointers stop at this graphic (and go to the first handler up its parents).
    bool raycastTarget = true;

    void reflect(Reflector& r) override;

    /// The colour to draw: `color` times the tint of the control that uses this graphic.
    Color drawColor() const;

    /// Set by the control whose look this graphic shows (its target graphic).
    Ref<Selectable> tintSource;
};

}  // namespace bb::ui
