#include "level/KillBox.h"

#include "physics/Collider.h"
#include "scene/GameObject.h"
#include "physics/Rigidbody.h"
#include "data/SceneLoader.h"
#include "data/SceneManager.h"
#include "base/UIFader.h"
#include "base/UIManager.h"
#include "scene/Scene.h"

namespace bb {

namespace {
/// Seconds of the fade to black before the street reloads.
constexpr float kFadeTime = 0.7f;
}  // namespace

void KillBox::onTriggerBegin(Collider& other) {
    // The thing that fell is the body's object when the collider belongs to one.
    GameObject& fallen = other.attachedRigidbody() ? other.attachedRigidbody()->gameObject() : other.gameObject();
    if (fallen.destroyed()) return;
    if ((RestartOnPlayerKill && fallen.compareTag("Player")) || (RestartOnEnemyKill && fallen.compareTag("Enemy")))
        if (!isSequenceRunning("RestartLevel")) startSequence("RestartLevel", RestartLevel());
    destroy(&fallen);
}

Sequence KillBox::RestartLevel() {
    // The screen fades to black first when the scene has a fader (the fight scene's UIManager).
    auto* ui = gameObject().scene().findObjectOfType<UIManager>();
    if (ui && ui->UI_fader) {
        ui->UI_fader->startSequence("Fade", ui->UI_fader->FadeCoroutine(0, 1, kFadeTime, 0, false));
        co_await seconds(kFadeTime);
    }
    SceneManager::loadScene(SceneManager::activeSceneName());
}

void KillBox::reflect(Reflector& r) {
    r.field("RestartOnPlayerKill", RestartOnPlayerKill);
    r.field("RestartOnEnemyKill", RestartOnEnemyKill);
}

BB_COMPONENT(KillBox, "KillBox");

}  // namespace bb
