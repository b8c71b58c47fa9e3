/*
 * Supplies the weapon side of the shared upgrade buttons. Each stat has two positions: the step to
 * sell next, held in this component, and the index of the last step sold, stored per weapon. A
 * sale uses the first, writes the second and moves the first on, while isMaxed looks only at the
 * stored one. Stats are seeded from the tables before selling, because a sale adds its increment
 * to the stored value.
 */
#include "economy/WeaponUpgradeSystem.h"

#include "base/PrefKeys.h"
#include "base/Picks.h"
#include "economy/ShopPages.h"
#include "economy/UpgradeSeeding.h"
#include "economy/WeaponSelection.h"
#include "economy/WeaponStatusAtStart.h"
#include "log/Log.h"

namespace bb {

void WeaponUpgradeSystem::describe(TypeBuilder<WeaponUpgradeSystem>& b) {
    describeButtons(b);
    b.op("initialvaluesofweapons", &WeaponUpgradeSystem::initialvaluesofweapons);
}

void WeaponUpgradeSystem::onCreate() {
    instance = this;
    // Tables already present are kept. The list has to be filled before the seeding call below,
    // which looks the shown weapon up in it.
    if (Upgrade.empty()) Upgrade = shopTables().weapons;
    initialvaluesofweapons();
}

void WeaponUpgradeSystem::onDestroy() {
    if (instance == this) instance = nullptr;
}

const UpgradeManager* WeaponUpgradeSystem::table(int i) const { return shop::entry(Upgrade, i); }

void WeaponUpgradeSystem::initialvaluesofweapons() {
    if (const UpgradeManager* t = table(Picks::weapon))
        seedWeaponUpgrades(Picks::weapon, *t);
}

void WeaponUpgradeSystem::resetSteps() { CurrentPricefordmg = CurrentPricefordura = CurrentPriceforspeed = 0; }

namespace {
// The step the button names: the stored index becomes that step's and the button moves on.
Sale sellStep(int& step, const std::vector<int>& prices, const std::vector<int>& increments, IntPref index,
              IntPref stat) {
    // The step serves both as the one to sell and as the index to record. With step 1, increments
    // {5, 10} and a stored stat of 25, a sale stores 35 and index 1, and step becomes 2. A refused
    // or nonexistent step changes none of them.
    const Sale sale = sellUpgradeStep(step, prices, increments, stat, index, step);
    if (sale == Sale::Sold) ++step;
    return sale;
}
}  // namespace

int WeaponUpgradeSystem::shown() const { return Picks::weapon; }

Sale WeaponUpgradeSystem::sellShown(UpgradeStat stat) {
    const int w = Picks::weapon;
    const UpgradeManager* t = table(w);
    if (!t) return Sale::None;
    switch (stat) {
        case UpgradeStat::Damage: {
            const Sale sale = sellStep(CurrentPricefordmg, t->weaponDamagePrice, t->damagevalus,
                                       PrefKeys::CurrentdmgLevel(w), PrefKeys::damage(w));
            if (sale == Sale::Sold) log::info("Weapon ", w, " damage is now ", PrefKeys::damage(w).get());
            return sale;
        }
        case UpgradeStat::Health:
            return sellStep(CurrentPricefordura, t->Weaponduraprice, t->duravalues, PrefKeys::CurrentduraLevel(w),
                            PrefKeys::dura(w));
        case UpgradeStat::Speed:
            return sellStep(CurrentPriceforspeed, t->Weaponspeedprice, t->speedvalues, PrefKeys::CurrentspeedLevel(w),
                            PrefKeys::speed(w));
    }
    return Sale::None;
}

void WeaponUpgradeSystem::afterSold() {
    // The panel reads the stored values, so this refresh has to follow the sale's writes.
    if (WeaponStatusAtStart::instance) WeaponStatusAtStart::instance->updateSliderAndText();
}

namespace {
bool atLastStep(const IntPref& index, std::size_t steps) {
    // With 4 steps the last index is 3, so a stored 3 counts as done and a stored 2 does not. The
    // cast comes before the subtraction so that an empty list gives -1 rather than a huge unsigned
    // number.
    return index.get() >= static_cast<int>(steps) - 1;
}
}  // namespace

bool WeaponUpgradeSystem::isMaxed(int w, UpgradeStat stat) const {
    const UpgradeManager* t = table(w);
    if (!t) return true;
    switch (stat) {
        case UpgradeStat::Damage: return atLastStep(PrefKeys::CurrentdmgLevel(w), t->weaponDamagePrice.size());
        case UpgradeStat::Health: return atLastStep(PrefKeys::CurrentduraLevel(w), t->Weaponduraprice.size());
        case UpgradeStat::Speed: return atLastStep(PrefKeys::CurrentspeedLevel(w), t->Weaponspeedprice.size());
    }
    return true;
}

bool WeaponUpgradeSystem::isUnlocked(int w) const { return PrefKeys::Weapon(w).get() == 1; }

void WeaponUpgradeSystem::reflect(Reflector& r) {
    r.field("buttons", buttons);
    r.field("buyWarning", buyWarning);
    r.field("CurrentPricefordmg", CurrentPricefordmg);
    r.field("CurrentPricefordura", CurrentPricefordura);
    r.field("CurrentPriceforspeed", CurrentPriceforspeed);
}

BB_COMPONENT(WeaponUpgradeSystem, "WeaponUpgradeSystem");

}  // namespace bb
