#pragma once
// The live world: every scene object of the loaded scene plus the persistent ones.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "scene/GameObject.h"

namespace bb {

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// Name and build index of the loaded scene ("" and -1 before any load).
    std::string name;
    int buildIndex = -1;

    /// A new, active, empty object (a root unless a parent is given); hooks run at once.
    GameObject* createObject(std::string name, GameObject* parent = nullptr);

    /// Builds an object that is not yet live (no hooks) — for loaders. Give it to attach().
    GameObject* buildObject(std::string name, GameObject* parent = nullptr);
    /// Makes built objects live: creation and activation hooks run for what is active.
    void attach(GameObject* root);
    /// Frees an object built but never attached (a failed load), without hooks.
    void discard(GameObject* root);

    /// Destroys at the end of the frame (or after `delay` scaled seconds).
    void destroy(GameObject* object, float delay = 0);
    void destroy(Component* component);
    /// Keeps a root object across scene loads.
    void dontDestroyOnLoad(GameObject* object);

    std::vector<GameObject*> roots() const;
    /// An object by path "Root/Child/…" (first segment a root name), or by a bare name
    /// anywhere in the scene when the path has no '/'. Active objects only unless asked.
    GameObject* find(std::string_view path, bool includeInactive = false) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;

    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        for (auto& o : objects_) {
            if (!o->attached_ || o->destroyed_) continue;
            if (!includeInactive && !o->activeInHierarchy()) continue;
            if (T* t = o->getComponent<T>()) {
                if (!includeInactive) {
                    auto* c = dynamic_cast<Component*>(t);
                    if (c && !c->enabled()) continue;
                }
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& o : objects_) {
            if (!o->attached_ || o->destroyed_) continue;
            if (!includeInactive && !o->activeInHierarchy()) continue;
            for (T* t : o->getComponents<T>()) out.push_back(t);
        }
        return out;
    }

    /// Every live object in creation order.
    std::vector<GameObject*> objects() const;
    /// Every live component in creation order (for the engine's and subsystems' passes).
    const std::vector<Component*>& components() const { return components_; }

    /// Destroys every object that is not persistent, at once, with hooks (scene switch).
    void clearForLoad();
    /// Destroys everything at once, persistent objects too.
    void clearAll();
    /// Runs the deferred destroys that are due. Called by the engine at the end of a frame.
    void processDestroys(double scaledTime);

private:
    friend class GameObject;
    friend class Component;
    void registerComponent(Component* c);
    void destroyNow(std::vector<GameObject*> roots);
    void collectSubtree(GameObject* o, std::vector<GameObject*>& out);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;
    struct PendingDestroy {
        Ref<GameObject> object;
        Ref<Component> component;
        double due;
    };
    std::vector<PendingDestroy> pending_;
    std::uint64_t nextId_ = 1;
};

}  // namespace bb
