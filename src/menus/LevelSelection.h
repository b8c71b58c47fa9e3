#pragma once
// The adventure levels of the selected belt: levels beyond "lvlunlock" + belt are locked (the
// count, 1 on a fresh install, is stored back each time the list is shown); a tap stores the
// level number and loads the fight behind the menu's loading overlay.
#include <vector>

#include "scene/Component.h"
#include "base/Picks.h"
#include "scene/GameObject.h"
#include "ui/Button.h"

namespace bb {

class LevelSelection : public Component {
public:
    /// Entry k for level k + 1.
    std::vector<Ref<ui::Button>> levelButtons;
    std::vector<Ref<GameObject>> LockedImg;


    /// Applies the locks each time the list is shown (the belt may have changed).
    void onActivate() override;
    void Select(int levelNumber);

    void reflect(Reflector& r) override;
    static void describe(TypeBuilder<LevelSelection>& t);
};

}  // namespace bb
