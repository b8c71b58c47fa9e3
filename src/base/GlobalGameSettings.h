#pragma once
// What the generic fighter selector and level list chose, kept for the life of the process so
// that the next scene's spawn point and level read it.
#include "base/Carried.h"
#include <vector>

#include "base/LevelData.h"
#include "scene/Reflect.h"

namespace bb {

struct GlobalGameSettings {
    /// The fighter template the spawn point places; empty until a selector chose one.
    static inline Carried<Prefab> Player1Prefab{"fighterTemplate", {}};
    /// Every entry the generic level lists have built, in order.
    static inline CarriedList<bb::LevelData> LevelData{"levelList"};
    /// The levelId of the level item chosen last.
    static inline Carried<int> currentLevelId{"levelId", 0};
};

}  // namespace bb
