// What the program costs, measured the way it runs. Each benchmark here is one row of the
// README's performance table:
//  - the headless program plays belt 1 levels 1-5 (the real binary, started as a player would
//    start it, with --timing), in times real time;
//  - a busy fight (1 fighter, 12 enemies, 30 props) in the fight scene of level 5, set up as
//    the program sets it up headless (audio, ads service, UI router, the drawing phase as the
//    headless program has it, the bot at the controls), one frame against Bullet stepping the
//    same number of bodies alone in the same run;
//  - the same frame against the number of enemies (10 to 200);
//  - the program in a window (xvfb-run, Mesa's software renderer) on the busy level: frames
//    per second, and the time from the start to the first frame shown.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "menus/DirectEntry.h"
#include "base/Options.h"
#include "ads/AdNetworkService.h"
#include "audio/AudioSystem.h"
#include "actors/HealthSystem.h"
#include "data/SceneLoader.h"
#include "data/SceneManager.h"
#include "data/Settings.h"
#include "actors/EnemyAI.h"
#include "autoplay/AutoplayBot.h"
#include "input/UiInput.h"
#include "log/Log.h"
#include "PhysicsBaseline.h"
#include "physics/PhysicsSystem.h"
#include "physics/PhysicsWorld.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"
#include "render/NullRenderer.h"
#include "render/RenderSystem.h"
#include "scene/Engine.h"
#include "scene/MainThreadDispatcher.h"
#include "scene/Random.h"
#include "scene/Time.h"
#include "store/Prefs.h"
#include "ui/Canvas.h"
#include "ui/UiDraw.h"
#include "ContentStart.h"

using namespace bb;

namespace {
using WallClock = std::chrono::steady_clock;

// ---- the program itself -------------------------------------------------------------------

struct Timing {
    bool ok = false;
    double startUp = 0, firstFrame = 0, loop = 0, fps = 0, simulated = 0;
    double process = 0;  ///< wall time of the whole run, start to exit
};

// Runs a command line and reads the program's "timing:" line from its standard error.
Timing runProgram(const std::string& command) {
    Timing t;
    const auto start = WallClock::now();
    FILE* pipe = popen((command + " 2>&1 >/dev/null").c_str(), "r");
    if (!pipe) return t;
    std::array<char, 512> line{};
    while (std::fgets(line.data(), int(line.size()), pipe)) {
        long frames = 0;
        double speed = 0;
        if (std::sscanf(line.data(), "timing: start-up=%lfs first-frame=%lfs frames=%ld loop=%lfs fps=%lf simulated=%lfs speed=%lfx",
                        &t.startUp, &t.firstFrame, &frames, &t.loop, &t.fps, &t.simulated, &speed) == 7)
            t.ok = true;
    }
    pclose(pipe);
    t.process = std::chrono::duration<double>(WallClock::now() - start).count();
    return t;
}

std::string program() {
    const char* dir = std::getenv("BB_BUILD_DIR");
    return std::string(dir ? dir : BB_BINARY_DIR) + "/brawlbelt";
}

std::string prefsFile(const std::string& tag) {
    const std::string path = "/tmp/bb-bench-" + tag + "-" + std::to_string(::getpid()) + ".db";
    std::remove(path.c_str());
    return path;
}

// ---- the fight scene as the headless program sets it up -----------------------------------

struct HeadlessFight {
    Engine engine;
    AudioSystem audio{[] {
        AudioSettings s;
        s.useDevice = false;
        s.synthesize = false;
        return s;
    }()};
    NullRenderer renderer;
    RenderSystem render{renderer, [] { return glm::ivec2(1280, 720); }};
    ui::UiInput uiInput;
    AdNetworkService adService{7};
    MainThreadDispatcher mainThread;
    std::optional<AutoplayBot> bot;
    int overlay = 0;

    explicit HeadlessFight(int level) {
        log::setEcho(false);
        Random::seed(7);
        Prefs::deleteAll();
        audio.loadSounds();
        engine.addSubsystem(&render);
        render.drawing = false;  // as the headless program: nothing is seen
        uiInput.loadBindings();
        engine.addSubsystem(&uiInput);
        engine.addSubsystem(&mainThread);
        ui::Canvas::setScreenSize({1280, 720});
        overlay = render.addOverlay([this](Renderer& r) { ui::drawUi(engine.scene(), r); });
        Options options;
        options.mode = 0;
        options.belt = 1;
        options.level = level;
        std::string error;
        enterFight(options, error);
        bot.emplace(uiInput);
        SceneManager::loadSceneNow("01_Game");
    }
    ~HeadlessFight() {
        render.removeOverlay(overlay);
        engine.scene().clearAll();
        engine.removeSubsystem(&mainThread);
        engine.removeSubsystem(&uiInput);
        engine.removeSubsystem(&render);
        Prefs::deleteAll();
    }
    void frame() {
        engine.runFrames(1, 1.0 / 60.0);
        audio.update(Time::unscaledDeltaTime());
        Prefs::update(Time::unscaledDeltaTime());
        bot->update(engine.scene());
    }
    GameObject* fighter() { return engine.scene().findWithTag("Player"); }

