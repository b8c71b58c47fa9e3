#pragma once
// The captive of a rescue level: a glow around her until the fighter reaches her, then a dance.
#include "base/Carried.h"
#include "scene/Component.h"
#include "scene/GameObject.h"
#include "scene/Ref.h"

namespace bb {

class Animator;

class GirlDancing : public Component {
public:
    Ref<GameObject> GirlParticle;
    Ref<Animator> GirlAnimator;
    static inline SceneInstance<GirlDancing> instance{"GirlDancing.instance"};

    void onBegin() override;
    void onDestroy() override;
    /// Freed: she dances and the glow goes.
    void freeGirl();

    void reflect(Reflector& r) override;
};

}  // namespace bb
