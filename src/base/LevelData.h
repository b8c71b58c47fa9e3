#pragma once
// One entry of the generic level list: its title and picture, the scene it loads and its place
// in the list.
#include <string>

#include "scene/Reflect.h"

namespace bb {

struct LevelData {
    std::string levelTitle;
    std::string levelSprite;  ///< a sprite name; "" for none
    std::string sceneToLoad;
    int levelId = 0;  ///< position in the list, given when the list is built

    bool operator==(const LevelData&) const = default;

    void reflect(Reflector& r) {
        r.field("levelTitle", levelTitle);
        r.field("levelSprite", levelSprite);
        r.field("sceneToLoad", sceneToLoad);
        r.field("levelId", levelId);
    }
};

}  // namespace bb