    // The bot takes the objective panel away and the fight begins; then the crowd is made to
    // stay: nobody falls, every enemy engages.
    void startCrowd(int enemies, int props) {
        for (int i = 0; i < 600 && !(fighter() && engine.timeScale > 0); ++i) frame();
        GameObject* player = fighter();
        const glm::vec3 at = player ? player->transform().position() : glm::vec3(0.0f);
        static const char* kinds[] = {"EnemyThug", "EnemyKicker", "EnemyBruiser"};
        const int present = int(engine.scene().findObjectsOfType<EnemyAI>().size());
        for (int i = present; i < enemies; ++i) {
            const float side = i % 2 ? 1.0f : -1.0f;
            const int row = i / 2;
            instantiate(Prefab{kinds[i % 3]},
                        at + glm::vec3(side * (2.0f + 1.1f * float(row % 20)), 0.0f, -2.5f + 1.2f * float(row / 20 % 5)),
                        glm::quat(1, 0, 0, 0));
        }
        // Breakable props along the kerb, as the levels place them.
        static const char* things[] = {"BreakableCrate", "BreakableBin"};
        for (int i = 0; i < props; ++i)
            instantiate(Prefab{things[i % 2]}, at + glm::vec3(-15.0f + 1.0f * float(i), 0.0f, 3.5f), glm::quat(1, 0, 0, 0));
        frame();
        for (HealthSystem* h : engine.scene().findObjectsOfType<HealthSystem>()) h->invulnerable = true;
        for (EnemyAI* ai : engine.scene().findObjectsOfType<EnemyAI>()) {
            ai->enableAI = true;
            ai->SetEnemyTactic(ENEMYTACTIC::ENGAGE);
        }
        for (int i = 0; i < 60; ++i) frame();  // the crowd closes in
    }
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Microseconds a frame of the crowd costs, median of `frames` frames.
double crowdFrameMicros(HeadlessFight& fight, int frames) {
    std::vector<double> times;
    for (int i = 0; i < frames; ++i) {
        const auto start = WallClock::now();
        fight.frame();
        times.push_back(std::chrono::duration<double>(WallClock::now() - start).count() * 1e6);
    }
    return median(times);
}

// Bullet alone stepping `bodies` walking bodies: microseconds per frame at 60 frames a second
// (5 steps of 0.02 s in 6 frames).
double bulletFloorMicros(int bodies) {
    PhysicsBaseline floor(bodies);
    std::vector<float> speeds(std::size_t(bodies), 0.0f);
    for (int i = 0; i < 100; ++i) floor.step(speeds.data());
    std::vector<double> times;
    for (int i = 0; i < 600; ++i) {
        for (int u = 0; u < bodies; ++u) speeds[std::size_t(u)] = std::sin(0.05f * float(i + u)) * 2.0f;
        const auto start = WallClock::now();
        floor.step(speeds.data());
        times.push_back(std::chrono::duration<double>(WallClock::now() - start).count() * 1e6);
    }
    return median(times) * 5.0 / 6.0;
}
// Bullet stepping the fight's own world alone, after the crowd has closed in: the same bodies
// and colliders (fighter, enemies, props, the street's ground and walls), no game code around
// them. Microseconds per frame at 60 frames a second (5 steps of 0.02 s in 6 frames).
double sameWorldFloorMicros() {
    PhysicsWorld& world = PhysicsSystem::get().world();
    for (int i = 0; i < 50; ++i) world.step();
    std::vector<double> times;
    for (int i = 0; i < 600; ++i) {
        const auto start = WallClock::now();
        world.step();
        times.push_back(std::chrono::duration<double>(WallClock::now() - start).count() * 1e6);
    }
    return median(times) * 5.0 / 6.0;
}
}  // namespace

static void BM_ProgramHeadlessAutoplayBelt1Levels1to5(benchmark::State& state) {
    double simulated = 0, wall = 0;
    int runs = 0;
    for (auto _ : state) {
        for (int level = 1; level <= 5; ++level) {
            const std::string prefs = prefsFile("autoplay");
            const Timing t = runProgram("SDL_AUDIODRIVER=dummy " + program() +
                                        " --headless --mode 0 --belt 1 --level " + std::to_string(level) +
                                        " --autoplay --seed 7 --timing --prefs " + prefs);
            std::remove(prefs.c_str());
            if (!t.ok) {
                state.SkipWithError("the program gave no timing line");
                return;
            }
            simulated += t.simulated;
            wall += t.process;  // the whole run: start-up, play and exit
        }
        ++runs;
    }
    state.counters["times_real_time"] = wall > 0 ? simulated / wall : 0;
    state.counters["simulated_s"] = simulated / std::max(runs, 1);
}
BENCHMARK(BM_ProgramHeadlessAutoplayBelt1Levels1to5)->Iterations(1)->Unit(benchmark::kSecond);

static void BM_BusyFightFrameAgainstBulletFloor(benchmark::State& state) {
    constexpr int kEnemies = 12, kProps = 30;
    double frame = 0, floor = 0, movingOnly = 0;
    int bodies = 0, colliders = 0;
    for (auto _ : state) {
        HeadlessFight fight(5);
        fight.startCrowd(kEnemies, kProps);
        // The floor is Bullet stepping the same bodies alone: this fight's own world, timed
        // after the game's frames. A synthetic world of only the moving bodies (walking
        // capsules, no props and no street) is kept beside it for comparison.
        bodies = int(fight.engine.scene().findObjectsOfType<Rigidbody>().size());
        colliders = int(fight.engine.scene().findObjectsOfType<Collider>().size());
        frame = crowdFrameMicros(fight, 1200);
        floor = sameWorldFloorMicros();
        movingOnly = bulletFloorMicros(bodies);
    }
    state.counters["frame_us"] = frame;
    state.counters["floor_us"] = floor;
    state.counters["times_floor"] = floor > 0 ? frame / floor : 0;
    state.counters["moving_bodies_floor_us"] = movingOnly;
    state.counters["times_moving_bodies_floor"] = movingOnly > 0 ? frame / movingOnly : 0;
    state.counters["bodies"] = bodies;
    state.counters["colliders"] = colliders;
}
BENCHMARK(BM_BusyFightFrameAgainstBulletFloor)->Iterations(1)->Unit(benchmark::kMillisecond);

static void BM_FightFrameAgainstEnemies(benchmark::State& state) {
    double frame = 0;
    int enemies = 0;
    for (auto _ : state) {
        HeadlessFight fight(5);
        fight.startCrowd(int(state.range(0)), 0);
        enemies = int(fight.engine.scene().findObjectsOfType<EnemyAI>().size());
        frame = crowdFrameMicros(fight, 600);
    }
    state.counters["frame_us"] = frame;
    state.counters["enemies"] = enemies;
}
BENCHMARK(BM_FightFrameAgainstEnemies)->Arg(10)->Arg(200)->Iterations(1)->Unit(benchmark::kMillisecond);

// The window rows need xvfb-run; the program draws with whatever GL the X server gives
// (Mesa's llvmpipe under Xvfb). Swaps do not wait for a vertical blank (vsync off, and Mesa's
// vblank_mode=0), so the figure is what the machine can draw, not the screen's rate.
static void BM_ProgramWindowBusyLevel(benchmark::State& state) {
    Timing t;
    for (auto _ : state) {
        const std::string prefs = prefsFile("window");
        t = runProgram("SDL_AUDIODRIVER=dummy vblank_mode=0 xvfb-run -a -s '-screen 0 1280x720x24' " + program() +
                       " --mode 0 --belt 1 --level 5 --autoplay --seed 7 --frames 900 --set window.vsync=false --timing --prefs " +
                       prefs);
        std::remove(prefs.c_str());
        if (!t.ok) {
            state.SkipWithError("the program in a window gave no timing line (is xvfb-run there?)");
            return;
        }
    }
    state.counters["fps"] = t.fps;
}
BENCHMARK(BM_ProgramWindowBusyLevel)->Iterations(1)->Unit(benchmark::kSecond);

// From the program's start to its first frame on the screen, median of five starts.
static void BM_ProgramWindowStartToFirstFrame(benchmark::State& state) {
    std::vector<double> first, startUp;
    for (auto _ : state) {
        for (int i = 0; i < 5; ++i) {
            const std::string prefs = prefsFile("start");
            const Timing t = runProgram("SDL_AUDIODRIVER=dummy vblank_mode=0 xvfb-run -a -s '-screen 0 1280x720x24' " + program() +
                                        " --mode 0 --belt 1 --level 5 --frames 1 --timing --prefs " + prefs);
            std::remove(prefs.c_str());
            if (!t.ok) {
                state.SkipWithError("the program in a window gave no timing line (is xvfb-run there?)");
                return;
            }
            first.push_back(t.firstFrame);
            startUp.push_back(t.startUp);
        }
    }
    state.counters["first_frame_s"] = median(first);
    state.counters["start_up_s"] = median(startUp);
}
BENCHMARK(BM_ProgramWindowStartToFirstFrame)->Iterations(1)->Unit(benchmark::kSecond);

BB_BENCHMARK_MAIN();
