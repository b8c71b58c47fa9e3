#pragma once
// The turntable under a model shown in the menu: turns about its vertical axis at a steady
// rate, on real time, so the fighter or weapon on it is seen from every side.
#include "scene/Component.h"
#include "scene/Reflect.h"

namespace bb {

class TurningStand : public Component {
public:
    float degreesPerSecond = 30;  ///< positive: counter-clockwise seen from above

    void onFrame() override;
    void reflect(Reflector& r) override;
};

}  // namespace bb
