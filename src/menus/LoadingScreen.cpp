/*
 * Chains two sequences on the component: a short pause, which then starts the load with its
 * progress display.
 */
#include "menus/LoadingScreen.h"

#include "menus/SceneLoadProgress.h"

namespace bb {

void LoadingScreen::onBegin() { startSequence("boot", boot()); }

Sequence LoadingScreen::boot() {
    co_await seconds(1);
    // The third display entry, where MainMenuManager passes its overlay, stays empty here.
    startSequence("load", loadSceneWithProgress("", 1, LoadDisplay{LoadingScreenPercentText, slider, {}}));
}

void LoadingScreen::reflect(Reflector& r) {
    r.field("LoadingScreenPercentText", LoadingScreenPercentText);
    r.field("slider", slider);
}

BB_COMPONENT(LoadingScreen, "loadingscreen");

}  // namespace bb
