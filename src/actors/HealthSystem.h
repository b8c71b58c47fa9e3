#pragma once
// The hit points of one unit (the fighter, an enemy, a prop that can be worn down). Attack
// receivers subtract through it, health items add to it, and every change is announced to
// the HUD through one static event shared by all units. At 0 hit points it sends "Death" to
// its own object; the unit's components decide what dying means.
#include "base/Carried.h"
#include <string>

#include "scene/Component.h"
#include "scene/Event.h"
#include "scene/GameObject.h"

namespace bb {

class HealthSystem : public Component {
public:
    /// (percentage, GO): CurrentHp / MaxHp — a fraction 0..1 despite the name — and the unit.
    using OnHealthChange = Event<float /*percentage*/, GameObject* /*GO*/>;

    float MaxHp = 20;        ///< raised at onBegin by the level difficulty
    float CurrentHp = 20;    ///< kept within 0..MaxHp by every change made here
    bool invulnerable = false;  ///< subtractions are ignored (the change is still announced)
    std::string HUDPortrait;    ///< sprite name shown by the HUD health bar
    std::string PlayerName;     ///< name shown by the HUD health bar

    /// Raised after every change, by every health system.
    static inline CarriedEvent<OnHealthChange> onHealthChange{"HealthSystem.onHealthChange"};

    /// MaxHp grows by the level difficulty bonus; CurrentHp = MaxHp; the change is announced.
    void onBegin() override;

    /// The unit's own maximum (the fighter's bought health): MaxHp becomes it plus the level
    /// difficulty bonus and the unit is at full health, whether onBegin has run yet or not.
    void setBaseMaxHp(float hp);

    void SubstractHealth(float damage);
    void AddHealth(int amount);
    /// CurrentHp is exactly 0.
    bool isDead() const { return CurrentHp == 0; }
    void SendHealthUpdateEvent();

    void reflect(Reflector& r) override;
    static void describe(TypeBuilder<HealthSystem>& b);

private:
    bool begun_ = false;  ///< onBegin has added the level bonus
};

}  // namespace bb
