#pragma once
// The monster mode's levels: levels beyond "Monlvlunlock" are locked (the count, 1 on a fresh
// install, is stored back each time the list is shown); a tap stores the level number and loads
// the fight behind the menu's loading overlay, or says "coming soon" for a level still to come.
#include <vector>

#include "scene/Component.h"
#include "scene/GameObject.h"
#include "ui/Button.h"

namespace bb {

class MonsterMode : public Component {
public:
    /// Entry k for level k + 1.
    std::vector<Ref<ui::Button>> DeslevelButtons;
    std::vector<Ref<GameObject>> DesLockedImg;


    void onActivate() override;
    void Select(int levelNumber);

    void reflect(Reflector& r) override;
    static void describe(TypeBuilder<MonsterMode>& t);
};

}  // namespace bb
