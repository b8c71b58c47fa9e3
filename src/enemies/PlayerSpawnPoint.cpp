#include "enemies/PlayerSpawnPoint.h"

#include "scene/GameObject.h"
#include "log/Log.h"
#include "data/SceneLoader.h"

namespace bb {

void PlayerSpawnPoint::onCreate() {
    // note: the generic fighter selector's choice (GlobalGameSettings.Player1Prefab) comes
    // first once that selector exists; until then the marker's own default is used.
    if (!defaultPlayerPrefab) {
        log::error("Please assign a default player prefab to the PlayerSpawnPoint on ", gameObject().name);
        return;
    }
    loadPlayer(defaultPlayerPrefab);
}

void PlayerSpawnPoint::loadPlayer(const Prefab& playerPrefab) {
    // The identity rotation ignores any turn of the marker, and an empty prefab is skipped without
    // a log.
    if (playerPrefab) instantiate(playerPrefab, transform().position(), glm::quat(1, 0, 0, 0));
}

void PlayerSpawnPoint::reflect(Reflector& r) { r.field("defaultPlayerPrefab", defaultPlayerPrefab); }

void PlayerSpawnPoint::describe(TypeBuilder<PlayerSpawnPoint>& b) {
    // Wraps the text argument in a Prefab and spawns it directly, bypassing the selection made in
    // onCreate.
    b.op("loadPlayer", [](PlayerSpawnPoint& c, const Arg& a) { c.loadPlayer(Prefab{a.text}); });
}

BB_COMPONENT(PlayerSpawnPoint);

}  // namespace bb
