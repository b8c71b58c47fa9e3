#pragma once
// The lock display that every list of belts or levels shares: entries beyond the highest
// unlocked one are locked (button off, lock image shown); the others show no lock and keep the
// interactable state the scene gives them.
#include <vector>

#include "scene/GameObject.h"
#include "scene/Ref.h"
#include "ui/Button.h"

namespace bb {

/// `unlocked` is 1-based: with 2, entries 0 and 1 are open.
void applyLevelLocks(const std::vector<Ref<ui::Button>>& buttons, const std::vector<Ref<GameObject>>& lockImages,
                     int unlocked);

/// True when `number` (1-based) names an entry of a list of `count`; otherwise logs which list
/// refused it, so a stray number never indexes past the list.
bool inList(int number, std::size_t count, const char* list);

}  // namespace bb
