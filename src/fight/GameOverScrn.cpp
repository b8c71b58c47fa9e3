/*
 * Recomputes the title's colour each frame from the clock alone, so no phase is stored and a title
 * shown again resumes wherever the time puts it.
 */
#include "fight/GameOverScrn.h"

#include "log/Log.h"
#include "scene/GameObject.h"
#include "scene/Time.h"
#include "ui/Text.h"

namespace bb {

void GameOverScrn::onActivate() {
    if (!subtext) log::info("no subtext assigned");
    restartInProgress = false;
}

void GameOverScrn::onFrame() {
    if (!text || !text->gameObject().activeInHierarchy()) return;
    // At speed 3.5 and time 0.4 the product is 1.4, which pingPong folds back to 0.6 of the
    // gradient.
    text->color = ColorTransition.evaluate(pingPong(static_cast<float>(Time::time()) * speed, 1.0f));
}

void GameOverScrn::describe(TypeBuilder<GameOverScrn>& t) { t.op("LoadScene", &GameOverScrn::LoadScene); }

void GameOverScrn::reflect(Reflector& r) {
    UISceneLoader::reflect(r);
    r.field("text", text);
    r.field("subtext", subtext);
    r.field("TextRestart", TextRestart);
    r.field("TextNextLevel", TextNextLevel);
    r.field("ColorTransition", ColorTransition);
    r.field("speed", speed);
    r.field("restartInProgress", restartInProgress);
}

BB_COMPONENT(GameOverScrn);

}  // namespace bb
