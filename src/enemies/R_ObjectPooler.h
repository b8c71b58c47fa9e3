#pragma once
// The scene's pool of frequently spawned objects, by tag. (Stand-in: publishes itself and
// hands out nothing until the pool is built.)
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/Component.h"
#include "platform/GameObject.h"

namespace bb {

class R_ObjectPooler : public Component {
public:
    static inline R_ObjectPooler* instance = nullptr;

    void onCreate() override;
    void onDestroy() override;

    /// The next pooled object of that tag, placed and activated; null when there is none.
    GameObject* SpawnFromPool(const std::string& tag, const glm::vec3& position, const glm::quat& rotation);
    GameObject* SpawnFromPoolonlyforpos(const std::string& tag, const glm::vec3& position);
};

}  // namespace bb
