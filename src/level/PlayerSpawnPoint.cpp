/*
 * Spawns the fighter when the marker is created: the prefab in the global settings wins over the
 * marker's own default, and with neither set an error is logged and nothing spawns. The same spawn
 * is exposed as an op that takes the prefab as text.
 */
#include "level/PlayerSpawnPoint.h"

#include "scene/GameObject.h"
#include "log/Log.h"
#include "data/SceneLoader.h"
#include "base/GlobalGameSettings.h"

namespace bb {

void PlayerSpawnPoint::onCreate() {
    // The generic fighter selector's choice comes first; the marker's default otherwise.
    if (GlobalGameSettings::Player1Prefab) {
        loadPlayer(GlobalGameSettings::Player1Prefab);
        return;
    }
    if (!defaultPlayerPrefab) {
        log::error("Please assign a default player prefab to the PlayerSpawnPoint on ", gameObject().name);
        return;
    }
    loadPlayer(defaultPlayerPrefab);
}

void PlayerSpawnPoint::loadPlayer(const Prefab& playerPrefab) {
    // The fighter takes the marker's position but not its rotation: quat(1, 0, 0, 0) is the
    // identity.
    if (playerPrefab) instantiate(playerPrefab, transform().position(), glm::quat(1, 0, 0, 0));
}

void PlayerSpawnPoint::reflect(Reflector& r) { r.field("defaultPlayerPrefab", defaultPlayerPrefab); }

void PlayerSpawnPoint::describe(TypeBuilder<PlayerSpawnPoint>& b) {
    b.op("loadPlayer", [](PlayerSpawnPoint& c, const Arg& a) { c.loadPlayer(Prefab{a.text}); });
}

BB_COMPONENT(PlayerSpawnPoint, "PlayerSpawnPoint");

}  // namespace bb
