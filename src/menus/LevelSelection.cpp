/*
 * Shows the level list with its locks and turns a tap into a fight. onActivate() applies the
 * unlock count of the current belt; Select() checks the number and the content, stores the pick
 * and hands the scene load to MainMenuManager.
 */
#include "menus/LevelSelection.h"

#include "base/PrefKeys.h"
#include "base/Picks.h"
#include "log/Log.h"
#include "menus/BeltSelection.h"
#include "menus/LevelContent.h"
#include "menus/LevelLocks.h"
#include "menus/MainMenuManager.h"

namespace bb {

void LevelSelection::describe(TypeBuilder<LevelSelection>& t) { t.op("Select", &LevelSelection::Select); }

void LevelSelection::onActivate() {
    const IntPref key = PrefKeys::lvlunlock(Picks::belt);
    const int unlocked = key.get();
    key.set(unlocked);
    applyLevelLocks(levelButtons, LockedImg, unlocked);
}

void LevelSelection::Select(int number) {
    // Numbers are 1-based, so 0 or one past the last button returns here with the earlier pick
    // untouched.
    if (!inList(number, levelButtons.size(), "level list")) return;
    if (!hasLevelContent(0, Picks::belt, number)) {
        log::info("No content for ", levelContentName(0, Picks::belt, number), " yet");
        if (MainMenuManager::instance)
            MainMenuManager::instance->showNotice("Belt " + std::to_string(Picks::belt) + " level " +
                                              std::to_string(number) + ": coming soon!");
        return;
    }
    // Stored before the load starts, so the pick is in place when the fight scene comes up.
    Picks::level = number;
    if (MainMenuManager::instance) MainMenuManager::instance->loadWithProgress(*this, "01_Game");
}

void LevelSelection::reflect(Reflector& r) {
    r.field("levelButtons", levelButtons);
    r.field("LockedImg", LockedImg);
}

BB_COMPONENT(LevelSelection, "levelselection");

}  // namespace bb
