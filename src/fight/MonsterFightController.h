#pragma once
// The Monster mode's controller in the fight scene: switches on the level chosen in the menu
// and asks for the fighter.
#include <vector>

#include "scene/Component.h"
#include "scene/GameObject.h"
#include "scene/Ref.h"

namespace bb {

class MonsterFightController : public Component {
public:
    std::vector<Ref<GameObject>> Levels;  ///< entry n-1 is level n

    void onBegin() override;
    void reflect(Reflector& r) override;
};

}  // namespace bb
