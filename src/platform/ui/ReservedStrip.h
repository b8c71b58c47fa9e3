#pragma once
// A rectangle that keeps the band of the screen it lies in free of the game's UI: the band
// runs across the whole width, from the screen edge nearest to it to its far side (an ad
// banner at the bottom reserves the bottom strip). SafeArea rectangles lay out around the
// bands of every active strip.
#include <utility>
#include <vector>

#include "scene/Component.h"

namespace bb::ui {

class ReservedStrip : public Component {
public:
    void onActivate() override;
    void onDeactivate() override;

    /// Pixels reserved at the bottom and the top of the screen by the active strips.
    static float reservedBottom();
    static float reservedTop();
    /// Both at once (bottom, top), for what lays out every frame.
    static std::pair<float, float> reserved();

private:
    static std::vector<ReservedStrip*>& live();
};

}  // namespace bb::ui
