#include "actors/ItemDrop.h"

#include "physics/Rigidbody.h"
#include "data/SceneLoader.h"

namespace bb {

GameObject* dropItem(const Prefab& item, const glm::vec3& position) {
    if (!item) return nullptr;
    GameObject* copy = instantiate(item, position, glm::quat(1, 0, 0, 0));
    if (!copy) return nullptr;
    // An item without a body is placed without a velocity.
    if (auto* rb = copy->getComponent<Rigidbody>()) rb->setVelocity({0, kItemDropUpSpeed, 0});
    return copy;
}

}  // namespace bb
