#pragma once
// How dying enemies and broken scenery drop an item: a copy of the item's template at the
// given point, thrown up at 8 m/s when it has a physics body.
#include <glm/glm.hpp>

#include "scene/GameObject.h"

namespace bb {

/// Upward speed of a dropped item, m/s.
inline constexpr float kItemDropUpSpeed = 8.0f;

/// The copy, or null when the template is missing or broken (the loader logs why).
GameObject* dropItem(const Prefab& item, const glm::vec3& position);

}  // namespace bb
