/*
 * Computes the local and world pose of scene objects, maintains the parent/child tree with its
 * cached active flags, and passes named messages to components. World values are worked out on
 * demand by walking up the parents, then cached under a stamp that grows whenever a local value or
 * a parent link along that chain changes. Switching or moving an object first brings the flags of
 * its whole subtree up to date and only then lets components react, and only if its own effective
 * state changed. Component reactions are further limited to objects attached to the live scene.
 */
#include "scene/GameObject.h"

#include <algorithm>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "scene/Engine.h"
#include "scene/Scene.h"

namespace bb {

namespace {
// Quaternion products apply the rightmost factor first. quatToEuler() extracts in the same order,
// so changing one without the other breaks the round trip.
glm::quat eulerToQuat(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    // z first, then x, then y.
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}
glm::vec3 quatToEuler(const glm::quat& q) {
    float y, x, z;
    glm::extractEulerAngleYXZ(glm::mat4_cast(q), y, x, z);
    glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        // Brings each angle into 0 to 360: -90 becomes 270. A tiny negative such as -0.0001 would
        // end at 359.9999, so values that close to a full turn become 0.
        d[i] = std::fmod(d[i], 360.0f);
        if (d[i] < 0) d[i] += 360.0f;
        if (d[i] > 359.9995f) d[i] = 0;
    }
    return d;
}
}  // namespace

// ---- Transform --------------------------------------------------------------------------

namespace {
// Pre-incremented on use, so the first stamp is 1 and 0 stays free to mean that nothing is cached
// yet.
std::uint64_t g_transformStamp = 0;

// Compares bytes rather than values: a NaN equals itself and does not force a new stamp on every
// call, while 0.0 and -0.0 count as different.
template <class T>
bool sameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

std::uint64_t Transform::localStamp() const {
    if (localStamp_ == 0 || !sameBits(seen_.position, localPosition) || !sameBits(seen_.rotation, localRotation) ||
        !sameBits(seen_.scale, localScale)) {
        seen_ = {localPosition, localRotation, localScale};
        localStamp_ = ++g_transformStamp;
    }
    return localStamp_;
}

// A new stamp is larger than all earlier ones, so a change anywhere on the chain raises the
// maximum. With a root at 5 and a child at 7 the result is 7; moving the root gives it 8, and the
// child's result becomes 8.
std::uint64_t Transform::chainStamp() const {
    std::uint64_t stamp = localStamp();
    for (const GameObject* p = parent_; p; p = p->transform_.parent_) stamp = std::max(stamp, p->transform_.localStamp());
    return stamp;
}

// A move needs a fresh stamp even when the local values stay the same. If the old and new parents
// (stamps 4 and 5) share a root with stamp 9, the maximum is 9 before and after, and the stale
// world matrix would be kept.
void Transform::parentChanged() {
    localStamp();
    localStamp_ = ++g_transformStamp;
}

glm::mat4 Transform::localMatrix() const {
    const std::uint64_t stamp = localStamp();
    if (localMatrixStamp_ != stamp) {
        glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition);
        m *= glm::mat4_cast(localRotation);
        local_ = glm::scale(m, localScale);
        localMatrixStamp_ = stamp;
    }
    return local_;
}

glm::mat4 Transform::localToWorld() const {
    const std::uint64_t stamp = chainStamp();
    if (worldStamp_ != stamp) {
        glm::mat4 m = localMatrix();
        // Each ancestor multiplies from the left, so a point passes through the nearest parent
        // first and the root last.
        for (const GameObject* p = parent_; p; p = p->transform_.parent_)
            m = p->transform_.localMatrix() * m;
        world_ = m;
        worldStamp_ = stamp;
    }
    return world_;
}

glm::mat4 Transform::worldToLocal() const {
    const std::uint64_t stamp = chainStamp();
    if (inverseStamp_ != stamp) {
        inverseWorld_ = glm::inverse(localToWorld());
        inverseStamp_ = stamp;
    }
    return inverseWorld_;
}

glm::vec3 Transform::position() const {
    if (!parent_) return localPosition;
    // Uses the parent's matrix because this object's own rotation and scale do not affect where
    // its origin lies.
    return glm::vec3(parent_->transform_.localToWorld() * glm::vec4(localPosition, 1.0f));
}

void Transform::setPosition(const glm::vec3& world) {
    if (!parent_) {
        localPosition = world;
        return;
    }
    localPosition = glm::vec3(parent_->transform_.worldToLocal() * glm::vec4(world, 1.0f));
}

// Multiplies the rotations alone, so scale along the chain has no influence on the result.
glm::quat Transform::rotation() const {
    if (!parent_) return localRotation;
    const std::uint64_t stamp = chainStamp();
    if (rotationStamp_ != stamp) {
        glm::quat q = localRotation;
        for (const GameObject* p = parent_; p; p = p->transform_.parent_)
            q = p->transform_.localRotation * q;
        worldRotation_ = q;
        rotationStamp_ = stamp;
    }
    return worldRotation_;
}

void Transform::setRotation(const glm::quat& world) {
    if (!parent_) {
        localRotation = world;
        return;
    }
    localRotation = glm::normalize(glm::inverse(parent_->transform_.rotation()) * world);
}

