/*
 * Switches scenes by name or by position in the list read from scenes.json, either at once,
 * through a request handed to the engine, or step by step with a progress object. Apart from
 * loading a file by path, the entry points check the list first, which is read on first use. The
 * routes all meet in swapIn, which builds the new objects before it clears the old scene, so a
 * file with faults leaves the running scene as it was.
 */
#include "data/SceneManager.h"

#include <filesystem>

#include "scene/Engine.h"
#include "log/Log.h"
#include "data/ContentErrors.h"
#include "data/JsonReflect.h"
#include "data/Resources.h"
#include "data/SceneLoader.h"

namespace bb {

namespace {
std::vector<std::string>& registry() {
    static std::vector<std::string> names;
    return names;
}
bool& registryRead() {
    static bool read = false;
    return read;
}
// The flag, not an empty list, decides whether to read, so a failed or empty list is not read
// again on each lookup.
void ensureRegistry() {
    if (!registryRead()) SceneManager::loadRegistry();
}

std::string scenePath(std::string_view name) {
    return Resources::root() + "/scenes/" + std::string(name) + ".json";
}

// Builds the new scene's objects, then swaps: the old objects go, the new go live.
bool swapIn(const std::string& name, const nlohmann::json& file, const std::string& where) {
    Engine& engine = Engine::get();
    Scene& scene = engine.scene();
    std::vector<std::string> errors;
    auto roots = SceneLoader::build(scene, file, where, errors);
    if (!roots) {
        ContentErrors::report(errors);
        log::error("scene ", name, " was not loaded");
        return false;
    }
    // Nothing can be refused from here on. Name and index are set before the roots are attached,
    // so code run by attach already finds the new scene's identity.
    scene.clearForLoad();
    scene.name = name;
    scene.buildIndex = SceneManager::buildIndexOf(name);
    for (GameObject* r : *roots) scene.attach(r);
    return true;
}

bool loadByPath(const std::string& name, const std::string& path) {
    std::string error;
    auto file = readJsonFile(path, &error);
    if (!file) {
        log::error(error);
        return false;
    }
    return swapIn(name, *file, path);
}

// Drives an asynchronous load over frames: parse, then build, then wait for activation.
class AsyncLoader final : public Subsystem {
public:
    AsyncLoader(std::string name, std::shared_ptr<AsyncOperation> op)
        : name_(std::move(name)), op_(std::move(op)) {}
    void draw() override {
        switch (stage_) {
            // One stage per draw call: the first parses (progress 0.5), the second only moves
            // progress to 0.9, and the third is the earliest that can request the swap. The
            // objects are built inside swapIn, after activation is allowed.
            case 0: {
                std::string error;
                file_ = readJsonFile(scenePath(name_), &error);
                if (!file_) {
                    ContentErrors::report(error);
                    finish();
                    return;
                }
                op_->progress = 0.5f;
                stage_ = 1;
                break;
            }
            case 1:
                op_->progress = 0.9f;
                stage_ = 2;
                break;
            case 2:
                if (!op_->allowSceneActivation) break;
                // Set before the request, so later draws cannot queue a second swap and no member
                // is touched after finish() has removed this loader.
                stage_ = 3;
                Engine::get().requestSceneLoad([this] {
                    swapIn(name_, *file_, scenePath(name_));
                    op_->progress = 1.0f;
                    finish();
                });
                break;
            default: break;
        }
    }

    // Also reached when parsing or building failed, so isDone means the load has ended, not that
    // the scene changed.
    void finish() {
        op_->isDone = true;
        Engine::get().removeSubsystem(this);  // the engine owns the loader: nothing after this
    }
    std::string name_;
    std::shared_ptr<AsyncOperation> op_;
    std::optional<nlohmann::json> file_;
    int stage_ = 0;
};

}  // namespace

namespace {
// The operation is shared by caller and loader, so it outlives whichever lets go first.
std::shared_ptr<AsyncOperation> startAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    Engine::get().adoptSubsystem(std::make_unique<AsyncLoader>(name, op));
    return op;
}
}  // namespace

bool SceneManager::loadRegistry() {
    registryRead() = true;
    registry().clear();
    std::string error;
    auto file = readJsonFile(Resources::root() + "/scenes.json", &error);
    if (!file) {
        log::error(error);
        return false;
    }
    JsonReader r(*file, Resources::root() + "/scenes.json");
    if (r.version(1)) {
        r.require("scenes", registry());
        r.checkUnknownKeys({"description"});
    }
    if (r.ok()) return true;
    for (const std::string& e : r.errors()) log::error(e);
    // Drops names read before a fault was found: the list is either whole or empty.
    registry().clear();
    return false;
}

const std::vector<std::string>& SceneManager::sceneNames() {
    ensureRegistry();
    return registry();
}

// The first match wins if a name is listed twice; -1 means not listed.
int SceneManager::buildIndexOf(std::string_view name) {
    const auto& names = sceneNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

namespace {
const std::string* nameOf(int buildIndex) {
    const auto& names = SceneManager::sceneNames();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(names.size())) return nullptr;
    return &names[buildIndex];
}
}  // namespace

bool SceneManager::loadScene(std::string_view name) {
    if (buildIndexOf(name) < 0) {
        log::error("Scene '", name, "' couldn't be loaded because it is not in the scene list");
        return false;
    }
    // The request may run after the caller's view has gone, so it keeps its own copy. True means
    // requested, not loaded.
    std::string n(name);
    Engine::get().requestSceneLoad([n] { loadByPath(n, scenePath(n)); });
    return true;
}

bool SceneManager::loadScene(int buildIndex) {
    const std::string* name = nameOf(buildIndex);
    if (!name) {
        log::error("Scene with build index ", buildIndex, " couldn't be loaded");
        return false;
    }
    return loadScene(*name);
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(std::string_view name) {
    if (buildIndexOf(name) < 0) {
        log::error("Scene '", name, "' couldn't be loaded because it is not in the scene list");
        return nullptr;
    }
    return startAsync(std::string(name));
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(int buildIndex) {
    const std::string* name = nameOf(buildIndex);
    if (!name) {
        log::error("Scene with build index ", buildIndex, " couldn't be loaded");
        return nullptr;
    }
    return loadSceneAsync(*name);
}

bool SceneManager::loadSceneNow(std::string_view name) {
    if (buildIndexOf(name) < 0) {
        log::error("Scene '", name, "' couldn't be loaded because it is not in the scene list");
        return false;
    }
    return loadByPath(std::string(name), scenePath(name));
}

// The list is not consulted: "levels/Test.json" loads as "Test", with build index -1 unless that
// name is listed.
bool SceneManager::loadSceneFileNow(const std::string& path) {
    return loadByPath(std::filesystem::path(path).stem().string(), path);
}

std::string SceneManager::activeSceneName() { return Engine::get().scene().name; }
int SceneManager::activeBuildIndex() { return Engine::get().scene().buildIndex; }

}  // namespace bb
