#pragma once
// The live world: every scene object of the loaded scene plus the persistent ones.
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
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
    /// Every object of that name in creation order, whatever its state — live, inactive,
    /// marked for destruction or built and not yet attached — for lookups by name that
    /// filter the candidates themselves. Kept current on build, rename and destroy.
    const std::vector<GameObject*>& objectsNamed(std::string_view name) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;

    /// The first component of type T in scene order (objects in creation order, then their
    /// components in order) on an active object, skipping an object whose first T is
    /// disabled; inactive objects and disabled components too when asked.
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        const GameObject* skip = nullptr;
        forEachOfType<T>(includeInactive, [&](Component* c) {
            if (c->gameObject_ == skip) return true;
            if (!includeInactive && !c->enabled()) {
                skip = c->gameObject_;
                return true;
            }
            found = componentAs<T>(c);
            return false;
        });
        return found;
    }
    /// Every component of type T in scene order, on active objects unless asked.
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        forEachOfType<T>(includeInactive, [&](Component* c) {
            out.push_back(componentAs<T>(c));
            return true;
        });
        return out;
    }

    /// Whether a comes before b in scene order (objects by creation, then their components by
    /// attachment): the order of the lookups by type.
    static bool sceneOrder(const Component* a, const Component* b);

    /// Every live object in creation order.
    std::vector<GameObject*> objects() const;
    /// Every live component in creation order (for the engine's and subsystems' passes).
    const std::vector<Component*>& components() const { return components_; }
    /// The live components whose type defines onFrame, onLateFrame or onPhysicsTick (one of
    /// Component::HookBits), in the same order.
    const std::vector<Component*>& componentsWithHook(unsigned hook) const {
        return hookLists_[hook == Component::kFrameHook ? 0 : hook == Component::kLateFrameHook ? 1 : 2];
    }

    /// Destroys every object that is not persistent, at once, with hooks (scene switch).
    void clearForLoad();
    /// Destroys everything at once, persistent objects too.
    void clearAll();
    /// Runs the deferred destroys that are due. Called by the engine at the end of a frame.
    void processDestroys(double scaledTime);

private:
    friend class GameObject;
    friend class Component;
    friend class ObjectName;

    // The registry of live components by type: one list per dynamic type, each in scene
    // order, and for each type asked about, the lists whose type is one of it.
    struct TypeBucket {
        std::vector<Component*> members;
    };
    struct TypeQuery {
        bool (*matches)(Component*) = nullptr;
        std::vector<const TypeBucket*> matching;
        std::vector<std::size_t> undecided;  ///< buckets not yet asked (empty when last seen)
        std::size_t seen = 0;
    };
    const std::vector<const TypeBucket*>& bucketsOf(const std::type_info& type, bool (*matches)(Component*)) const;

    template <class T, class Visit>
    void forEachOfType(bool includeInactive, Visit visit) const {
        const auto& buckets = bucketsOf(typeid(T), +[](Component* c) { return componentAs<T>(c) != nullptr; });
        auto live = [includeInactive](const Component* c) {
            const GameObject* o = c->gameObject_;
            return !c->destroyed_ && !o->destroyed_ && (includeInactive || o->activeInHierarchy_);
        };
        if (buckets.size() == 1) {
            for (Component* c : buckets[0]->members)
                if (live(c) && !visit(c)) return;
            return;
        }
        std::vector<Component*> all;
        for (const TypeBucket* b : buckets) all.insert(all.end(), b->members.begin(), b->members.end());
        std::sort(all.begin(), all.end(), sceneOrder);
        for (Component* c : all)
            if (live(c) && !visit(c)) return;
    }

    void registerComponent(Component* c);
    void unregisterComponent(Component* c, bool fromHookLists = true);
    void destroyNow(std::vector<GameObject*> roots);
    /// Removes the entries of `gone` from `list`, both sorted by `key`.
    template <class List, class Gone, class Key>
    static void dropSorted(List& list, const Gone& gone, Key key);
    void collectSubtree(GameObject* o, std::vector<GameObject*>& out);

    std::vector<std::unique_ptr<GameObject>> objects_;
    // Objects by name, each list in creation order (the order of objects_).
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::vector<GameObject*>, NameHash, std::equal_to<>> byName_;
    void addName(GameObject* o);
    void removeName(GameObject* o, std::string_view name);
    void renamed(GameObject& o, const std::string& old);
    // Objects by tag ("Untagged" ones aside), in scene order; rebuilt when a tag has changed.
    const std::vector<GameObject*>* tagged(std::string_view tag) const;
    void forgetTags(const GameObject& o);
    mutable std::map<std::string, std::vector<GameObject*>, std::less<>> byTag_;
    mutable std::uint64_t byTagChanges_ = ~std::uint64_t(0);
    std::vector<Component*> components_;
    std::vector<Component*> hookLists_[3];
    std::unordered_map<const std::type_info*, std::size_t> bucketIndex_;
    std::vector<std::unique_ptr<TypeBucket>> buckets_;
    mutable std::unordered_map<const std::type_info*, TypeQuery> queries_;
    struct PendingDestroy {
        Ref<GameObject> object;
        Ref<Component> component;
        double due;
    };
    std::vector<PendingDestroy> pending_;
    std::uint64_t nextId_ = 1;
    std::uint64_t nextRegistration_ = 1;
};

}  // namespace bb
