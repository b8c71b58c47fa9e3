#include "menus/DestructionMode.h"

#include "base/PrefKeys.h"
#include "base/Picks.h"
#include "log/Log.h"
#include "menus/LevelContent.h"
#include "menus/LevelLocks.h"
#include "menus/MainMenuManager.h"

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
        if (MainMenuManager::instance)
            MainMenuManager::instance->showNotice("Destruction level " + std::to_string(number) + ": coming soon!");
        return;
    }
    Picks::destructionLevel = number;
    if (MainMenuManager::instance) MainMenuManager::instance->loadWithProgress(*this, "01_Game");
}

void DestructionMode::reflect(Reflector& r) {
    r.field("DeslevelButtons", DeslevelButtons);
    r.field("DesLockedImg", DesLockedImg);
}

BB_COMPONENT(DestructionMode, "DestructionMode");

}  // namespace bb
