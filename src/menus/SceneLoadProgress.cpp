#include "menus/SceneLoadProgress.h"

#include <algorithm>
#include <cmath>

#include "data/SceneManager.h"
#include "log/Log.h"
#include "scene/GameObject.h"
#include "scene/Time.h"
#include "ui/Slider.h"
#include "ui/Text.h"

namespace bb {

namespace {
void show(const LoadDisplay& d, float progress) {
    if (d.percentText) d.percentText->text = loadPercentText(progress);
    if (d.slider) d.slider->setValue(loadFraction(progress));
}
}  // namespace

float loadFraction(float progress) { return std::clamp(progress / 0.9f, 0.0f, 1.0f); }

int loadPercent(float progress) {
    // note: a hair of tolerance, so that progress 0.45 reads 50 and not 49 after the float
    // division; it never lifts a value by a whole per cent
    return static_cast<int>(std::floor(loadFraction(progress) * 100.0f + 1e-3f));
}

std::string loadPercentText(float progress) { return std::to_string(loadPercent(progress)) + "%"; }

Sequence loadSceneWithProgress(std::string scene, int buildIndex, LoadDisplay display) {
    auto op = buildIndex >= 0 ? SceneManager::loadSceneAsync(buildIndex) : SceneManager::loadSceneAsync(scene);
    const std::string what = buildIndex >= 0 ? "build index " + std::to_string(buildIndex) : "'" + scene + "'";
    if (!op) {
        log::error("Loading scene ", what, " did not start; staying in ", SceneManager::activeSceneName());
        if (display.overlay) display.overlay->setActive(false);
        co_return;
    }
    Time::setTimeScale(1);
    if (display.overlay) display.overlay->setActive(true);
    while (!op->isDone) {
        show(display, op->progress);
        co_await nextFrame();
    }
    // Still here: the new scene did not replace this one.
    log::error("Scene ", what, " could not be loaded; staying in ", SceneManager::activeSceneName());
    if (display.overlay) display.overlay->setActive(false);
}

}  // namespace bb
