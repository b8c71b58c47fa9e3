/*
 * Maps a mode and its numbers to a level file name, and tests whether that file exists.
 */
#include "menus/LevelContent.h"

#include "data/Resources.h"

namespace bb {

std::string levelContentName(int mode, int belt, int level) {
    switch (mode) {
        // Belt 2, level 3 gives "Belt2Level3"; the other modes ignore the belt.
        case 0: return "Belt" + std::to_string(belt) + "Level" + std::to_string(level);
        case 2: return "DestructionLevel" + std::to_string(level);
        case 3: return "MonsterLevel" + std::to_string(level);
        default: return "";
    }
}

bool hasLevelContent(int mode, int belt, int level) {
    const std::string name = levelContentName(mode, belt, level);
    // The empty name is ruled out first, so a mode without levels never looks up a bare "levels/".
    return !name.empty() && Resources::path("levels/" + name, ".json").has_value();
}

}  // namespace bb
