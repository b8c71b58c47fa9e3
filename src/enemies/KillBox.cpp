#include "enemies/KillBox.h"

#include "physics/Collider.h"
#include "scene/GameObject.h"
#include "physics/Rigidbody.h"
#include "data/SceneLoader.h"
#include "data/SceneManager.h"

namespace bb {

void KillBox::onTriggerBegin(Collider& other) {
    // The thing that fell is the body's object when the collider belongs to one.
    GameObject& fallen = other.attachedRigidbody() ? other.attachedRigidbody()->gameObject() : other.gameObject();
    if (fallen.destroyed()) return;
    if ((RestartOnPlayerKill && fallen.compareTag("Player")) || (RestartOnEnemyKill && fallen.compareTag("Enemy")))
        if (!isSequenceRunning("RestartLevel")) startSequence("RestartLevel", RestartLevel());
    destroy(&fallen);
}

Sequence KillBox::RestartLevel() {
    // note: the fight scene's UIManager has a screen fader (UI_fader) now, but no scene places a
    // KillBox and the restart does not use it: it reloads at once, with no 0.7 s fade first.
    SceneManager::loadScene(SceneManager::activeSceneName());
    co_return;
}

void KillBox::reflect(Reflector& r) {
    r.field("RestartOnPlayerKill", RestartOnPlayerKill);
    r.field("RestartOnEnemyKill", RestartOnEnemyKill);
}

BB_COMPONENT(KillBox);

}  // namespace bb
