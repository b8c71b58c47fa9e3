#pragma once
// An item that a unit leaves behind when its health runs out ("Death"): a copy above the
// unit, given an upward speed at the next physics step.
#include <glm/glm.hpp>

#include "scene/Component.h"
#include "scene/Sequence.h"

namespace bb {

class SpawnItemOnDestroy : public Component {
public:
    Prefab itemToSpawn;
    glm::vec3 SpawnOffset{0, 1.5f, 0};  ///< metres from the unit's position
    float spawnUpForce = 5;             ///< m/s upwards

    /// The message "Death" from the unit's health system.
    void Death();

    void reflect(Reflector& r) override;
    static void describe(TypeBuilder<SpawnItemOnDestroy>& b);

private:
    Sequence spawnItem();
};

}  // namespace bb
