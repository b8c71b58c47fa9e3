#pragma once
// One of a mode's alternative surroundings: when switched on it sets the time of day — the
// sun's colour and strength, the sky light and the sky (which is also the fog).
#include "scene/Component.h"
#include "scene/Reflect.h"

namespace bb {

class SurroundingsLook : public Component {
public:
    Color sun{1, 0.96f, 0.9f, 1};
    float intensity = 1;
    Color ambient{0.42f, 0.45f, 0.52f, 1};
    Color sky{0.55f, 0.7f, 0.85f, 1};

    void onActivate() override;
    void reflect(Reflector& r) override;
};

}  // namespace bb
