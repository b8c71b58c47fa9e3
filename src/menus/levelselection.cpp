/*
 * Locks the belt's level buttons on each activation and starts the chosen level. A selection
 * passes two checks, the list range and the presence of content, before the number is stored and
 * the load begins, so a refused tap leaves the earlier number in place.
 */
#include "menus/levelselection.h"

#include "economy/PrefKeys.h"
#include "log/Log.h"
#include "menus/Beltselection.h"
#include "menus/LevelContent.h"
#include "menus/LevelLocks.h"
#include "menus/MainMangaer.h"

namespace bb {

void levelselection::describe(TypeBuilder<levelselection>& t) { t.op("Select", &levelselection::Select); }

void levelselection::onActivate() {
    const IntPref key = PrefKeys::lvlunlock(Beltselection::beltNum);
    const int unlocked = key.get();
    // Writes back what was just read, so a default returned for an unset key becomes a stored
    // value.
    key.set(unlocked);
    applyLevelLocks(levelButtons, LockedImg, unlocked);
}

void levelselection::Select(int number) {
    if (!inList(number, levelButtons.size(), "level list")) return;
    if (!hasLevelContent(0, Beltselection::beltNum, number)) {
        log::info("No content for ", levelContentName(0, Beltselection::beltNum, number), " yet");
        if (MainMangaer::instance)
            MainMangaer::instance->showNotice("Belt " + std::to_string(Beltselection::beltNum) + " level " +
                                              std::to_string(number) + ": coming soon!");
        return;
    }
    // Set before the load starts, since the static value is what outlives this scene.
    levelNumber = number;
    if (MainMangaer::instance) MainMangaer::instance->loadWithProgress(*this, "01_Game");
}

void levelselection::reflect(Reflector& r) {
    r.field("levelButtons", levelButtons);
    r.field("LockedImg", LockedImg);
}

BB_COMPONENT(levelselection);

}  // namespace bb
