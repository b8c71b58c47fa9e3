/*
 * Fills in the starting damage, health or durability, and speed of a fighter and a weapon from
 * their upgrade tables. Each write goes through one helper that looks for the key first, so a
 * repeated call leaves stored values as they are.
 */
#include "economy/UpgradeSeeding.h"

#include "base/PrefKeys.h"
#include "data/Resources.h"

namespace bb {

namespace {
template <class Pref, class V>
void seed(const Pref& key, V value) {
    // The test is on the key's presence, not its value, so a stored 0 stays 0.
    if (!key.exists()) key.set(value);
}
}  // namespace

void seedFighterUpgrades(int n, const PlayerUpgradeManager& table) {
    seed(PrefKeys::Playerdmglevel(n), table.initialDamageValue);
    seed(PrefKeys::Playerhealthlevel(n), table.initialHealthValue);
    seed(PrefKeys::Playerspeedlevel(n), table.initialSpeedValue);
}

void seedWeaponUpgrades(int w, const UpgradeManager& table) {
    seed(PrefKeys::damage(w), table.initialvaluedmg);
    seed(PrefKeys::dura(w), table.initialvaluedura);
    seed(PrefKeys::speed(w), table.initialSpeed);
}

bool seedUpgradesFromContent(int fighter, int weapon, std::string* error) {
    auto tables = loadUpgradeTables(error);
    if (!tables) return false;
    auto outOfRange = [&](const char* what, int index, std::size_t count) {
        if (index >= 0 && index < static_cast<int>(count)) return false;
        if (error)
            *error = std::string("no upgrade table for ") + what + " " + std::to_string(index) + " (" +
                     Resources::root() + "/upgrades/Tables.json lists " + std::to_string(count) + ")";
        return true;
    };
    // Both indexes are checked before the first write, so a bad weapon index also leaves the
    // fighter unseeded. With 3 fighters listed, index 2 passes, while 3 and -1 fail.
    if (outOfRange("fighter", fighter, tables->fighters.size()) ||
        outOfRange("weapon", weapon, tables->weapons.size()))
        return false;
    seedFighterUpgrades(fighter, tables->fighters[fighter]);
    seedWeaponUpgrades(weapon, tables->weapons[weapon]);
    return true;
}

}  // namespace bb
