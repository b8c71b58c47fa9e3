#pragma once
// One enemy wave of a level: its units and the area that holds the camera while it is fought
// and, once it is cleared, lets the player walk on into the next wave. A plain record edited
// as an element of EnemyWaveSystem's list.
#include <string>
#include <vector>

#include "scene/GameObject.h"
#include "scene/Ref.h"

namespace bb {

class BoxCollider;

struct EnemyWave {
    std::string WaveName = "Wave";         ///< label only
    Ref<BoxCollider> AreaCollider;          ///< optional: camera bound, then the next wave's trigger
    std::vector<Ref<GameObject>> EnemyList; ///< the wave's units; a destroyed unit is removed

    /// No unit of the wave is left. Entries whose object is gone without being counted (a kill
    /// volume) do not hold the wave open.
    bool waveComplete() const;
    /// Removes the first occurrence of g; whether it was there.
    bool RemoveEnemyFromWave(GameObject* g);
    /// Drops every missing entry.
    void dropMissing();

    void reflect(Reflector& r);
};

}  // namespace bb
