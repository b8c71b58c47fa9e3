/*
 * Applies the unlock count to parallel lists of buttons and lock images, and range-checks 1-based
 * entry numbers.
 */
#include "menus/LevelLocks.h"

#include "log/Log.h"

namespace bb {

void applyLevelLocks(const std::vector<Ref<ui::Button>>& buttons, const std::vector<Ref<GameObject>>& lockImages,
                     int unlocked) {
    for (std::size_t k = 0; k < buttons.size(); ++k) {
        // With unlocked = 2, k = 1 gives 2 > 2, open, and k = 2 gives 3 > 2, locked.
        const bool locked = static_cast<int>(k) + 1 > unlocked;
        if (locked && buttons[k]) buttons[k]->interactable = false;
        // The image list may be shorter than the button list.
        if (k < lockImages.size() && lockImages[k]) lockImages[k]->setActive(locked);
    }
}

bool inList(int number, std::size_t count, const char* list) {
    if (number >= 1 && number <= static_cast<int>(count)) return true;
    log::error("There is no entry ", number, " in the ", list, " (it has ", count, "); staying in the menu");
    return false;
}

}  // namespace bb
