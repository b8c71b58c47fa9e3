/*
 * Boots in two steps: the first sequence only waits a second, then starts a second one that does
 * the load and drives the label and slider.
 */
#include "menus/loadingscreen.h"

#include "menus/SceneLoadProgress.h"

namespace bb {

void loadingscreen::onBegin() { startSequence("boot", boot()); }

Sequence loadingscreen::boot() {
    co_await seconds(1);
    startSequence("load", loadSceneWithProgress("", 1, LoadDisplay{LoadingScreenPercentText, slider, {}}));
}

void loadingscreen::reflect(Reflector& r) {
    r.field("LoadingScreenPercentText", LoadingScreenPercentText);
    r.field("slider", slider);
}

BB_COMPONENT(loadingscreen);

}  // namespace bb
