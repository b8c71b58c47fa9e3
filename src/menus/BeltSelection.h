#pragma once
// The menu's list of belts: belts beyond "beltunlock" are locked; a tap picks the belt whose
// levels the level list then shows. The number picked survives the load into the fight.
#include <vector>

#include "scene/Component.h"
#include "scene/GameObject.h"
#include "ui/Button.h"

namespace bb {

class BeltSelection : public Component {
public:
    /// Entry k for belt k + 1.
    std::vector<Ref<ui::Button>> beltButtons;
    std::vector<Ref<GameObject>> beltLockedImg;


    /// Applies the locks each time the list is shown.
    void onActivate() override;
    void Selectbelt(int beltType);

    void reflect(Reflector& r) override;
    static void describe(TypeBuilder<BeltSelection>& t);
};

}  // namespace bb
