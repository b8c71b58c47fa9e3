/*
 * Carries one pooled hazard from activation to switch-off. onActivate shows the mark and starts
 * the delayed box, while onLateFrame watches for a landed box and starts the shutdown, which
 * releases GameMangaer::isboxfalling and deactivates the object.
 */
#include "props/Fallingobject.h"

#include "data/SceneLoader.h"
#include "fight/GameMangaer.h"
#include "props/DestructionandFallingController.h"

namespace bb {

void Fallingobject::onActivate() {
    if (particles) particles->setActive(true);
    if (warningimg) warningimg->setActive(true);
    startSequence("boxactive", boxactive());
}

Sequence Fallingobject::boxactive() {
    co_await seconds(2);
    if (!Box) co_return;
    Transform* parent = spawnpointforbox ? &spawnpointforbox->transform() : &transform();
    GameObject* box = instantiate(Box, parent->position(), parent->rotation());
    if (box) box->transform().setParent(parent, true);
}

// The landed flag is static and stays true over many frames, so the running check is what keeps
// each further frame from starting the wait again.
void Fallingobject::onLateFrame() {
    // Once a box has landed in this run, every later hazard ends 5 s after it appears.
    if (DestructionandFallingController::isboxhitted && !isSequenceRunning("turnoffobject"))
        startSequence("turnoffobject", turnoffobject());
}

Sequence Fallingobject::turnoffobject() {
    co_await seconds(5);
    // Released first, so the release does not depend on this sequence outliving the deactivation.
    GameMangaer::isboxfalling = false;
    gameObject().setActive(false);
}

void Fallingobject::reflect(Reflector& r) {
    r.field("Box", Box);
    r.field("particles", particles);
    r.field("warningimg", warningimg);
    r.field("spawnpointforbox", spawnpointforbox);
}

BB_COMPONENT(Fallingobject);

}  // namespace bb
