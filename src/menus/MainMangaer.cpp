#include "menus/MainMangaer.h"

#include "menus/GlobalAudioPlayer.h"

namespace bb {

namespace {
void showAt(const std::vector<Ref<GameObject>>& list, std::size_t i, bool on) {
    if (i < list.size() && list[i]) list[i]->setActive(on);
}
}  // namespace

void MainMangaer::describe(TypeBuilder<MainMangaer>& t) { t.op("resettimer", &MainMangaer::resettimer); }

void MainMangaer::resettimer() {
    GlobalAudioPlayer::PlayMusic("Music");
    showAt(panels, 2, true);
    showAt(panels, 5, false);
    showAt(panels, 6, false);
    Timer = 0;
}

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
