#pragma once
// Which levels the game has content for. A level's content is its file under content/levels:
// adventure "Belt<b>Level<l>", destruction "DestructionLevel<l>", monster "MonsterLevel<l>". The menus ask
// before loading a fight, so a level still to come says so instead of opening an empty street.
#include <string>

namespace bb {

/// The level file's name for a mode (0 adventure, 2 destruction, 3 monster) and its numbers;
/// "" for the duel, which has no levels.
std::string levelContentName(int mode, int belt, int level);
bool hasLevelContent(int mode, int belt, int level);

}  // namespace bb
