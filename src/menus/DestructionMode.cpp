/*
 * Shows which destruction levels are open and starts the chosen one. onActivate reads the unlocked
 * count and passes it to the lock display, while Select checks the number and its content before
 * storing it and asking the main menu to load the fight.
 */
#include "menus/DestructionMode.h"

#include "economy/PrefKeys.h"
#include "log/Log.h"
#include "menus/LevelContent.h"
#include "menus/LevelLocks.h"
#include "menus/MainMangaer.h"

namespace bb {

void DestructionMode::describe(TypeBuilder<DestructionMode>& t) { t.op("Select", &DestructionMode::Select); }

void DestructionMode::onActivate() {
    const IntPref key = PrefKeys::Deslvlunlock();
    const int unlocked = key.get();
    key.set(unlocked);
    applyLevelLocks(DeslevelButtons, DesLockedImg, unlocked);
}

void DestructionMode::Select(int number) {
    if (!inList(number, DeslevelButtons.size(), "destruction level list")) return;
    if (!hasLevelContent(2, 0, number)) {
        log::info("No content for ", levelContentName(2, 0, number), " yet");
        if (MainMangaer::instance)
            MainMangaer::instance->showNotice("Destruction level " + std::to_string(number) + ": coming soon!");
        return;
    }
    // Set before the load begins, and only for a level that has content, so a refused tap leaves
    // the previous choice standing.
    DeslevelNumber = number;
    if (MainMangaer::instance) MainMangaer::instance->loadWithProgress(*this, "01_Game");
}

void DestructionMode::reflect(Reflector& r) {
    r.field("DeslevelButtons", DeslevelButtons);
    r.field("DesLockedImg", DesLockedImg);
}

BB_COMPONENT(DestructionMode);

}  // namespace bb
