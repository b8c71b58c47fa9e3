/*
 * Buys at most one upgrade step for the selected fighter before a level. The choice only reads
 * prices, purchase counts and the coins it is given; the purchase then runs the matching operation
 * of the upgrade system and is judged by whether the balance fell.
 */
#include "economy/AutoplayShopper.h"

#include "data/Settings.h"
#include "economy/PlayerUpgradeSystem.h"
#include "economy/PrefKeys.h"
#include "economy/ShopPages.h"
#include "economy/characterSelection.h"
#include "log/Log.h"

namespace bb::AutoplayShopper {

bool enabled() { return Settings::getInt("autoplay.shop", 0) == 1; }

std::optional<std::string> choose(const PlayerUpgradeSystem& upgrades, int coins) {
    const int n = characterSelection::currentPlayer;
    const PlayerUpgradeManager* t = upgrades.table(n);
    if (!t || !upgrades.isUnlocked(n)) return std::nullopt;
    struct Option {
        const char* op;
        bool maxed;
        const std::vector<int>& prices;
        int bought;
    };
    // The number of steps bought is also the index of the next price: with prices 100, 200, 300
    // and one step bought, the next costs 200. The order of the rows settles ties.
    const Option options[] = {
        {"Upgradedamage", upgrades.isMaxedDamage(n), t->PlayerDamage, PrefKeys::Playerdamage(n).get()},
        {"Upgradedura", upgrades.isMaxedHealth(n), t->PlayerHealth, PrefKeys::Playerhealth(n).get()},
        {"Upgradespeed", upgrades.isMaxedSpeed(n), t->PlayerSpeed, PrefKeys::Playerspeed(n).get()},
    };
    const Option* best = nullptr;
    for (const Option& o : options) {
        // Keeps the index inside the price list: with three prices, a stored count of -1 or 3 is
        // skipped.
        if (o.maxed || o.bought < 0 || o.bought >= static_cast<int>(o.prices.size())) continue;
        const int price = o.prices[o.bought];
        if (price > coins) continue;
        // With 180 coins and next prices of 200, 150 and 150, damage is too dear and health wins,
        // because an equal price does not replace the earlier row.
        if (!best || price < best->prices[best->bought]) best = &o;
    }
    if (!best) return std::nullopt;
    return std::string(best->op);
}

bool beforeLevel() {
    PlayerUpgradeSystem* upgrades = PlayerUpgradeSystem::instance;
    if (!enabled() || !upgrades) return false;
    // The fighter the level is played with.
    characterSelection::currentPlayer = characterSelection::selectedPlayer;
    const int coins = shop::balance();
    const auto op = choose(*upgrades, coins);
    if (!op) return false;
    if (*op == "Upgradedamage") upgrades->Upgradedamage();
    else if (*op == "Upgradedura") upgrades->Upgradedura();
    else upgrades->Upgradespeed();
    const bool bought = shop::balance() < coins;
    if (bought)
        log::info("Autoplay shop: ", *op, " for fighter ", characterSelection::currentPlayer, ", ", coins, " -> ",
                  shop::balance(), " coins");
    return bought;
}

}  // namespace bb::AutoplayShopper
