#pragma once
// Shakes the main camera inside its rig after hits, knock-downs and crashes, by moving its
// local position along three curves.
#include "base/AnimationCurve.h"
#include "scene/Component.h"
#include "scene/Sequence.h"

namespace bb {

class CamShake : public Component {
public:
    AnimationCurve camShakeY;
    AnimationCurve camShakeX;
    AnimationCurve camShakeZ;
    float multiplier = 1;
    bool randomize = false;  ///< flip each axis at random per shake
    float time = 0.5f;       ///< note: a shake lasts time² seconds and reads the curves 0..time

    /// The shake on the main camera, or null when it has none.
    static CamShake* onMainCamera();

    /// Starts a shake; shakes already running go on side by side.
    void Shake(float intensity);
    Sequence DoShake(float scale);

    void reflect(Reflector& r) override;
    static void describe(TypeBuilder<CamShake>& b);
};

}  // namespace bb
