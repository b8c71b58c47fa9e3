#pragma once
// One entry of the generic level list: pressing it remembers which entry was chosen and loads
// the entry's scene.
#include "base/LevelData.h"
#include "menus/UIButtonEvents.h"

namespace bb {

class UILevelItem : public UIButtonEvents {
public:
    bb::LevelData levelData;

    void reflect(Reflector& r) override;
    static void describe(TypeBuilder<UILevelItem>& t);

protected:
    void pressed() override;
};

}  // namespace bb
