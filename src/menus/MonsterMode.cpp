#include "menus/MonsterMode.h"

#include "base/PrefKeys.h"
#include "base/Picks.h"
#include "log/Log.h"
#include "menus/LevelContent.h"
#include "menus/LevelLocks.h"
#include "menus/MainMenuManager.h"

namespace bb {

void MonsterMode::describe(TypeBuilder<MonsterMode>& t) { t.op("Select", &MonsterMode::Select); }

void MonsterMode::onActivate() {
    const IntPref key = PrefKeys::Monlvlunlock();
    const int unlocked = key.get();
    key.set(unlocked);
    applyLevelLocks(DeslevelButtons, DesLockedImg, unlocked);
}

void MonsterMode::Select(int number) {
    if (!inList(number, DeslevelButtons.size(), "monster level list")) return;
    if (!hasLevelContent(3, 0, number)) {
        log::info("No content for ", levelContentName(3, 0, number), " yet");
        if (MainMenuManager::instance)
            MainMenuManager::instance->showNotice("Monster level " + std::to_string(number) + ": coming soon!");
        return;
    }
    Picks::monsterLevel = number;
    if (MainMenuManager::instance) MainMenuManager::instance->loadWithProgress(*this, "01_Game");
}

void MonsterMode::reflect(Reflector& r) {
    r.field("DeslevelButtons", DeslevelButtons);
    r.field("DesLockedImg", DesLockedImg);
}

BB_COMPONENT(MonsterMode, "MonsterMode");

}  // namespace bb
