/*
 * Spends coins on at most one upgrade step per call, for the fighter in Picks::fighter. Control
 * runs from beforeLevel, which checks the setting and the wallet, to buyNextStep, which reads the
 * balance, lets choose pick a stat and carries out the purchase. The choice itself rests on the
 * saved step counts and the price lists.
 */
#include "autoplay/AutoplayShopper.h"

#include <vector>

#include "data/Settings.h"
#include "base/Picks.h"
#include "economy/CurrencyManager.h"
#include "base/PrefKeys.h"
#include "economy/ShopPages.h"
#include "economy/UpgradeTables.h"
#include "economy/FighterSelection.h"
#include "log/Log.h"

namespace bb::AutoplayShopper {

using Stat = PlayerUpgradeSystem::Stat;

bool enabled() { return Settings::getInt("autoplay.shop", 0) == 1; }

std::optional<Stat> choose(int n, const PlayerUpgradeManager& t, int coins) {
    if (PrefKeys::Player(n).get() != 1) return std::nullopt;
    struct Option {
        Stat stat;
        const std::vector<int>& prices;
        int bought;
    };
    const Option options[] = {
        {Stat::Damage, t.PlayerDamage, PrefKeys::Playerdamage(n).get()},
        {Stat::Health, t.PlayerHealth, PrefKeys::Playerhealth(n).get()},
        {Stat::Speed, t.PlayerSpeed, PrefKeys::Playerspeed(n).get()},
    };
    std::optional<Stat> best;
    int bestPrice = 0;
    for (const Option& o : options) {
        // The count of steps bought is also the index of the next price: with 3 prices, counts 0
        // to 2 have a next step and 3 is maxed. The test comes first so that a negative saved
        // count never indexes the list.
        if (o.bought < 0 || o.bought >= static_cast<int>(o.prices.size())) continue;  // maxed
        const int price = o.prices[o.bought];
        // A tie keeps the earlier option: with 250 coins and prices 300, 200, 200, damage is
        // skipped, health is taken and speed does not replace it.
        if (price > coins || (best && price >= bestPrice)) continue;
        best = o.stat;
        bestPrice = price;
    }
    return best;
}

bool beforeLevel() {
    if (!enabled()) return false;
    if (!CurrencyManager::instance) {
        log::error("Autoplay shop: no wallet in the scene, nothing bought");
        return false;
    }
    return buyNextStep();
}

bool buyNextStep() {
    // The fighter the next level is played with (the selected one whenever the page is not up).
    const int n = Picks::fighter;
    const auto& fighters = shopTables().fighters;
    if (n < 0 || n >= static_cast<int>(fighters.size())) return false;
    const int coins = shop::balance();
    const auto stat = choose(n, fighters[n], coins);
    if (!stat) return false;
    if (PlayerUpgradeSystem* page = PlayerUpgradeSystem::instance) {
        if (*stat == Stat::Damage) page->upgradeDamage();
        else if (*stat == Stat::Health) page->upgradeDurability();
        else page->upgradeSpeed();
    } else {
        int step = 0;
        PlayerUpgradeSystem::sell(n, *stat, fighters[n], step);
    }
    // The purchase calls above hand no result on, so a drop in the balance is what counts as
    // bought.
    const bool bought = shop::balance() < coins;
    static constexpr const char* kNames[] = {"damage", "health", "speed"};
    if (bought)
        log::info("Autoplay shop: fighter ", n, " bought a ", kNames[static_cast<int>(*stat)], " step, ", coins,
                  " -> ", shop::balance(), " coins");
    return bought;
}

}  // namespace bb::AutoplayShopper
