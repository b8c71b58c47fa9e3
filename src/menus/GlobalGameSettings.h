#pragma once
// What the generic fighter selector and level list chose, kept for the life of the process so
// that the next scene's spawn point and level read it.
#include <vector>

#include "menus/LevelData.h"
#include "scene/Reflect.h"

namespace bb {

struct GlobalGameSettings {
    /// The fighter template the spawn point places; empty until a selector chose one.
    static inline Prefab Player1Prefab;
    /// Every entry the generic level lists have built, in order.
    static inline std::vector<bb::LevelData> LevelData;
    /// The levelId of the level item chosen last.
    static inline int currentLevelId = 0;
};

}  // namespace bb
