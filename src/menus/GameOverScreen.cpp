/*
 * Adds a colour pulse to the scene-loading base by mapping the game clock to a position in the
 * gradient each frame.
 */
#include "menus/GameOverScreen.h"

#include "log/Log.h"
#include "scene/GameObject.h"
#include "scene/Time.h"
#include "ui/Text.h"

namespace bb {

void GameOverScreen::onActivate() {
    if (!subtext) log::info("no subtext assigned");
    restartInProgress = false;
}

void GameOverScreen::onFrame() {
    if (!text || !text->gameObject().activeInHierarchy()) return;
    // pingPong folds the growing clock into 0..1: at speed 3.5, 0.2 s gives 0.7, while 0.4 s gives
    // 1.4, folded back to 0.6.
    text->color = ColorTransition.evaluate(pingPong(static_cast<float>(Time::time()) * speed, 1.0f));
}

void GameOverScreen::describe(TypeBuilder<GameOverScreen>& t) { t.op("LoadScene", &GameOverScreen::LoadScene); }

void GameOverScreen::reflect(Reflector& r) {
    // Keeps the base's own fields reflected along with the ones added here.
    UISceneLoader::reflect(r);
    r.field("text", text);
    r.field("subtext", subtext);
    r.field("TextRestart", TextRestart);
    r.field("TextNextLevel", TextNextLevel);
    r.field("ColorTransition", ColorTransition);
    r.field("speed", speed);
    r.field("restartInProgress", restartInProgress);
}

BB_COMPONENT(GameOverScreen, "GameOverScrn");

}  // namespace bb
