#pragma once
// The three upgrade buttons of the fighter page (0 damage, 1 health, 2 speed). Each sells the
// next step of its stat for the shown fighter from the fighter's upgrade table: the price comes
// off the wallet, the stored stat rises by the step's increment and the count of steps bought
// goes up by one. A button hides once its stat has every step or the fighter is not owned.
#include "base/Carried.h"
#include <vector>

#include "economy/ShopPurchase.h"
#include "economy/UpgradeButtons.h"
#include "economy/UpgradeTables.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"
#include "scene/Sequence.h"

namespace bb {

class PlayerUpgradeSystem : public UpgradeButtons {
public:
    static inline SceneInstance<PlayerUpgradeSystem> instance{"PlayerUpgradeSystem.instance"};

    using Stat = UpgradeStat;
    /// Sells fighter n's next step of a stat from its table through the wallet: the purchase
    /// itself, without the page's sounds and refreshes. `step` becomes the step after it.
    static Sale sell(int n, Stat stat, const PlayerUpgradeManager& table, int& step);

    /// The fighters' upgrade tables, by fighter index (content/upgrades, read at start).
    std::vector<PlayerUpgradeManager> Upgrade;
    Ref<GameObject> LevelUpParticle;  ///< switched off and on again for each step bought
    // The step each purchase sells: set from the stored count when the purchase starts.
    int CurrentPricefordamage = 0;
    int CurrentPriceforHealth = 0;
    int CurrentPriceforspeed = 0;

    /// Publishes instance, takes the tables and seeds the shown fighter.
    void onCreate() override;
    void onDestroy() override;

    /// The shown fighter's stats from its table, where none is stored yet.
    void initialvalues();

    /// Fighter n's stored count of the stat's steps has reached the table's number of steps.
    bool isMaxed(int n, UpgradeStat stat) const override;
    bool isUnlocked(int n) const override;

    /// The table of fighter n, or null when the content has none.
    const PlayerUpgradeManager* table(int n) const;

    void reflect(Reflector& r) override;
    static void describe(TypeBuilder<PlayerUpgradeSystem>& b);

protected:
    int shown() const override;
    /// Sells the step after the stored count, which the stat's CurrentPrice field takes first.
    Sale sellShown(UpgradeStat stat) override;
    /// The level-up effect, then the stat panel.
    void afterSold() override;

private:
    Sequence levelUpEffect();
};

}  // namespace bb
