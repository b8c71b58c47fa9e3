#include "economy/WeaponUpgradeSystem.h"

#include "base/PrefKeys.h"
#include "base/Picks.h"
#include "economy/ShopPages.h"
#include "economy/UpgradeSeeding.h"
#include "economy/WeaponSelection.h"
#include "economy/WeaponStatusAtStart.h"
#include "log/Log.h"
#include "base/GlobalAudioPlayer.h"

namespace bb {

void WeaponUpgradeSystem::describe(TypeBuilder<WeaponUpgradeSystem>& b) {
    b.op("Upgradedamage", &WeaponUpgradeSystem::Upgradedamage);
    b.op("Upgradedura", &WeaponUpgradeSystem::Upgradedura);
    b.op("Upgradespeed", &WeaponUpgradeSystem::Upgradespeed);
    b.op("onstartbuttonCheck", &WeaponUpgradeSystem::onstartbuttonCheck);
    b.op("buttonoff", &WeaponUpgradeSystem::buttonoff);
    b.op("buttonon", &WeaponUpgradeSystem::buttonon);
    b.op("initialvaluesofweapons", &WeaponUpgradeSystem::initialvaluesofweapons);
}

void WeaponUpgradeSystem::onCreate() {
    instance = this;
    if (Upgrade.empty()) Upgrade = shopTables().weapons;
    initialvaluesofweapons();
}

void WeaponUpgradeSystem::onBegin() { onstartbuttonCheck(); }

void WeaponUpgradeSystem::onDestroy() {
    if (instance == this) instance = nullptr;
}

const UpgradeManager* WeaponUpgradeSystem::table(int w) const {
    return w >= 0 && w < static_cast<int>(Upgrade.size()) ? &Upgrade[w] : nullptr;
}

void WeaponUpgradeSystem::initialvaluesofweapons() {
    if (const UpgradeManager* t = table(Picks::weapon))
        seedWeaponUpgrades(Picks::weapon, *t);
}

void WeaponUpgradeSystem::resetSteps() { CurrentPricefordmg = CurrentPricefordura = CurrentPriceforspeed = 0; }

namespace {
// Step `step` of a weapon stat, if the table has it and the wallet covers it; the stored index
// becomes that step's and the button moves on to the next.
Sale sellStep(int& step, const std::vector<int>& prices, const std::vector<int>& increments, IntPref index,
              IntPref stat) {
    const int s = step;
    if (s < 0 || s >= static_cast<int>(prices.size()) || s >= static_cast<int>(increments.size())) return Sale::None;
    if (!canAfford(prices[s])) return Sale::Refused;
    const int increment = increments[s];
    payForItem(prices[s], [=] {
        stat.set(stat.get() + increment);
        index.set(s);
    });
    step = s + 1;
    return Sale::Sold;
}
}  // namespace

void WeaponUpgradeSystem::Upgradedamage() {
    const int w = Picks::weapon;
    const UpgradeManager* t = table(w);
    if (!t) return;
    const Sale sale = sellStep(CurrentPricefordmg, t->Weapondamegeprice, t->damagevalus, PrefKeys::CurrentdmgLevel(w),
                               PrefKeys::damage(w));
    if (sale == Sale::Sold) log::info("Weapon ", w, " damage is now ", PrefKeys::damage(w).get());
    afterSale(sale);
}

void WeaponUpgradeSystem::Upgradedura() {
    const int w = Picks::weapon;
    if (const UpgradeManager* t = table(w))
        afterSale(sellStep(CurrentPricefordura, t->Weaponduraprice, t->duravalues, PrefKeys::CurrentduraLevel(w),
                           PrefKeys::dura(w)));
}

void WeaponUpgradeSystem::Upgradespeed() {
    const int w = Picks::weapon;
    if (const UpgradeManager* t = table(w))
        afterSale(sellStep(CurrentPriceforspeed, t->Weaponspeedprice, t->speedvalues, PrefKeys::CurrentspeedLevel(w),
                           PrefKeys::speed(w)));
}

void WeaponUpgradeSystem::afterSale(Sale sale) {
    if (sale == Sale::Refused) startSequence("Refusal", refusalSequence(buyWarning));
    if (sale != Sale::Sold) return;
    GlobalAudioPlayer::PlaySFX("itempur");
    if (WeaponStatusAtStart::instance) WeaponStatusAtStart::instance->Updatesliderandtext();
    onstartbuttonCheck();
}

namespace {
bool atLastStep(const IntPref& index, std::size_t steps) {
    return index.get() >= static_cast<int>(steps) - 1;
}
}  // namespace

bool WeaponUpgradeSystem::isMaxedDamage(int w) const {
    const UpgradeManager* t = table(w);
    return !t || atLastStep(PrefKeys::CurrentdmgLevel(w), t->Weapondamegeprice.size());
}

bool WeaponUpgradeSystem::isMaxedHealth(int w) const {
    const UpgradeManager* t = table(w);
    return !t || atLastStep(PrefKeys::CurrentduraLevel(w), t->Weaponduraprice.size());
}

bool WeaponUpgradeSystem::isMaxedSpeed(int w) const {
    const UpgradeManager* t = table(w);
    return !t || atLastStep(PrefKeys::CurrentspeedLevel(w), t->Weaponspeedprice.size());
}

bool WeaponUpgradeSystem::isUnlocked(int w) const { return PrefKeys::Weapon(w).get() == 1; }

void WeaponUpgradeSystem::onstartbuttonCheck() {
    buttonon();
    const int w = Picks::weapon;
    const bool owned = isUnlocked(w);
    const bool hide[3] = {isMaxedDamage(w) || !owned, isMaxedHealth(w) || !owned, isMaxedSpeed(w) || !owned};
    for (std::size_t i = 0; i < buttons.size() && i < 3; ++i)
        if (hide[i]) shop::show(buttons[i], false);
}

void WeaponUpgradeSystem::buttonoff() {
    for (const auto& b : buttons) shop::show(b, false);
}

void WeaponUpgradeSystem::buttonon() {
    for (const auto& b : buttons) shop::show(b, true);
}

void WeaponUpgradeSystem::reflect(Reflector& r) {
    r.field("buttons", buttons);
    r.field("buyWarning", buyWarning);
    r.field("CurrentPricefordmg", CurrentPricefordmg);
    r.field("CurrentPricefordura", CurrentPricefordura);
    r.field("CurrentPriceforspeed", CurrentPriceforspeed);
}

BB_COMPONENT(WeaponUpgradeSystem, "WeaponUpgradeSystem");

}  // namespace bb
