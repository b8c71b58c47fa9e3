#pragma once
// A boss's second wind: once its health falls to a fraction of the maximum it roars and
// fights harder for the rest of the fight — walks faster, attacks at a shorter interval, and
// charges, dashes and throws more often. It changes the numbers of the other parts of the
// same unit once, at that moment.
#include <string>

#include "scene/Component.h"

namespace bb {

class EnemyRage : public Component {
public:
    float healthFraction = 0.5f;  ///< rage starts at or below this share of the maximum health
    float speedFactor = 1.3f;     ///< walking speed is multiplied by this
    float tempoFactor = 0.6f;     ///< attack interval and the cooldowns of charge, dash and throw are multiplied by this
    std::string rageSFX;          ///< the roar when the rage starts
    std::string rageTrigger;      ///< animation of the roar (one that does not end the unit's action)

    bool enraged = false;

    void onFrame() override;
    /// Applies the rage once; nothing happens after the first call.
    void Enrage();

    void reflect(Reflector& r) override;
};

}  // namespace bb
