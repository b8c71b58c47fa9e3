#pragma once
// The three upgrade buttons of the fighter page (0 damage, 1 health, 2 speed). Each sells the
// next step of its stat for the shown fighter from the fighter's upgrade table: the price comes
// off the wallet, the stored stat rises by the step's increment and the count of steps bought
// goes up by one. A button hides once its stat has every step or the fighter is not owned.
#include "base/Carried.h"
#include <vector>

#include "economy/ShopPurchase.h"
#include "economy/UpgradeTables.h"
#include "scene/Component.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"
#include "scene/Sequence.h"

namespace bb {

class PlayerUpgradeSystem : public Component {
public:
    static inline SceneInstance<PlayerUpgradeSystem> instance{"PlayerUpgradeSystem.instance"};

    enum class Stat { Damage, Health, Speed };
    /// Sells fighter n's next step of a stat from its table through the wallet: the purchase
    /// itself, without the page's sounds and refreshes. `step` becomes the step after it.
    static Sale sell(int n, Stat stat, const PlayerUpgradeManager& table, int& step);

    /// The fighters' upgrade tables, by fighter index (content/upgrades, read at start).
    std::vector<PlayerUpgradeManager> Upgrade;
    Ref<GameObject> LevelUpParticle;       ///< switched off and on again for each step bought
    std::vector<Ref<GameObject>> buttons;  ///< 0 damage, 1 health, 2 speed
    Ref<GameObject> buyWarning;
    // The step each purchase sells: set from the stored count when the purchase starts.
    int CurrentPricefordamage = 0;
    int CurrentPriceforHealth = 0;
    int CurrentPriceforspeed = 0;

    /// Publishes instance, takes the tables and seeds the shown fighter.
    void onCreate() override;
    void onBegin() override;
    void onDestroy() override;

    void Upgradedamage();
    void Upgradedura();
    void Upgradespeed();

    void onstartbuttonCheck();
    void buttonoff();
    void buttonon();
    /// The shown fighter's stats from its table, where none is stored yet.
    void initialvalues();

    bool isMaxedDamage(int n) const;
    bool isMaxedHealth(int n) const;
    bool isMaxedSpeed(int n) const;
    bool isUnlocked(int n) const;

    /// The table of fighter n, or null when the content has none.
    const PlayerUpgradeManager* table(int n) const;

    void reflect(Reflector& r) override;
    static void describe(TypeBuilder<PlayerUpgradeSystem>& b);

private:
    Sequence levelUpEffect();
    void afterSale(Sale sale);
};

}  // namespace bb
