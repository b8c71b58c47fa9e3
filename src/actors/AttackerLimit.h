#pragma once
// How many enemies may attack the fighter at once: the level's rule, which its wave system
// gives; the enemies' manager asks it without a header of the level.
#include "scene/Component.h"

namespace bb {

class AttackerLimit : public Component {
public:
    virtual int maxAttackers() const = 0;
};

}  // namespace bb
