#pragma once
// Readying the game for a run, before its first scene is loaded.
#include <string>
#include <vector>

namespace bb {

/// The game's statics at their start values and the content that outlives scenes loaded: the
/// physics layers, the sprite sheet, the fight's tunables and the duel's roster. False, with lines naming file,
/// JSON path and problem in `errors`, when the content is bad.
bool startGame(std::vector<std::string>& errors);

/// The game's icons, content/sprites.json, into the sprite atlas.
bool loadGameSprites(std::vector<std::string>& errors);

}  // namespace bb
