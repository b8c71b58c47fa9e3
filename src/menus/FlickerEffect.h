#pragma once
// Makes a set of objects flicker, faster and faster, then go: after `pauzeBeforeStart` seconds,
// for `Duration` seconds each entry of GFX shows only while sine(speed × time) > 0, the speed
// easing from flickerSpeedStart to flickerSpeedEnd.
#include <vector>

#include "scene/Component.h"
#include "scene/GameObject.h"
#include "scene/Sequence.h"

namespace bb {

class FlickerEffect : public Component {
public:
    float pauzeBeforeStart = 1.3f;  ///< seconds
    float flickerSpeedStart = 15;   ///< radians a second
    float flickerSpeedEnd = 35;     ///< radians a second
    float Duration = 2;             ///< seconds
    bool DestroyOnFinish = false;
    std::vector<Ref<GameObject>> GFX;

    void onBegin() override;
    void reflect(Reflector& r) override;

private:
    Sequence flicker();
};

}  // namespace bb
