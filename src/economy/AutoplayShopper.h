#pragma once
// What the autoplay bot buys before a level when the setting "autoplay.shop" is 1: as a
// sensible player would, the cheapest next step of its fighter's damage, health and speed
// upgrades that the coins cover (damage first on a tie). It buys through the fighter page's
// own upgrade operations, the ones its three buttons call, so the purchase is the player's.
#include <optional>
#include <string>

namespace bb {

class PlayerUpgradeSystem;

namespace AutoplayShopper {

/// The setting "autoplay.shop" is 1.
bool enabled();

/// The upgrade operation to call for the shown fighter ("Upgradedamage", "Upgradedura",
/// "Upgradespeed"), or nothing when every stat is maxed or no step is affordable.
std::optional<std::string> choose(const PlayerUpgradeSystem& upgrades, int coins);

/// With the setting on and the fighter page's upgrade system live: buys the chosen step for the
/// selected fighter. True when a step was bought.
bool beforeLevel();

}  // namespace AutoplayShopper
}  // namespace bb
