#include "menus/UISceneLoader.h"

#include "data/SceneManager.h"
#include "log/Log.h"
#include "base/UIFader.h"
#include "scene/GameObject.h"
#include "scene/Scene.h"

namespace bb {

void UISceneLoader::describe(TypeBuilder<UISceneLoader>& t) { t.op("LoadScene", &UISceneLoader::LoadScene); }

void UISceneLoader::LoadScene(const std::string& sceneName) {
    if (loadSceneInProgress) return;
    startSequence("LoadScene", loadSceneSequence(sceneName));
}

Sequence UISceneLoader::loadSceneSequence(std::string sceneName) {
    loadSceneInProgress = true;
    if (UIFader* fader = gameObject().scene().findObjectOfType<UIFader>()) fader->Fade(FADE::FadeOut, 0.4f, 0.4f);
    co_await seconds(1);
    // A scene that fails to load leaves this one as it was, so the player can choose again.
    if (!SceneManager::loadScene(sceneName)) log::error("Scene '", sceneName, "' could not be loaded; staying here");
    loadSceneInProgress = false;
}

void UISceneLoader::reflect(Reflector& r) { r.field("loadSceneInProgress", loadSceneInProgress); }

BB_COMPONENT(UISceneLoader, "UISceneLoader");

}  // namespace bb
