/*
 * Puts the fight chosen in the options into the static selection fields and preferences, so its
 * scene can load without a pass through the menus. The mode decides which of belt, level and
 * opponent count. The current player and weapon are then marked, and seeding their upgrades gives
 * the final result.
 */
#include "DirectEntry.h"

#include "economy/PrefKeys.h"
#include "economy/UpgradeSeeding.h"
#include "economy/WeaponSelection.h"
#include "economy/characterSelection.h"
#include "fight/DuelRoster.h"
#include "menus/Beltselection.h"
#include "menus/DestructionMode.h"
#include "menus/MonsterMode.h"
#include "menus/Multiplayer.h"
#include "menus/levelselection.h"
#include "scene/Random.h"

namespace bb {

namespace {
// A level list shown once stores its unlock count back, creating it with 1.
void showLevelList(const IntPref& unlock) { unlock.set(unlock.get()); }
}  // namespace

// The mode is stored first, so it stays written even when a later step returns false.
bool enterFight(const Options& options, std::string& error) {
    const int mode = options.mode.value_or(0);
    PrefKeys::ModetoPlay().set(mode);
    switch (mode) {
        case 0:
            Beltselection::beltNum = options.belt.value_or(1);
            levelselection::levelNumber = options.level.value_or(1);
            // The belt must be set before this line, because it picks which unlock preference is
            // touched.
            showLevelList(PrefKeys::lvlunlock(Beltselection::beltNum));
            break;
        case 2:
            DestructionMode::DeslevelNumber = options.level.value_or(1);
            showLevelList(PrefKeys::Deslvlunlock());
            break;
        case 3:
            MonsterMode::DeslevelNumber = options.level.value_or(1);
            showLevelList(PrefKeys::Monlvlunlock());
            break;
        case 1: {
            // The menu's search would have drawn one of the roster's opponents.
            const int count = DuelRoster::current().size();
            // With 3 opponents listed, 2 passes and 3 is refused.
            if (options.opponent && *options.opponent >= count) {
                error = "--opponent " + std::to_string(*options.opponent) + ": " + DuelRoster::kFile + " lists " +
                        std::to_string(count) + " opponents (0 to " + std::to_string(count - 1) + ")";
                return false;
            }
            // The draw happens only when no opponent is named.
            Multiplayer::selectedenemy = options.opponent ? *options.opponent : Random::range(0, count);
            break;
        }
        default: break;
    }
    // Only index 0 is marked; other indices keep their stored value.
    if (characterSelection::currentPlayer == 0) PrefKeys::Player(0).set(1);
    if (WeaponSelection::_currentWeapon == 0) PrefKeys::Weapon(0).set(1);
    return seedUpgradesFromContent(characterSelection::currentPlayer, WeaponSelection::_currentWeapon, &error);
}

}  // namespace bb
