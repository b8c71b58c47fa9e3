#pragma once
// Slows the whole game down for a moment of real time after special hits and after the last
// hit of a level, then restores the settings' time scale.
#include "scene/Component.h"
#include "scene/Sequence.h"

namespace bb {

class CamSlowMotionDelay : public Component {
public:
    float slowMotionTimeScale = 0.2f;

    /// The slow motion on the main camera, or null when it has none.
    static CamSlowMotionDelay* onMainCamera();

    /// Slow motion for `duration` real seconds; replaces one already running.
    void StartSlowMotionDelay(float duration);

    void onDeactivate() override;
    void reflect(Reflector& r) override;
    static void describe(TypeBuilder<CamSlowMotionDelay>& b);

private:
    Sequence SlowMotion(float duration);
    void restoreTimeScale();
    bool slowing_ = false;  ///< this component has slowed the game and not yet restored it
};

}  // namespace bb
