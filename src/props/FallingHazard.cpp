/*
 * Arms the hazard cycle from the frame hook and takes its mark from the pool in a delayed
 * sequence. The static GameMangaer::isboxfalling is the lock between the two: it is set before the
 * wait and released here only when the pool gives no mark.
 */
#include "props/FallingHazard.h"

#include "enemies/R_ObjectPooler.h"
#include "fight/FightTunables.h"
#include "fight/GameMangaer.h"

namespace bb {

void FallingHazard::onLateFrame() {
    const GameMangaer* manager = gameObject().getComponent<GameMangaer>();
    if (!manager || !manager->usefallitem || GameMangaer::isboxfalling || manager->isgamecompleted ||
        manager->isgamefailed)
        return;
    // Set before the sequence starts, because Fallobject waits first and the next frames would
    // pass the guard above again.
    GameMangaer::isboxfalling = true;
    startSequence("Fallobject", Fallobject());
}

Sequence FallingHazard::Fallobject() {
    co_await seconds(FightTunables::current().hazard.armDelay);
    // Looked up again after the wait: the manager may be gone or the fight won by now.
    const GameMangaer* manager = gameObject().getComponent<GameMangaer>();
    if (!manager || manager->isgamecompleted) co_return;
    GameObject* warning = nullptr;
    if (R_ObjectPooler::instance && manager->instantiatedPlayer)
        warning = R_ObjectPooler::instance->SpawnFromPoolonlyforpos(
            "Warning", manager->instantiatedPlayer->transform().position());
    // With no falling box to end the cycle, the next frame arms the next one.
    if (!warning) GameMangaer::isboxfalling = false;
}

BB_COMPONENT(FallingHazard);

}  // namespace bb
