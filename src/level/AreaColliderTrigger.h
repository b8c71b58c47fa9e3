#pragma once
// Put by the wave system on the area of a cleared wave: the player walking into it starts the
// next wave, and the area goes.
#include "scene/Component.h"
#include "scene/Ref.h"

namespace bb {

class EnemyWaveSystem;

class AreaColliderTrigger : public Component {
public:
    Ref<bb::EnemyWaveSystem> EnemyWaveSystem;  ///< the wave system to notify

    void onTriggerBegin(Collider& other) override;
    void reflect(Reflector& r) override;
};

}  // namespace bb
