#pragma once
// The Destruction mode's controller in the fight scene: picks one of the alternative
// surroundings, switches on the level chosen in the menu and asks for the fighter.
#include <vector>

#include "scene/Component.h"
#include "scene/GameObject.h"
#include "scene/Ref.h"

namespace bb {

class DestructionFightController : public Component {
public:
    std::vector<Ref<GameObject>> Levels;             ///< entry n-1 is level n
    std::vector<Ref<GameObject>> randomEnvironment;   ///< alternative surroundings

    void onBegin() override;
    void reflect(Reflector& r) override;
};

}  // namespace bb
