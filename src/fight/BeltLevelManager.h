#pragma once
// In the fight scene, under each belt's content root: switches on the chosen adventure level
// and asks the fight manager for the fighter.
#include <vector>

#include "scene/Component.h"
#include "scene/GameObject.h"

namespace bb {

class BeltLevelManager : public Component {
public:
    /// Entry n - 1 is adventure level n of this belt.
    std::vector<Ref<GameObject>> Levels;

    void onBegin() override;
    void reflect(Reflector& r) override;
};

}  // namespace bb
