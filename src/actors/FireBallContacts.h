#pragma once
// On the fireball: its particles live in world space, so each frame the leading particles are
// tested against the units and props in reach, and every object with a FireBall is told once
// per launch that the fire touched it.
#include <cstdint>
#include <vector>

#include "scene/Component.h"
#include "scene/GameObject.h"
#include "scene/Ref.h"

namespace bb {

class FireBallContacts : public Component {
public:
    float radius = 0.45f;  ///< metres around a particle that count as touching
    std::vector<std::string> layers{"Enemy", "DestroyableObject"};  ///< what the fire can touch

    void onActivate() override;
    void onFrame() override;

    void reflect(Reflector& r) override;

private:
    std::vector<Ref<GameObject>> touched_;
    std::uint32_t mask_ = 0;  ///< the layers' mask, worked out when the fire is switched on
};

}  // namespace bb
