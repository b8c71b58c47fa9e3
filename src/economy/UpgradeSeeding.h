#pragma once
// The first values of a fighter's and a weapon's stored stats, written from their upgrade
// tables the first time the upgrade page shows them, so that a fighter and a weapon have their
// damage, health, speed and durability before the first fight. Only absent keys are written: a
// stat raised by purchases is never put back.
#include <string>

#include "economy/UpgradeTables.h"

namespace bb {

/// "Playerdmglevel" + n, "Playerhealthlevel" + n and "Playerspeedlevel" + n, each if absent.
void seedFighterUpgrades(int n, const PlayerUpgradeManager& table);
/// "damage" + w, "dura" + w and "speed" + w, each if absent.
void seedWeaponUpgrades(int w, const UpgradeManager& table);
/// Seeds fighter n and weapon w from the content tables, as the upgrade pages do when they
/// show them. False and `error` when the tables cannot be read or hold no entry for an index
/// (nothing is written then).
bool seedUpgradesFromContent(int fighter, int weapon, std::string* error);

}  // namespace bb
