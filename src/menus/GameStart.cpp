// Anchor of the game library (every game folder links into it) and the start of a run.
#include "menus/GameStart.h"

#include "base/Carried.h"
#include "data/Resources.h"
#include "economy/UpgradeTables.h"
#include "data/Settings.h"
#include "device/Reachability.h"
#include "fight/DuelRoster.h"
#include "base/FightTunables.h"
#include "physics/PhysicsLayers.h"
#include "render/SpriteSheet.h"

namespace bb {

bool loadGameSprites(std::vector<std::string>& errors) {
    return SpriteSheet::load(Resources::root() + "/sprites.json", errors);
}

bool startGame(std::vector<std::string>& errors) {
    resetCarried();
    // Off for tests and runs that play the offline path; otherwise the device tells.
    device::setReachabilityOverride(Settings::getBool("device.online", true) ? std::nullopt : std::optional<bool>(false));
    std::string error;
    // The layer names come first: scenes and levels name them.
    bool ok = PhysicsLayers::loadContent(&error);
    if (!ok) errors.push_back(error);
    ok = loadGameSprites(errors) && ok;
    if (!FightTunables::load(&error)) {
        errors.push_back(error);
        ok = false;
    }
    // The shops' upgrade tables: a broken one stops the start, as any broken content does.
    if (!loadShopTables(&error)) {
        errors.push_back(error);
        ok = false;
    }
    if (!DuelRoster::load(&error)) {
        errors.push_back(error);
        ok = false;
    }
    return ok;
}

}  // namespace bb
