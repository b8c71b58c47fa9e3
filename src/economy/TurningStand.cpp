/*
 * Turns its object by a small step each frame, unaffected by time scale.
 */
#include "economy/TurningStand.h"

#include "scene/GameObject.h"
#include "scene/Time.h"

namespace bb {

void TurningStand::onFrame() {
    const float step = glm::radians(degreesPerSecond * static_cast<float>(Time::unscaledDeltaTime()));
    // Multiplying on the left turns about the parent's vertical axis, even for a tilted model.
    transform().localRotation = glm::angleAxis(step, glm::vec3(0, 1, 0)) * transform().localRotation;
}

void TurningStand::reflect(Reflector& r) { r.field("degreesPerSecond", degreesPerSecond); }

BB_COMPONENT(TurningStand, "TurningStand");

}  // namespace bb
