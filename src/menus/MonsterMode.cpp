/*
 * Locks the monster level list on activation and turns a chosen number into a scene load, or into
 * a notice when that level has no content.
 */
#include "menus/MonsterMode.h"

#include "economy/PrefKeys.h"
#include "log/Log.h"
#include "menus/LevelContent.h"
#include "menus/LevelLocks.h"
#include "menus/MainMangaer.h"

namespace bb {

void MonsterMode::describe(TypeBuilder<MonsterMode>& t) { t.op("Select", &MonsterMode::Select); }

void MonsterMode::onActivate() {
    const IntPref key = PrefKeys::Monlvlunlock();
    const int unlocked = key.get();
    // Writes back the value just read, so the unlock count itself does not change.
    key.set(unlocked);
    applyLevelLocks(DeslevelButtons, DesLockedImg, unlocked);
}

void MonsterMode::Select(int number) {
    if (!inList(number, DeslevelButtons.size(), "monster level list")) return;
    // Mode 3 does not use the belt, hence the 0; number 4 looks for "MonsterLevel4".
    if (!hasLevelContent(3, 0, number)) {
        log::info("No content for ", levelContentName(3, 0, number), " yet");
        if (MainMangaer::instance)
            MainMangaer::instance->showNotice("Monster level " + std::to_string(number) + ": coming soon!");
        return;
    }
    // Set before the load starts, since the fight scene reads it, and after both checks, so a
    // refused number leaves the earlier choice in place.
    DeslevelNumber = number;
    if (MainMangaer::instance) MainMangaer::instance->loadWithProgress(*this, "01_Game");
}

void MonsterMode::reflect(Reflector& r) {
    r.field("DeslevelButtons", DeslevelButtons);
    r.field("DesLockedImg", DesLockedImg);
}

BB_COMPONENT(MonsterMode);

}  // namespace bb
