#pragma once
// Hides a set of level and belt lists at once (a back button of the menu calls it).
#include <vector>

#include "scene/Component.h"
#include "scene/GameObject.h"

namespace bb {

class BeltListsOff : public Component {
public:
    std::vector<Ref<GameObject>> beltlevels;

    void turrnoff();

    void reflect(Reflector& r) override;
    static void describe(TypeBuilder<BeltListsOff>& t);
};

}  // namespace bb
