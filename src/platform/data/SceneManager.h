#pragma once
// Scenes by name and build index (content/scenes.json lists them in build order; each is
// content/scenes/<Name>.json). Loads take effect at the end of the frame that asks for them;
// persistent objects survive. A scene file that fails to load leaves the current scene as it
// was and logs what is wrong.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "scene/Sequence.h"

namespace bb {

class SceneManager {
public:
    /// Reads the registry (again). False and a logged error when it is broken.
    static bool loadRegistry();
    static const std::vector<std::string>& sceneNames();
    static int buildIndexOf(std::string_view name);

    /// Replaces the scene at the end of this frame. False when no such scene exists.
    static bool loadScene(std::string_view name);
    static bool loadScene(int buildIndex);
    /// Loads over several frames; progress runs to 0.9 while building and to 1 when live.
    /// With allowSceneActivation false it holds at 0.9. Null when no such scene exists.
    static std::shared_ptr<AsyncOperation> loadSceneAsync(std::string_view name);
    static std::shared_ptr<AsyncOperation> loadSceneAsync(int buildIndex);
    /// Loads now (program start and tests; never from inside a hook).
    static bool loadSceneNow(std::string_view name);
    /// Loads a scene file by path now (the --scene option with a file).
    static bool loadSceneFileNow(const std::string& path);

    static std::string activeSceneName();
    static int activeBuildIndex();
};

}  // namespace bb
