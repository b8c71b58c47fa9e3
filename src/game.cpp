// Anchor of the game library (every game folder links into it) and the start of a run.
#include "game.h"

#include "GameStatics.h"
#include "data/Resources.h"
#include "render/SpriteSheet.h"

namespace bb {

bool loadGameSprites(std::vector<std::string>& errors) {
    return SpriteSheet::load(Resources::root() + "/sprites.json", errors);
}

bool startGame(std::vector<std::string>& errors) {
    resetGameStatics();
    return loadGameSprites(errors);
}

}  // namespace bb
