#pragma once
// The physics world as an engine subsystem. It keeps the world in step with the scene:
// before every step and every query the transforms that game code moved are handed to the
// world; after each step the simulated bodies move their transforms, and the contact and
// trigger hooks of both objects run.
#include <memory>
#include <vector>

#include "scene/Engine.h"
#include "physics/PhysicsLayers.h"
#include "physics/PhysicsWorld.h"

namespace bb {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

class PhysicsSystem : public Subsystem {
public:
    /// The one physics system, made when first asked for with the program's layers
    /// (PhysicsLayers::loadContent at start). It joins the running engine when a collider
    /// becomes active.
    static PhysicsSystem& get();

    PhysicsWorld& world() { return *world_; }
    const PhysicsLayers& layers() const { return layers_; }
    /// Replaces layers, matrix and gravity; only while no collider exists (tests, tools).
    bool useLayers(const PhysicsLayers& layers);

    /// Hands every transform moved since the last sync to the world.
    void syncTransforms();
    void fixedStep(float dt) override;

    /// The component that owns a world handle, or null.
    Collider* colliderOf(ColliderId id) const;

private:
    friend class Collider;
    friend class Rigidbody;
    /// An active collider with what its transform said at the last sync, kept together so
    /// that the check before every query touches little memory.
    struct Live {
        Collider* collider;
        const Transform* transform;
        glm::vec3 position;
        glm::quat rotation;
        std::uint64_t stamp = 0;  ///< the transform chain's stamp when `position` was last checked
    };
    PhysicsSystem();
    void enter(Collider& c);
    void leave(Collider& c);
    void forget(Collider& c, bool hooks);
    void refreshObject(GameObject& object, bool descendants);
    void refreshRole(Collider& c);
    void syncSettings(Collider& c);
    void syncPose(Live& l);
    void writeBack();
    void deliverEvents();
    void applyLayerNames() const;

    PhysicsLayers layers_;
    std::unique_ptr<PhysicsWorld> world_;
    std::vector<Live> live_;
};

}  // namespace bb
