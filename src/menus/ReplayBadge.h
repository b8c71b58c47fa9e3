#pragma once
// The word on the fight's screen while a saved replay plays, so that nobody takes it for a
// fight of their own; hidden otherwise.
#include "scene/Component.h"
#include "scene/GameObject.h"
#include "scene/Ref.h"

namespace bb {

class ReplayBadge : public Component {
public:
    Ref<GameObject> label;  ///< shown only during a replay

    void onActivate() override;
    void reflect(Reflector& r) override;
};

}  // namespace bb
