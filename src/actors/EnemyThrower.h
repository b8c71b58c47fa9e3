#pragma once
// A thrower: keeps its distance from the fighter and, whenever the fighter stands in line
// along the street, winds up and throws a projectile at it (a bottle, a knife). Up close it
// fights with the attacks of its EnemyAI; from afar it makes the player close in or step
// out of line. It works beside the unit's EnemyAI and only takes over while the AI is idle
// or walking.
#include <string>

#include "scene/Component.h"
#include "scene/Reflect.h"
#include "scene/Sequence.h"

namespace bb {

class EnemyAI;

class EnemyThrower : public Component {
public:
    Prefab projectile;            ///< template of what is thrown (a Projectile that hits the player)
    float minDistance = 3.0f;     ///< metres along the street: no throw from closer than this
    float maxDistance = 10.0f;    ///< ... nor from farther
    float throwInterval = 2.5f;   ///< least seconds from one throw to the next
    float windUpTime = 0.35f;     ///< seconds from the throwing move to the release
    float followThrough = 0.3f;   ///< seconds from the release until the unit is ready again
    float releaseHeight = 1.3f;   ///< metres above the feet where the projectile leaves the hand
    std::string throwTrigger = "Throw";  ///< animation of the throw
    std::string throwSFX;         ///< sound at the release
    bool keepFar = true;          ///< hold the far distance whatever the group's tactics say

    float lastThrowTime = 0;      ///< game time of the last throw (the first waits an interval)

    void onBegin() override;
    void onFrame() override;

    /// Whether the unit would throw now: alive, its AI on and free, the fighter in line.
    bool canThrow() const;
    Sequence Throw();

    void reflect(Reflector& r) override;

private:
    EnemyAI* ai() const;
};

}  // namespace bb
