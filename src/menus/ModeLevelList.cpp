/*
 * Locks a mode's level buttons by the stored unlock count and turns a tap into a fight or a
 * notice. Select passes the number through two gates, the range of the button list and the
 * presence of content, and writes the pick after both have let it through.
 */
#include "menus/ModeLevelList.h"

#include <cctype>
#include <string>

#include "log/Log.h"
#include "menus/LevelContent.h"
#include "menus/LevelLocks.h"
#include "menus/MainMenuManager.h"

namespace bb {

void ModeLevelList::onActivate() {
    const IntPref key = mode_.unlockKey();
    const int unlocked = key.get();
    key.set(unlocked);
    applyLevelLocks(DeslevelButtons, DesLockedImg, unlocked);
}

void ModeLevelList::Select(int number) {
    // With the title "Monster" the range check gets "monster level list".
    std::string list = std::string(mode_.title) + " level list";
    list[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(list[0])));
    if (!inList(number, DeslevelButtons.size(), list.c_str())) return;
    if (!hasLevelContent(mode_.number, 0, number)) {
        log::info("No content for ", levelContentName(mode_.number, 0, number), " yet");
        if (MainMenuManager::instance)
            MainMenuManager::instance->showNotice(std::string(mode_.title) + " level " + std::to_string(number) +
                                                  ": coming soon!");
        return;
    }
    *mode_.pick = number;
    // The pick is already stored here, ahead of the load request.
    if (MainMenuManager::instance) MainMenuManager::instance->loadWithProgress(*this, "01_Game");
}

void ModeLevelList::reflect(Reflector& r) {
    r.field("DeslevelButtons", DeslevelButtons);
    r.field("DesLockedImg", DesLockedImg);
}

}  // namespace bb
