#pragma once
// The designer tables behind the upgrade pages: one record per fighter and one per weapon,
// read-only content under content/upgrades/. Tables.json lists them in shop order, so entry n
// of the fighter list is fighter index n and entry w of the weapon list is weapon index w.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bb {

/// A fighter's upgrade table. The price lists' lengths are the numbers of steps.
struct PlayerUpgradeManager {
    std::vector<int> PlayerHealth;     ///< coins per health step
    std::vector<int> PlayerDamage;     ///< coins per damage step
    std::vector<int> PlayerSpeed;      ///< coins per speed step
    std::vector<float> damagevalues;   ///< damage added by each damage step
    std::vector<int> healthvalues;     ///< hit points added by each health step
    std::vector<float> speedvalues;    ///< walking speed (m/s) added by each speed step
    float initialDamageValue = 0;       ///< damage per punch and kick before any upgrade
    int initialHealthValue = 0;        ///< hit points before any upgrade
    float initialSpeedValue = 0;       ///< walking speed, m/s, before any upgrade
};

/// A weapon's upgrade table.
struct UpgradeManager {
    std::vector<int> weaponDamagePrice;  ///< coins per damage step
    std::vector<int> Weaponduraprice;    ///< coins per durability step
    std::vector<int> Weaponspeedprice;   ///< coins per speed step
    std::vector<int> damagevalus;        ///< damage added by each step
    std::vector<int> duravalues;         ///< uses added by each step
    std::vector<int> speedvalues;        ///< speed added by each step
    int initialvaluedmg = 0;             ///< damage per swing before any upgrade
    int initialvaluedura = 0;            ///< uses per pickup before any upgrade
    int initialSpeed = 0;           ///< speed value before any upgrade
};

/// Every table, in shop order.
struct UpgradeTables {
    std::vector<PlayerUpgradeManager> fighters;
    std::vector<UpgradeManager> weapons;
};

/// Reads one table, e.g. "FighterKenta" for content/upgrades/FighterKenta.json. On a problem,
/// nullopt and `error` naming the file, the JSON path and what is wrong.
std::optional<PlayerUpgradeManager> loadPlayerUpgradeManager(std::string_view name, std::string* error);
std::optional<UpgradeManager> loadUpgradeManager(std::string_view name, std::string* error);
/// Reads content/upgrades/Tables.json and every table it lists.
std::optional<UpgradeTables> loadUpgradeTables(std::string* error);

/// The tables the shop pages, stat panels and upgrade buttons sell from, read once at the
/// game's start (or on first use). On a problem, false and `error`; the shops then sell nothing.
bool loadShopTables(std::string* error);
const UpgradeTables& shopTables();
/// The next shopTables() reads the content again (tests with tables of their own).
void forgetShopTables();

}  // namespace bb
