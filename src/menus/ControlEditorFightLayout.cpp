#include "menus/ControlEditorFightLayout.h"

#include "scene/GameObject.h"
#include "ui/SafeArea.h"

namespace bb {

BB_COMPONENT(ControlEditorFightLayout, "ControlEditorFightLayout");

void ControlEditorFightLayout::onBegin() { controls(); }

std::vector<PlacedControl>& ControlEditorFightLayout::controls() {
    if (!ready_) {
        ready_ = true;
        controls_ = ControlLayout::collect(gameObject());
        // the safe area laid out around a banner already up, before the rules are checked
        if (auto* safe = gameObject().getComponent<ui::SafeArea>()) safe->fit();
        ControlLayout::applyStored(controls_, gameObject());
    }
    return controls_;
}

}  // namespace bb
