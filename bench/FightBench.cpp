// Parts of the fight's cost, headless: one frame (logic, physics, animation, the UI router) of
// a fighter punching in a bare crowd of 3 to 200 enemies that walk up and attack, and the bot
// playing level 1 of belt 1 without the audio, ads and trace the program has. The names say
// what each leaves out; ProgramBench measures the program itself.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "actors/HealthSystem.h"
#include "base/Picks.h"
#include "base/InputManager.h"
#include "base/PrefKeys.h"
#include "economy/UpgradeSeeding.h"
#include "actors/EnemyAI.h"
#include "autoplay/AutoplayBot.h"
#include "fight/GameManager.h"
#include "menus/BeltSelection.h"
#include "menus/LevelSelection.h"
#include "ui/Canvas.h"
#include "scene/Engine.h"
#include "log/Log.h"
#include "render/NullRenderer.h"
#include "store/Prefs.h"
#include "scene/Random.h"
#include "render/RenderSystem.h"
#include "data/SceneLoader.h"
#include "data/SceneManager.h"
#include "scene/Time.h"
#include "input/UiInput.h"
#include "ContentStart.h"

using namespace bb;

namespace {
using WallClock = std::chrono::steady_clock;

// A street 120 m long with the fighter in the middle and the enemies in rows on both sides.
nlohmann::json crowd(int enemies) {
    static const char* kinds[] = {"EnemyThug", "EnemyKicker", "EnemyBruiser"};
    nlohmann::json objects = nlohmann::json::array();
    objects.push_back({{"name", "Ground"},
                       {"layer", "Environment"},
                       {"position", {0, -0.5, 0}},
                       {"components", {{{"type", "BoxCollider"}, {"size", {120, 1, 10}}}}}});
    objects.push_back({{"name", "Input"}, {"components", {{{"type", "InputManager"}}}}});
    objects.push_back({{"template", "FighterKenta"}, {"name", "Fighter"}, {"position", {0, 0, 0}}});
    for (int i = 0; i < enemies; ++i) {
        const double side = i % 2 ? 1 : -1;
        const int row = i / 2;
        objects.push_back({{"template", kinds[i % 3]},
                           {"name", "Enemy" + std::to_string(i)},
                           {"position", {side * (2.0 + 1.1 * (row % 25)), 0, -3.0 + 1.5 * (row / 25 % 5)}}});
    }
    return {{"version", 1}, {"objects", objects}};
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}
}  // namespace

static void BM_FightFrameCrowdOnlyNoLevelUiCameraAudioAdsOrDrawing(benchmark::State& state) {
    log::setEcho(false);
    Random::seed(1);
    PrefKeys::Playerspeedlevel(0).set(3.0f);
    Engine engine;
    std::vector<std::string> errors;
    SceneLoader::loadJson(engine.scene(), crowd(int(state.range(0))), "bench", &errors);
    auto* input = engine.scene().find("Input")->getComponent<InputManager>();
    engine.runFrames(2);
    // Nobody falls, so the crowd stays the size measured for the whole run: hits still land,
    // react and knock down; only the hit points stay.
    for (HealthSystem* health : engine.scene().findObjectsOfType<HealthSystem>()) health->invulnerable = true;
    for (EnemyAI* ai : engine.scene().findObjectsOfType<EnemyAI>()) {
        ai->enableAI = true;
        ai->SetEnemyTactic(ENEMYTACTIC::ENGAGE);
    }
    engine.runFrames(60);  // the crowd closes in

    std::vector<double> frames;
    int frame = 0;
    for (auto _ : state) {
        if (frame % 12 == 0) input->OnTouchScreenInputEvent(frame % 48 < 36 ? "Punch" : "Kick", BUTTONSTATE::PRESS);
        const auto start = WallClock::now();
        engine.runFrames(1);
        const double seconds = std::chrono::duration<double>(WallClock::now() - start).count();
        state.SetIterationTime(seconds);
        frames.push_back(seconds);
        ++frame;
    }
    state.counters["median_us"] = median(frames) * 1e6;
    state.counters["enemies"] = double(engine.scene().findObjectsOfType<EnemyAI>().size());
}
BENCHMARK(BM_FightFrameCrowdOnlyNoLevelUiCameraAudioAdsOrDrawing)->Arg(3)->Arg(12)->Arg(50)->Arg(200)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The whole of level 1, played by the bot on the virtual clock, as `brawlbelt --headless
// --autoplay --mode 0 --belt 1 --level 1` does.
static void BM_AutoplayLevel1NoAudioAdsTraceOrDrawing(benchmark::State& state) {
    log::setEcho(false);
    double game = 0, wall = 0;
    bool won = false;
    for (auto _ : state) {
        Random::seed(7);
        PrefKeys::ModetoPlay().set(0);
        Picks::belt = 1;
        Picks::level = 1;
        std::string error;
        seedUpgradesFromContent(0, 0, &error);

        Engine engine;
        NullRenderer renderer;
        RenderSystem render(renderer, [] { return glm::ivec2(1280, 720); });
        engine.addSubsystem(&render);
        ui::UiInput uiInput;
        uiInput.loadBindings();
        engine.addSubsystem(&uiInput);
        ui::Canvas::setScreenSize({1280, 720});
        AutoplayBot bot(uiInput);

        const auto start = WallClock::now();
        SceneManager::loadSceneNow("01_Game");
        while (!bot.finished() && Time::unscaledTime() < 600) {
            engine.runFrames(1, 1.0 / 60.0);
            bot.update(engine.scene());
        }
        wall = std::chrono::duration<double>(WallClock::now() - start).count();
        game = Time::unscaledTime();
        won = GameManager::instance && GameManager::instance->panels.size() > 2 && GameManager::instance->panels[2] &&
              GameManager::instance->panels[2]->activeInHierarchy();
        state.SetIterationTime(wall);
        engine.scene().clearAll();
        engine.removeSubsystem(&uiInput);
        engine.removeSubsystem(&render);
        Prefs::deleteAll();
    }
    state.counters["game_s"] = game;
    state.counters["times_real_time"] = wall > 0 ? game / wall : 0;
    state.counters["won"] = won ? 1 : 0;
}
BENCHMARK(BM_AutoplayLevel1NoAudioAdsTraceOrDrawing)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(3);

BB_BENCHMARK_MAIN();
