#pragma once
// A trigger volume that moves a floor tile ahead along the fighting axis whenever anything
// enters it, so a short floor reaches as far as the fighter walks.
#include "base/Direction.h"
#include "scene/Component.h"
#include "scene/GameObject.h"

namespace bb {

class TilingFloorTrigger : public Component {
public:
    float MoveOffset = 0;  ///< metres
    DIRECTION MoveDirection = DIRECTION::Right;
    Ref<GameObject> ObjectToMove;

    void onTriggerBegin(Collider& other) override;

    void reflect(Reflector& r) override;
};

}  // namespace bb
