#pragma once
// The generic level list: one copy of the item template per entry, under the grid, each
// titled and pictured after its entry and numbered in the order built.
#include <vector>

#include "base/LevelData.h"
#include "scene/Component.h"
#include "scene/GameObject.h"
#include "scene/Ref.h"

namespace bb {

class UILevelSelection : public Component {
public:
    Prefab LevelItemPrefab;
    Ref<GameObject> UIGrid;
    std::vector<bb::LevelData> levelData;
    bool selectFirstLevel = false;

    void onBegin() override;
    void reflect(Reflector& r) override;
};

}  // namespace bb
