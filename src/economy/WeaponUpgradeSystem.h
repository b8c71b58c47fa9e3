#pragma once
// The three upgrade buttons of the weapon page (0 damage, 1 durability, 2 speed). Each sells a
// step of its stat for the shown weapon from the weapon's upgrade table: the price comes off the
// wallet, the stored stat rises by the step's increment and the index of the step just bought is
// stored. A button hides once its stored index reaches the table's last step or the weapon is
// not owned.
//
// note: unlike the fighter's counts, the weapon's stored values are step indexes (0 after the
// first purchase, and 0 when none was bought), and the step a button sells starts at 0 whenever
// the page shows a weapon: it advances with each purchase during one stay on the page.
#include "base/Carried.h"
#include <vector>

#include "economy/ShopPurchase.h"
#include "economy/UpgradeButtons.h"
#include "economy/UpgradeTables.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"

namespace bb {

class WeaponUpgradeSystem : public UpgradeButtons {
public:
    static inline SceneInstance<WeaponUpgradeSystem> instance{"WeaponUpgradeSystem.instance"};

    /// The weapons' upgrade tables, by weapon index (content/upgrades, read at start).
    std::vector<UpgradeManager> Upgrade;
    // The step each button sells next.
    int CurrentPricefordmg = 0;
    int CurrentPricefordura = 0;
    int CurrentPriceforspeed = 0;

    /// Publishes instance, takes the tables and seeds the shown weapon.
    void onCreate() override;
    void onDestroy() override;

    /// The shown weapon's stats from its table, where none is stored yet.
    void initialvaluesofweapons();
    /// The page shows another weapon: every button sells from the first step again.
    void resetSteps();

    /// Weapon w's stored index of the stat's last step bought has reached the table's last step
    /// (UpgradeStat::Health is the durability).
    bool isMaxed(int w, UpgradeStat stat) const override;
    bool isUnlocked(int w) const override;

    const UpgradeManager* table(int w) const;

    void reflect(Reflector& r) override;
    static void describe(TypeBuilder<WeaponUpgradeSystem>& b);

protected:
    int shown() const override;
    /// Sells the step its CurrentPrice field names and moves that field on.
    Sale sellShown(UpgradeStat stat) override;
    /// The stat panel.
    void afterSold() override;
};

}  // namespace bb
