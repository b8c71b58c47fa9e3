/*
 * Times one falling-box hazard from activation to switch-off. Activation shows the warning and
 * starts a sequence that spawns the box after 2 s. The late-frame check waits for the shared
 * boxHit flag, then starts a second sequence that releases boxFalling and deactivates the object.
 */
#include "actors/FallingObject.h"

#include "data/SceneLoader.h"
#include "actors/FallingObject.h"
#include "actors/DestructionAndFallingController.h"

namespace bb {

void FallingObject::onActivate() {
    if (particles) particles->setActive(true);
    if (warningimg) warningimg->setActive(true);
    startSequence("boxactive", boxactive());
}

Sequence FallingObject::boxactive() {
    co_await seconds(2);
    if (!Box) co_return;
    // Without a spawn point the box appears at the hazard's own position.
    Transform* parent = boxSpawnPoint ? &boxSpawnPoint->transform() : &transform();
    GameObject* box = instantiate(Box, parent->position(), parent->rotation());
    if (box) box->transform().setParent(parent, true);
}

void FallingObject::onLateFrame() {
    // Once a box has landed in this run, every later hazard ends 5 s after it appears.
    if (DestructionAndFallingController::boxHit && !isSequenceRunning("turnoffobject"))
        startSequence("turnoffobject", turnOffObject());
}

Sequence FallingObject::turnOffObject() {
    co_await seconds(5);
    // The flag is static, so clearing it here frees it for all hazards.
    FallingObject::boxFalling = false;
    gameObject().setActive(false);
}

void FallingObject::reflect(Reflector& r) {
    r.field("Box", Box);
    r.field("particles", particles);
    r.field("warningimg", warningimg);
    r.field("spawnpointforbox", boxSpawnPoint);
}

BB_COMPONENT(FallingObject, "Fallingobject");

}  // namespace bb
