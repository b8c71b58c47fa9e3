#pragma once
// On the safe area of the touch controls: puts the player's stored layout on the controls as
// the screen starts (every fight, and the control editor's own copy of the controls), and
// keeps what the content gave each control, the default layout.
#include <vector>

#include "menus/ControlEditorLayout.h"
#include "scene/Component.h"

namespace bb {

class ControlEditorFightLayout : public Component {
public:
    void onBegin() override;

    /// The controls, collected (and the stored layout applied) on first use.
    std::vector<PlacedControl>& controls();

private:
    std::vector<PlacedControl> controls_;
    bool ready_ = false;
};

}  // namespace bb
