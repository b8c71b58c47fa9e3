#pragma once
// A trigger volume that removes whatever falls into it, and restarts the level when the
// player (or, if asked, an enemy) is what fell.
#include "scene/Component.h"
#include "scene/Sequence.h"

namespace bb {

class KillBox : public Component {
public:
    bool RestartOnPlayerKill = false;
    bool RestartOnEnemyKill = false;

    void onTriggerBegin(Collider& other) override;
    /// Fades the screen when the scene has a UI fader, then reloads the active scene.
    Sequence RestartLevel();

    void reflect(Reflector& r) override;
};

}  // namespace bb
