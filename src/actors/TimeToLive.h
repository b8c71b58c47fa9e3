#pragma once
// Removes its object LifeTime seconds (scaled) after it starts: effects and thrown things.
#include "scene/Component.h"

namespace bb {

class TimeToLive : public Component {
public:
    float LifeTime = 1.0f;  ///< seconds

    void onBegin() override;
    void DestroyGO();

    void reflect(Reflector& r) override;
    static void describe(TypeBuilder<TimeToLive>& b);
};

}  // namespace bb
