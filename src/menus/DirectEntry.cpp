/*
 * Turns launch options into the picks and stored keys a fight reads, and later tells whether that
 * fight can be played. enterFight() has to run before the fight scene loads; missingFightContent()
 * belongs after its set-up, because it inspects the live manager, player and waves. The two are
 * linked by the global picks, from which the second also words its message.
 */
#include "menus/DirectEntry.h"

#include "level/EnemyWaveSystem.h"
#include "base/Picks.h"
#include "base/PrefKeys.h"
#include "economy/UpgradeSeeding.h"
#include "economy/UpgradeTables.h"
#include "economy/WeaponSelection.h"
#include "economy/FighterSelection.h"
#include "fight/DuelRoster.h"
#include "fight/GameManager.h"
#include "fight/DuelFightController.h"
#include "menus/BeltSelection.h"
#include "menus/DestructionMode.h"
#include "menus/LevelContent.h"
#include "menus/MonsterMode.h"
#include "menus/DuelMenu.h"
#include "menus/LevelSelection.h"
#include "scene/Random.h"

namespace bb {

namespace {
// A level list shown once stores its unlock count back, creating it with 1.
void showLevelList(const IntPref& unlock) { unlock.set(unlock.get()); }

// --fighter and --weapon pick from the shops' lists, as Select and the weapon page would.
bool chooseFighterAndWeapon(const Options& options, std::string& error) {
    const UpgradeTables& tables = shopTables();
    const int fighters = static_cast<int>(tables.fighters.size());
    const int weapons = static_cast<int>(tables.weapons.size());
    // Both indexes are checked before either pick is written, so a bad weapon leaves the fighter
    // pick alone too. With four fighters, 0 to 3 pass and 4 is refused.
    if (options.fighter && *options.fighter >= fighters) {
        error = "--fighter " + std::to_string(*options.fighter) + " is not in the fighter shop (fighters 0 to " +
                std::to_string(fighters - 1) + ")";
        return false;
    }
    if (options.weapon && *options.weapon >= weapons) {
        error = "--weapon " + std::to_string(*options.weapon) + " is not in the weapon shop (weapons 0 to " +
                std::to_string(weapons - 1) + ")";
        return false;
    }
    // An option not given leaves the earlier pick standing, and the steps after this one work with
    // that.
    if (options.fighter) Picks::fighter = Picks::selectedFighter = *options.fighter;
    if (options.weapon) Picks::weapon = Picks::lastOwnedWeapon = *options.weapon;
    return true;
}
}  // namespace

// Works in a fixed order: mode, then level or opponent, then fighter and weapon, then upgrades.
// The first refusal ends it, and `error` then holds the text to show.
bool enterFight(const Options& options, std::string& error) {
    const int mode = options.mode.value_or(0);
    PrefKeys::ModetoPlay().set(mode);
    switch (mode) {
        // Without options this is belt 1, level 1. The content is looked up before the picks are
        // written, so a refusal leaves belt and level as they were.
        case 0:
            // The belt lists only offer belts with streets; a number past them is refused here.
            if (!hasLevelContent(0, options.belt.value_or(1), options.level.value_or(1))) {
                error = "--belt " + std::to_string(options.belt.value_or(1)) + " --level " +
                        std::to_string(options.level.value_or(1)) + ": belt " + std::to_string(options.belt.value_or(1)) +
                        " has no level " + std::to_string(options.level.value_or(1)) + " (no content/levels/" +
                        levelContentName(0, options.belt.value_or(1), options.level.value_or(1)) + ".json)";
                return false;
            }
            Picks::belt = options.belt.value_or(1);
            Picks::level = options.level.value_or(1);
            // The unlock count is kept per belt, so the belt pick has to be set before its key is
            // asked for.
            showLevelList(PrefKeys::lvlunlock(Picks::belt));
            break;
        case 2:
            Picks::destructionLevel = options.level.value_or(1);
            showLevelList(PrefKeys::Deslvlunlock());
            break;
        case 3:
            Picks::monsterLevel = options.level.value_or(1);
            showLevelList(PrefKeys::Monlvlunlock());
            break;
        case 1: {
            // The menu's search would have drawn one of the roster's opponents.
            const int count = DuelRoster::current().size();
            // The index counts from 0, so the roster's size itself is already too high: five
            // opponents allow 0 to 4.
            if (options.opponent && *options.opponent >= count) {
                error = "--opponent " + std::to_string(*options.opponent) + ": " + DuelRoster::kFile + " lists " +
                        std::to_string(count) + " opponents (0 to " + std::to_string(count - 1) + ")";
                return false;
            }
            Picks::duelOpponent = options.opponent ? *options.opponent : Random::range(0, count);
            break;
        }
        default: break;
    }
    if (!chooseFighterAndWeapon(options, error)) return false;
    // Tests the final picks, so it has to follow the choice above. Only index 0 is marked as
    // owned; any other fighter or weapon gets no ownership key here.
    if (Picks::fighter == 0) PrefKeys::Player(0).set(1);
    if (Picks::weapon == 0) PrefKeys::Weapon(0).set(1);
    // Comes last because the stats seeded belong to the fighter and weapon settled above.
    return seedUpgradesFromContent(Picks::fighter, Picks::weapon, &error);
}

// Checks from the outside in: manager, then level or duel and player, then enemies. The first
// thing missing is the one reported, as the later checks rely on the earlier ones.
std::optional<std::string> missingFightContent(const Options& options) {
    const int mode = options.mode.value_or(0);
    std::string fight;
    switch (mode) {
        case 0: fight = "belt " + std::to_string(Picks::belt) + " level " + std::to_string(Picks::level); break;
        case 1: fight = "the duel"; break;
        case 2: fight = "Destruction level " + std::to_string(Picks::destructionLevel); break;
        default: fight = "Monster level " + std::to_string(Picks::monsterLevel); break;
    }
    const std::string refused = fight + " cannot be entered: ";
    const GameManager* manager = GameManager::instance;
    if (!manager) return refused + "the fight scene has no fight manager";
    // The mode's controller spawns the fighter once its level (or duel) is there.
    const bool staged = mode == 1 ? DuelFightController::instance != nullptr : EnemyWaveSystem::instance != nullptr;
    if (!staged || !manager->instantiatedPlayer)
        return refused + (mode == 1 ? "the fight scene holds no duel" : "there is no such level");
    // A duel has no waves to count. For the other modes the check above has made sure that the
    // wave system exists.
    if (mode != 1) {
        std::size_t units = 0;
        // Enemies are summed over all waves, so an empty wave is fine beside a filled one: 0 and 3
        // give 3 and pass.
        for (const EnemyWave& wave : EnemyWaveSystem::instance->EnemyWaves) units += wave.EnemyList.size();
        if (units == 0) return refused + "the level has no enemies";
    }
    return std::nullopt;
}

}  // namespace bb
