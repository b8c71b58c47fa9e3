#pragma once
// The player's spawn marker in scenes that place the fighter themselves (the fight scene
// places it through the fight manager instead).
#include "scene/Component.h"

namespace bb {

class PlayerSpawnPoint : public Component {
public:
    Prefab defaultPlayerPrefab;

    /// Spawns the player's template at the marker.
    void onCreate() override;
    void loadPlayer(const Prefab& playerPrefab);

    void reflect(Reflector& r) override;
    static void describe(TypeBuilder<PlayerSpawnPoint>& b);
};

}  // namespace bb
