#include "menus/MainMangaer.h"

namespace bb {

void MainMangaer::reflect(Reflector& r) {
    r.field("panels", panels);
    r.field("LoadingScreen", LoadingScreen);
    r.field("NointernetPanel", NointernetPanel);
    r.field("SearchingOpponentPanel", SearchingOpponentPanel);
    r.field("slider", slider);
    r.field("Countdown", Countdown);
    r.field("LoadingScreenPercentText", LoadingScreenPercentText);
}

BB_COMPONENT(MainMangaer);

}  // namespace bb
