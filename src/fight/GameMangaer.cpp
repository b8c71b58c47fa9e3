#include "fight/GameMangaer.h"

namespace bb {

void GameMangaer::onCreate() { instance = this; }

void GameMangaer::onDestroy() {
    if (instance == this) instance = nullptr;
}

void GameMangaer::reflect(Reflector& r) {
    r.field("panels", panels);
    r.field("coincounterbox", coincounterbox);
    r.field("timeimage", timeimage);
    r.field("PrevPosbeforRevived", PrevPosbeforRevived);
    r.field("usefallitem", usefallitem);
}

void GameMangaer::characteractive() {}
void GameMangaer::increaseprogress() {}
void GameMangaer::showrevivepanel() {}
Sequence GameMangaer::levelcomprocedure() { co_return; }
void GameMangaer::levelfail() {}

BB_COMPONENT(GameMangaer);

}  // namespace bb
