#pragma once
// The row of pressed-input icons: each press of an action that has an icon ("Icons/Icon" and
// the action's name, a sprite of the sheet) puts a fading icon first in the list; past
// `maxIconCount` the oldest one goes.
#include <string>

#include "base/InputManager.h"
#include "scene/Component.h"
#include "scene/Event.h"

namespace bb {

class UIInputList : public Component {
public:
    int maxIconCount = 20;

    void onActivate() override;
    void onDeactivate() override;
    void OnInputEvent(const std::string& action, BUTTONSTATE state);
    /// Adds an icon of that sprite, named `name`, first in the list.
    void AddIcon(const std::string& name, const std::string& sprite);

    /// The sprite name of an action's icon.
    static std::string iconName(const std::string& action) { return "Icons/Icon" + action; }

    void reflect(Reflector& r) override;

private:
    std::uint64_t inputSub_ = 0;
};

}  // namespace bb
