#pragma once
// What makes a belt's boss fight like one, on top of his EnemyAI: a charge along the street at
// a fighter who keeps his distance, and a second phase once his health runs low, in which he
// attacks and charges more often and walks faster. (His resistance to being knocked down is
// EnemyActions::knockDownsToFall; his ground slam is an entry of his attack list.)
#include "base/DamageObject.h"
#include "scene/Component.h"
#include "scene/Ref.h"
#include "scene/Sequence.h"

namespace bb {

class EnemyAI;

class BossPattern : public Component {
public:
    /// The charge's blow: checked at every physics step of the dash, it lands once.
    DamageObjectRef chargeAttack;
    float chargeMinDistance = 3.5f;  ///< metres along the street from which he charges
    float chargeMaxDistance = 8.0f;  ///< metres beyond which he walks instead
    float chargeDepth = 1.2f;        ///< metres of depth within which the fighter is in line
    float chargeSpeed = 7.0f;        ///< m/s of the dash
    float chargeTime = 0.8f;         ///< seconds the dash lasts at most
    float chargeCooldown = 6.0f;     ///< seconds between charges
    /// Fraction of his hit points below which the second phase begins.
    float phaseTwoHealth = 0.5f;
    float phaseTwoAttackRate = 0.6f;  ///< attackInterval and chargeCooldown are multiplied by this
    float phaseTwoSpeed = 1.25f;      ///< walkSpeed is multiplied by this
    float phaseTwoDefend = 15.0f;     ///< per cent added to his defendChance
    bool phaseTwo = false;            ///< the second phase has begun

    void onBegin() override;
    /// Watches his health for the second phase and the fighter's distance for a charge.
    void onFrame() override;

    void reflect(Reflector& r) override;

private:
    Sequence charge();
    void enterPhaseTwo();
    Ref<EnemyAI> ai_;
    double lastCharge_ = -1000;
};

}  // namespace bb
