// brawlbelt: the game in a window, or headless on a virtual clock.
#include <csignal>
#include <cstdio>
#include <memory>

#include "Options.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/Settings.h"
#include "platform/Time.h"

using namespace bb;

namespace {
volatile std::sig_atomic_t g_stop = 0;
void onSignal(int) { g_stop = 1; }
}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto parsed = parseOptions(argc, argv, error);
    if (!parsed) {
        std::fprintf(stderr, "brawlbelt: %s\nTry 'brawlbelt --help'.\n", error.c_str());
        return 2;
    }
    Options& options = *parsed;
    if (options.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (!Settings::load(&error)) {
        std::fprintf(stderr, "brawlbelt: %s\n", error.c_str());
        return 2;
    }
    for (const auto& s : options.sets)
        if (!Settings::override(s, &error)) {
            std::fprintf(stderr, "brawlbelt: %s\n", error.c_str());
            return 2;
        }
    if (options.noAds) Settings::set("ads.enabled", false);

    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    Random::seed(options.seed.value_or(1));

    Prefs::open(options.prefs);
    Engine engine;  // the window build swaps in the real clock
    const std::string scene = options.scene.empty() ? "Boot" : options.scene;
    const bool isFile = scene.size() > 5 && scene.substr(scene.size() - 5) == ".json";
    if (!(isFile ? SceneManager::loadSceneFileNow(scene) : SceneManager::loadSceneNow(scene))) {
        std::fprintf(stderr, "brawlbelt: scene '%s' could not be loaded\n", scene.c_str());
        return 2;
    }

    const double frameTime = Settings::getFloat("headless.frameTime", 1.0f / 60.0f);
    long frames = 0;
    while (!g_stop) {
        if (options.frames && frames >= *options.frames) break;
        if (options.seconds && Time::unscaledTime() >= *options.seconds - 1e-9) break;
        engine.runFrames(1, frameTime);
        ++frames;
        if (!options.frames && !options.seconds && frames > 60 * 60 * 10) break;
    }
    Prefs::close();
    return 0;
}
