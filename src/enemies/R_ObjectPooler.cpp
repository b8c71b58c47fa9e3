/*
 * Publishes the most recently created pooler through a static pointer. Both spawn calls return
 * null, so callers must check the result before using it.
 */
#include "enemies/R_ObjectPooler.h"

namespace bb {

void R_ObjectPooler::onCreate() { instance = this; }
void R_ObjectPooler::onDestroy() {
    if (instance == this) instance = nullptr;
}

GameObject* R_ObjectPooler::SpawnFromPool(const std::string&, const glm::vec3&, const glm::quat&) { return nullptr; }
GameObject* R_ObjectPooler::SpawnFromPoolonlyforpos(const std::string&, const glm::vec3&) { return nullptr; }

BB_COMPONENT(R_ObjectPooler);

}  // namespace bb
