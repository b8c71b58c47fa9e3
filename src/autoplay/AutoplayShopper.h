#pragma once
// What the autoplay bot buys before a level when the setting "autoplay.shop" is 1: as a
// sensible player would, the cheapest next step of its fighter's damage, health and speed
// upgrades that the coins cover (damage first on a tie). With the fighter page in the scene it
// presses that stat's upgrade operation, as the page's button does; without it (the page not
// opened yet) it makes the same purchase through the wallet.
#include <optional>

#include "economy/PlayerUpgradeSystem.h"

namespace bb::AutoplayShopper {

/// The setting "autoplay.shop" is 1.
bool enabled();

/// The stat whose next step fighter n should buy with `coins`, or nothing when the fighter is
/// not owned, every stat is maxed or no step is affordable.
std::optional<PlayerUpgradeSystem::Stat> choose(int n, const PlayerUpgradeManager& table, int coins);

/// With the setting on and a wallet live: buys the chosen step for the fighter the next level
/// is played with. True when a step was bought. The program calls it on each arrival in the
/// main menu of a bot-played run, a frame after the menu starts.
bool beforeLevel();
/// The purchase itself, whatever the setting.
bool buyNextStep();

}  // namespace bb::AutoplayShopper
