/*
 * Keeps a unit's hit points between 0 and MaxHp and reports them to listeners as a fraction.
 * Start-up adds the difficulty bonus and fills the unit; later changes are clamped, then announced
 * through SendHealthUpdateEvent.
 */
#include "actors/HealthSystem.h"

#include <algorithm>

#include "actors/DifficultyNpc.h"

namespace bb {

void HealthSystem::onBegin() {
    MaxHp = MaxHp + DifficultyNpc::HealthToIncrease(MaxHp);
    CurrentHp = MaxHp;
    begun_ = true;
    SendHealthUpdateEvent();
}

void HealthSystem::setBaseMaxHp(float hp) {
    // Before onBegin the plain value is stored, because onBegin adds the bonus itself; adding it
    // here as well would count it twice.
    MaxHp = begun_ ? hp + DifficultyNpc::HealthToIncrease(hp) : hp;
    CurrentHp = MaxHp;
    if (begun_) SendHealthUpdateEvent();
}

void HealthSystem::SubstractHealth(float damage) {
    if (!invulnerable) {
        // With 5 hit points and 8 damage the clamp turns -3 into exactly 0, which the equality
        // tests here and in isDead rely on.
        CurrentHp = std::clamp(CurrentHp - damage, 0.0f, MaxHp);
        // note: a unit already at 0 sends "Death" again; its receivers ignore repeats.
        if (CurrentHp == 0) gameObject().sendMessage("Death");
    }
    SendHealthUpdateEvent();
}

void HealthSystem::AddHealth(int amount) {
    CurrentHp = std::clamp(CurrentHp + static_cast<float>(amount), 0.0f, MaxHp);
    SendHealthUpdateEvent();
}

void HealthSystem::SendHealthUpdateEvent() {
    if (onHealthChange.listenerCount() == 0) return;
    // A MaxHp of 0 shows empty.
    const float fraction = MaxHp > 0 ? std::min(CurrentHp / MaxHp, 1.0f) : 0.0f;
    onHealthChange(fraction, &gameObject());
}

void HealthSystem::reflect(Reflector& r) {
    r.field("MaxHp", MaxHp);
    r.field("CurrentHp", CurrentHp);
    r.field("invulnerable", invulnerable);
    r.field("HUDPortrait", HUDPortrait);
    r.field("PlayerName", PlayerName);
}

void HealthSystem::describe(TypeBuilder<HealthSystem>& b) {
    b.op("SubstractHealth", &HealthSystem::SubstractHealth);
    b.op("AddHealth", &HealthSystem::AddHealth);
    b.op("SendHealthUpdateEvent", &HealthSystem::SendHealthUpdateEvent);
}

BB_COMPONENT(HealthSystem, "HealthSystem");

}  // namespace bb
