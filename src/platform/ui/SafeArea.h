#pragma once
// Fills its parent (or canvas) except the bands that reserved strips keep free (an ad
// banner's strip), so the HUD, the touch controls and the panels inside it never lie under
// the banner at any window size. Re-laid out every frame: a banner may come and go.
#include "scene/Component.h"

namespace bb::ui {

class SafeArea : public Component {
public:
    float margin = 8;  ///< canvas units kept between a reserved band and the content

    void reflect(Reflector& r) override;
    void onBegin() override;
    void onFrame() override;
    void onLateFrame() override;

    /// Sets the rectangle for the strips now.
    void fit();
};

}  // namespace bb::ui
