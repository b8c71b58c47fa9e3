#pragma once
// A knife fighter's dash. From beyond arm's reach, when the fighter stands in line, the unit
// darts in along the street, cuts once at the end of the dash and springs back out: it fights
// from range and makes the player time a counter, instead of trading blows up close. It works
// beside the unit's EnemyAI and only takes over while the AI is idle or walking.
#include <string>

#include "base/DamageObject.h"
#include "scene/Component.h"
#include "scene/Sequence.h"

namespace bb {

class EnemyAI;

class EnemyLunge : public Component {
public:
    DamageObjectRef lunge = std::make_shared<DamageObject>();  ///< the cut at the end of the dash
    float minDistance = 2.2f;   ///< metres along the street: no dash from closer than this
    float maxDistance = 4.5f;   ///< ... nor from farther
    float lungeSpeed = 9.0f;    ///< m/s of the dash
    float lungeTime = 0.35f;    ///< longest dash, seconds
    float stopDistance = 0.9f;  ///< the dash ends this close to the fighter
    float cutPause = 0.15f;     ///< seconds standing after the cut before springing back
    float hopBackSpeed = 4.0f;  ///< m/s of the spring back
    float hopBackTime = 0.3f;   ///< seconds of the spring back
    float cooldown = 3.0f;      ///< least seconds from one dash to the next
    std::string lungeSFX;       ///< sound at the start of the dash

    float lastLungeTime = 0;    ///< game time of the last dash (the first waits a cooldown)

    void onBegin() override;
    void onFrame() override;

    /// Whether the unit would dash now: alive, its AI on and free, the fighter in the band.
    bool canLunge() const;
    Sequence Lunge();

    void reflect(Reflector& r) override;

private:
    EnemyAI* ai() const;
};

}  // namespace bb