glm::vec3 Transform::eulerAngles() const { return quatToEuler(rotation()); }
void Transform::setEulerAngles(const glm::vec3& degrees) { setRotation(eulerToQuat(degrees)); }
glm::vec3 Transform::localEulerAngles() const { return quatToEuler(localRotation); }
void Transform::setLocalEulerAngles(const glm::vec3& degrees) {
    localRotation = eulerToQuat(degrees);
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

void Transform::lookAt(const glm::vec3& worldPoint, const glm::vec3& up) {
    const glm::vec3 dir = worldPoint - position();
    // A point at this position gives no direction to normalize, so the rotation is left alone.
    if (glm::length(dir) < 1e-6f) return;
    setRotation(glm::quatLookAtLH(glm::normalize(dir), up));
}

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
}
glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocal() * glm::vec4(world, 1.0f));
}
// Rotates only: neither translation nor scale applies, and the length is kept.
glm::vec3 Transform::transformDirection(const glm::vec3& local) const {
    return rotation() * local;
}

Transform* Transform::parent() const { return parent_ ? &parent_->transform_ : nullptr; }

Transform* Transform::child(std::size_t i) const {
    return i < children_.size() ? &children_[i]->transform_ : nullptr;
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = &t->parent_->transform_;
    return const_cast<Transform*>(t);
}

// A transform counts as a child of itself, which is how setParent() also refuses to make an object
// its own parent.
bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == &ancestor) return true;
    return false;
}

// Takes one name per pass: "A/B" looks for A here, then for B under it. The first live child with
// the name wins, with no return to a later namesake if the rest of the path fails. An empty path
// yields this transform, a missing name null.
Transform* Transform::find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty() && t) {
        const auto slash = path.find('/');
        const std::string_view head = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (GameObject* c : t->children_)
            if (!c->destroyed() && c->name == head) {
                next = &c->transform_;
                break;
            }
        t = next;
    }
    return const_cast<Transform*>(t);
}

void Transform::setParent(Transform* newParent, bool keepWorld) {
    GameObject* np = newParent ? &newParent->owner_ : nullptr;
    if (np == parent_) return;
    if (newParent && newParent->isChildOf(*this)) return;  // would make a loop
    // The world matrix and active state must be read before the links change, since both depend on
    // the old parent.
    const glm::mat4 world = localToWorld();
    const bool wasActive = owner_.activeInHierarchy();
    if (parent_) std::erase(parent_->transform_.children_, &owner_);
    parent_ = np;
    if (np) np->transform_.children_.push_back(&owner_);
    parentChanged();
    owner_.updateHierarchyFlag();
    if (keepWorld) {
        const glm::mat4 local = np ? np->transform_.worldToLocal() * world : world;
        glm::vec3 skew;
        glm::vec4 perspective;
        glm::decompose(local, localScale, localRotation, localPosition, skew, perspective);
        localRotation = glm::normalize(localRotation);
    }
    // Comes last, so components reacting to the switch find the links, flags and pose already
    // final.
    if (owner_.activeInHierarchy() != wasActive) owner_.refreshActive();
}

// ---- GameObject -------------------------------------------------------------------------

GameObject::GameObject(Scene& scene, std::string n)
    : name(std::move(n)), scene_(&scene), transform_(*this) {
    // Until this is set, changed() has no owner and tells the scene nothing.
    name.owner_ = this;
}

void ObjectName::changed(const std::string& old) {
    if (owner_) owner_->scene_->renamed(*owner_, old);
}

GameObject::~GameObject() = default;

// Relies on the parent's flag being current, hence the order from the top down. No component is
// notified here.
void GameObject::updateHierarchyFlag() {
    const GameObject* p = transform_.parent_;
    const bool now = activeSelf_ && (!p || p->activeInHierarchy_);
    activeInHierarchy_ = now;
    for (GameObject* child : transform_.children_) child->updateHierarchyFlag();
}

void GameObject::setActive(bool on) {
    if (activeSelf_ == on) return;
    const bool before = activeInHierarchy();
    activeSelf_ = on;
    updateHierarchyFlag();
    // Under an inactive parent only activeSelf_ changes, so there is nothing to tell the
    // components.
    if (activeInHierarchy() != before) refreshActive();
}

void GameObject::refreshActive() {
    if (!attached_) return;
    // Index loops: hooks may add components or children.
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->updateActive();
    for (std::size_t i = 0; i < transform_.children_.size(); ++i)
        transform_.children_[i]->refreshActive();
}

void GameObject::attachComponent(std::unique_ptr<Component> component) {
    static std::uint64_t serial = 0;
    component->gameObject_ = this;
    // Serials rise in order of attachment across all objects, not per object.
    component->serial_ = ++serial;
    Component* raw = component.get();
    components_.push_back(std::move(component));
    // On an object not yet attached, the component is only stored; registration and activation are
    // not done here.
    if (attached_) {
        scene_->registerComponent(raw);
        raw->updateActive();
    }
}

int GameObject::sendMessage(std::string_view message, const Arg& arg) {
    int received = 0;
    // The size is read again on each pass, so a component added by a handler also gets the
    // message.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        if (c->call(message, arg)) ++received;
    }
    return received;
}

// This object comes first, then each child's whole subtree in turn. Active flags are not
// consulted.
int GameObject::broadcastMessage(std::string_view message, const Arg& arg) {
    int received = sendMessage(message, arg);
    for (std::size_t i = 0; i < transform_.children_.size(); ++i)
        received += transform_.children_[i]->broadcastMessage(message, arg);
    return received;
}

std::string GameObject::path() const {
    std::string p = name;
    for (const GameObject* o = transform_.parent_; o; o = o->transform_.parent_)
        p = o->name + "/" + p;
    return p;
}

}  // namespace bb
