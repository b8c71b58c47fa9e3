#pragma once
// A screen that loads a scene by name: the fader is asked to fade, and a second later the
// scene replaces this one. A second request while one runs is ignored.
#include <string>

#include "scene/Component.h"
#include "scene/Sequence.h"

namespace bb {

class UISceneLoader : public Component {
public:
    bool loadSceneInProgress = false;

    void LoadScene(const std::string& sceneName);

    void reflect(Reflector& r) override;
    static void describe(TypeBuilder<UISceneLoader>& t);

private:
    Sequence loadSceneSequence(std::string sceneName);
};

}  // namespace bb
