#pragma once
// Scene objects: a name, a tag, a layer, an active flag, a transform and components.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "scene/Component.h"
#include "scene/ObjectName.h"
#include "scene/Ref.h"
#include "scene/Tag.h"
#include "scene/TypeCast.h"

namespace bb {

class Scene;
class GameObject;

/// Position, rotation and scale relative to the parent, and the hierarchy.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    glm::vec3 position() const;
    void setPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void setRotation(const glm::quat& world);
    /// Euler angles in degrees (x, y, z applied as in common engines: z, then x, then y).
    glm::vec3 eulerAngles() const;
    void setEulerAngles(const glm::vec3& degrees);
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 forward() const;  ///< world +z of this transform
    glm::vec3 right() const;    ///< world +x
    glm::vec3 up() const;       ///< world +y
    void translate(const glm::vec3& worldDelta) { setPosition(position() + worldDelta); }
    /// Turns +z towards the point.
    void lookAt(const glm::vec3& worldPoint, const glm::vec3& up = {0, 1, 0});

    glm::mat4 localMatrix() const;
    glm::mat4 localToWorld() const;
    glm::mat4 worldToLocal() const;
    glm::vec3 transformPoint(const glm::vec3& local) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 transformDirection(const glm::vec3& local) const;

    Transform* parent() const;
    /// keepWorld: the world position, rotation and scale stay as they were.
    void setParent(Transform* parent, bool keepWorld = true);
    const std::vector<GameObject*>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    Transform* child(std::size_t i) const;
    /// A descendant by path "A/B/C" of child names.
    Transform* find(std::string_view path) const;
    Transform* root() const;
    bool isChildOf(const Transform& ancestor) const;

    /// The newest local stamp along the chain to the root: what a world value depends on. The
    /// same stamp means the same world pose (a cache of one may keep it).
    std::uint64_t chainStamp() const;

private:
    friend class GameObject;
    friend class Scene;
    /// The stamp of this transform's local values: a new one from a counter shared by all
    /// transforms whenever they differ from the values last seen (game code writes the fields
    /// directly), or when the parent changes.
    std::uint64_t localStamp() const;
    void parentChanged();

    GameObject& owner_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;

    // Values computed from the chain, kept until a local value along it changes. They are
    // computed exactly as without the cache, so results stay the same to the last bit.
    struct Snapshot {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
    };
    mutable Snapshot seen_;
    mutable std::uint64_t localStamp_ = 0;  ///< 0: nothing seen yet
    mutable glm::mat4 local_{1.0f};
    mutable std::uint64_t localMatrixStamp_ = 0;
    mutable glm::mat4 world_{1.0f};
    mutable std::uint64_t worldStamp_ = 0;
    mutable glm::mat4 inverseWorld_{1.0f};
    mutable std::uint64_t inverseStamp_ = 0;
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable std::uint64_t rotationStamp_ = 0;
};

class GameObject : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    /// Assigning a new name keeps the scene's index by name current.
    ObjectName name;
    Tag tag = "Untagged";
    int layer = 0;

    Scene& scene() const { return *scene_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    /// Active itself and under active parents (kept up to date on every switch and move).
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool on);
    bool compareTag(std::string_view t) const { return tag == t; }
    /// Marked for destruction at the end of this frame.
    bool destroyed() const { return destroyed_; }
    /// Kept across scene loads (a root object only).
    bool persistent() const { return persistent_; }

    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attachComponent(std::move(c));
        return raw;
    }
    Component* addComponent(std::unique_ptr<Component> component) {
        Component* raw = component.get();
        attachComponent(std::move(component));
        return raw;
    }

    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = componentAs<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = componentAs<T>(c.get())) out.push_back(t);
        return out;
    }
    /// On this object or its descendants, depth first; inactive ones only when asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy())
            if (T* t = getComponent<T>()) return t;
        for (GameObject* child : transform_.children_)
            if (T* t = child->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    /// On this object or its ancestors.
    template <class T>
    T* getComponentInParent() const {
        for (const GameObject* o = this; o; o = o->transform_.parent_)
            if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Sends a named message to every component that has an operation of that name. No
    /// receiver is required. Returns how many received it.
    int sendMessage(std::string_view message, const Arg& arg = {});
    /// The same to this object and all its descendants.
    int broadcastMessage(std::string_view message, const Arg& arg = {});

    /// Path of names from the root ("Root/Child").
    std::string path() const;

private:
    friend class Scene;
    friend class Component;
    friend class Transform;
    friend class ObjectName;
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (includeInactive || activeInHierarchy())
            for (auto& c : components_)
                if (!c->destroyed_)
                    if (auto* t = componentAs<T>(c.get())) out.push_back(t);
        for (GameObject* child : transform_.children_)
            child->collectInChildren<T>(out, includeInactive);
    }
    void attachComponent(std::unique_ptr<Component> component);
    void refreshActive();
    /// Recomputes the cached hierarchy flag of this object and its descendants.
    void updateHierarchyFlag();

    Scene* scene_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool attached_ = false;  ///< part of the live scene (hooks run)
    bool destroyed_ = false;
    bool leaving_ = false;  ///< in the batch that is being destroyed now
    bool persistent_ = false;
    std::uint64_t id_ = 0;
};

inline void visit(Reflector& r, ObjectName& name) {
    std::string text = name;
    r.value(text);
    if (r.reading()) name = text;
}

template <class T>
void visit(Reflector& r, Ref<T>& ref) {
    r.objectRef(RefSlot{
        [&ref](GameObject* go) {
            if constexpr (std::is_same_v<T, GameObject>) {
                ref = go;
                return go != nullptr;
            } else {
                ref = go ? go->getComponent<T>() : nullptr;
                return go == nullptr || bool(ref);
            }
        },
        [&ref]() -> GameObject* {
            if constexpr (std::is_same_v<T, GameObject>) return ref.get();
            else {
                auto* c = dynamic_cast<Component*>(ref.get());
                return c ? &c->gameObject() : nullptr;
            }
        }});
}

}  // namespace bb
