#pragma once
// One named screen of the UI manager: its root object and whether the touch controls show
// with it.
#include <string>

#include "scene/GameObject.h"
#include "scene/Reflect.h"

namespace bb {

struct UIScreen {
    std::string UI_Name;
    Ref<GameObject> UI_Gameobject;  ///< the screen's root
    bool showTouchControls = false;

    void reflect(Reflector& r) {
        r.field("UI_Name", UI_Name);
        r.field("UI_Gameobject", UI_Gameobject);
        r.field("showTouchControls", showTouchControls);
    }
};

}  // namespace bb
