// Anchor of the game library (every game folder links into it) and the start of a run.
#include "game.h"

#include "GameStatics.h"
#include "data/Resources.h"
#include "fight/FightTunables.h"
#include "render/SpriteSheet.h"

namespace bb {

bool loadGameSprites(std::vector<std::string>& errors) {
    return SpriteSheet::load(Resources::root() + "/sprites.json", errors);
}

bool startGame(std::vector<std::string>& errors) {
    resetGameStatics();
    bool ok = loadGameSprites(errors);
    std::string error;
    if (!FightTunables::load(&error)) {
        errors.push_back(error);
        ok = false;
    }
    return ok;
}

}  // namespace bb
