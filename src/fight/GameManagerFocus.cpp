// The fight manager's answer to the window losing the focus.
#include "fight/GameManager.h"

#include "input/UiInput.h"
#include "scene/Time.h"

namespace bb {

void GameManager::onActivate() {
    focusSub_ = ui::UiInput::focusChanged.subscribe([this](bool focused) {
        if (!focused) pauseOnFocusLoss();
    });
}

void GameManager::onDeactivate() {
    ui::UiInput::focusChanged.unsubscribe(focusSub_);
    focusSub_ = 0;
}

void GameManager::pauseOnFocusLoss() {
    // Only a fight in play: not behind the objective, a level-end panel or the revive offer
    // (each has stopped time or owns the screen already).
    if (Time::timeScale() <= 0 || !instantiatedPlayer || !Pausepanel || Pausepanel->activeSelf()) return;
    for (const Ref<GameObject>& panel : panels) {
        if (!panel) continue;
        // the in-play HUD (it holds the pause button) is up during play
        const bool inPlayHud = pausebtn && pausebtn->transform().isChildOf(panel->transform());
        if (!inPlayHud && panel->activeInHierarchy()) return;
    }
    if (Revivepanel && Revivepanel->activeInHierarchy()) return;
    show(Pausepanel, true);
    Time::setTimeScale(0);
    useFallingItems = false;
}

}  // namespace bb
