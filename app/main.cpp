// brawlbelt: the game in a window, or headless on a virtual clock.
#include <charconv>
#include <chrono>
#include <cmath>
#include <thread>

#include <csignal>
#include <filesystem>
#include <future>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "menus/DirectEntry.h"
#include "replays/FightReplays.h"
#include "menus/FightResult.h"
#include "replays/InputScript.h"
#include "base/Options.h"
#include "replays/Replay.h"
#include "ads/AdNetworkService.h"
#include "Trace.h"
#include "autoplay/AutoplayShopper.h"
#include "autoplay/AutoplayBot.h"
#include "fight/GameManager.h"
#include "autoplay/MenuAutoplayBot.h"
#include "menus/ControlEditorBindings.h"
#include "menus/SettingsMenu.h"
#include "menus/GameStart.h"
#include "audio/AudioClipBank.h"
#include "audio/AudioSystem.h"
#include "ui/Canvas.h"
#include "scene/Engine.h"
#include "render/GLRenderer.h"
#include "device/Device.h"
#include "device/Reachability.h"
#include "log/Log.h"
#include "scene/MainThreadDispatcher.h"
#include "render/NullRenderer.h"
#include "store/Prefs.h"
#include "scene/Random.h"
#include "render/RenderSystem.h"
#include "data/ContentErrors.h"
#include "data/Resources.h"
#include "data/SceneManager.h"
#include "data/Settings.h"
#include "scene/Time.h"
#include "ui/UiDraw.h"
#include "input/UiInput.h"
#include "render/Window.h"

using namespace bb;

namespace {
volatile std::sig_atomic_t g_stop = 0;
void onSignal(int) { g_stop = 1; }

int fail(const std::string& message) {
    std::fprintf(stderr, "brawlbelt: %s\n", message.c_str());
    return 2;
}

// A screenshot that cannot be written is known before the run: a folder that does not exist,
// a path that is a folder. (A full disk is only known when writing.)
std::optional<std::string> screenshotPathProblem(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::is_directory(path, ec)) return "--screenshot " + path + ": is a folder";
    const fs::path folder = fs::path(path).parent_path();
    if (!folder.empty() && !fs::is_directory(folder, ec))
        return "--screenshot " + path + ": the folder " + folder.string() + " does not exist";
    return std::nullopt;
}

// The keys and pad buttons that leave a saved replay playing in the program.
bool isLeaveKey(const std::string& key) { return key == "Escape" || key == "Home" || key == "AC Home"; }
bool isLeavePadButton(const std::string& button) { return button == "b" || button == "start" || button == "back"; }

struct Display {
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
};

// A window when playing; headless runs draw nothing unless a screenshot is asked for, and then
// draw into an offscreen GL context.
bool openDisplay(const Options& options, Display& display) {
    if (options.headless && options.screenshot.empty()) {
        display.renderer = std::make_unique<NullRenderer>();
        return true;
    }
    if (options.headless) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowOptions w;
    w.width = Settings::getInt("window.width", 1280);
    w.height = Settings::getInt("window.height", 720);
    w.minWidth = Settings::getInt("window.minWidth", 480);
    w.minHeight = Settings::getInt("window.minHeight", 360);
    w.vsync = Settings::getBool("window.vsync", true) && !options.headless;
    display.window = Window::open(w);
    if (!display.window) return false;
    display.renderer = GLRenderer::create();
    return display.renderer != nullptr;
}

// --pref KEY=VALUE: a key the store holds keeps its kind, and the value must read as one; a
// new key is an integer when the value is a whole number, a float when it is another number,
// and text otherwise.
bool writePref(const std::string& pref, std::string& error) {
    const std::size_t eq = pref.find('=');
    const std::string key = pref.substr(0, eq), value = pref.substr(eq + 1);
    auto whole = [&](int32_t& out) {
        auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), out);
        return ec == std::errc() && p == value.data() + value.size();
    };
    auto number = [&](float& out) {
        auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), out);
        return ec == std::errc() && p == value.data() + value.size() && std::isfinite(out);
    };
    int32_t i = 0;
    float f = 0;
    const auto kind = Prefs::store().kindOf(key);
    using Kind = PrefStore::Kind;
    if (kind == Kind::Int || (!kind && whole(i))) {
        if (!whole(i)) {
            error = "--pref " + key + " holds a whole number, got '" + value + "'";
            return false;
        }
        Prefs::setInt(key, i);
    } else if (kind == Kind::Float || (!kind && number(f))) {
        if (!number(f)) {
            error = "--pref " + key + " holds a number, got '" + value + "'";
            return false;
        }
        Prefs::setFloat(key, f);
    } else {
        Prefs::setString(key, value);
    }
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    setAppName("brawlbelt");
    const auto started = std::chrono::steady_clock::now();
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
    if (!options.screenshot.empty())
        if (auto problem = screenshotPathProblem(options.screenshot)) return fail(*problem);
    // A replay brings the fight it recorded: its seed, choices and settings.
    std::optional<InputScript> script;
    double replaySettle = 0;
    if (!options.input.empty()) {
        script = InputScript::load(options.input, error);
        if (!script || !prepareReplay(*script, options.input, options, replaySettle, error)) return fail(error);
    }
    const bool replaying = script && script->replayHeader();
    // A replay of a fight started from the menus runs on the clocks of that fight, whose load
    // its times count from; --seconds counts from there too.
    const std::optional<FightStart> replayStart = replaying ? recordedStart(*script) : std::nullopt;
    const double replayBase = replayStart ? replayStart->clocks.unscaledTime : 0;
    if (options.seconds) options.seconds = *options.seconds + replayBase;
    if (!Settings::load(&error)) return fail(error);
    for (const auto& s : options.sets)
        if (!Settings::override(s, &error)) return fail(error);
    if (options.noAds) Settings::set("ads.enabled", false);
    if (options.headless) setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The sounds are made on their own threads while the content is read and the window
    // opens; headless runs, where nothing is heard, only measure them.
    std::future<AudioClipBank> sounds = std::async(std::launch::async, [headless = options.headless] {
        AudioClipBank bank;
        bank.synthesize = !headless;
        bank.loadFile(AudioClipBank::defaultPath());
        return bank;
    });

    std::vector<std::string> contentErrors;
    if (!startGame(contentErrors)) {
        for (const auto& e : contentErrors) std::fprintf(stderr, "brawlbelt: %s\n", e.c_str());
        return 2;
    }

    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    Random::seed(options.seed.value_or(1));
    // A replay shows a fight again and earns nothing: the store stays in memory.
    if (!replaying) {
        if (options.prefs.empty() && PrefStore::defaultPath().empty())
            return fail("no data folder for the preference store: XDG_DATA_HOME and HOME name no absolute "
                        "folder; give --prefs PATH");
        Prefs::open(options.prefs);
        for (const std::string& pref : options.prefs_)
            if (!writePref(pref, error)) {
                Prefs::close();
                return fail(error);
            }
    }

    Display display;
    if (!openDisplay(options, display)) {
        Prefs::close();
        return fail("no window could be opened (on a machine without a display, use "
                    "--headless or xvfb-run)");
    }
    // A replay runs the recorded frames on the virtual clock, even in a window (paced there):
    // a window's recording has each frame's step, a headless one the headless frame time.
    const bool stepped = script && script->stepped();
    Engine engine(options.headless || replaying ? nullptr : std::make_unique<RealClock>());
    if (options.clock) engine.clock().setLocalTicks(*options.clock);
    // Headless runs are silent and follow the virtual clock, so a run repeats exactly.
    AudioSettings audioSettings;
    audioSettings.useDevice = !options.headless;
    AudioSystem audio(audioSettings);
    audio.addClips(sounds.get());
    audio.setGroupDb(MixerGroup::Master, Settings::getFloat("audio.master", 0));
    audio.setGroupDb(MixerGroup::Music, Settings::getFloat("audio.music", 0));
    audio.setGroupDb(MixerGroup::Sfx, Settings::getFloat("audio.sfx", 0));
    // The player's own volumes, as the settings screen stored them.
    SettingsMenu::applyStoredVolumes();
    Window* window = display.window.get();
    RenderSystem render(*display.renderer, [window] {
        return window ? window->drawableSize() : glm::ivec2(1280, 720);
    });
    engine.addSubsystem(&render);
    // Headless, nothing is seen: the drawing phase (scene and UI) runs only for the frame a
    // picture is taken of.
    render.drawing = !options.headless;
    // Fingers, keys and the gamepad reach the game only through the on-screen controls.
    ui::UiInput uiInput;
    if (!uiInput.loadBindings({}, &error)) {
        Prefs::close();
        return fail(error);
    }
    // The keys and pad buttons the player chose on the control editor's screen.
    ControlEditorBindings::applyStored(uiInput.bindings);
    if (replaying && !restoreReplayBindings(*script, options.input, uiInput.bindings, error)) {
        Prefs::close();
        return fail(error);
    }
    engine.addSubsystem(&uiInput);
    // The ad networks answer on their own thread; their events reach the game at the start of
    // a frame. A headless run opens no browser.
    AdNetworkService adService(options.seed.value_or(1));
    MainThreadDispatcher mainThread;
    engine.addSubsystem(&mainThread);
    // The simulator's device is online unless the settings say otherwise.
    if (options.headless && Settings::getBool("device.online", true)) device::setReachabilityOverride(true);
    if (options.headless)
        device::setLinkOpener([](const std::string& url) {
            log::info("Headless run: the link ", url, " is not opened");
            return true;
        });
    ui::Canvas::setScreenSize(glm::vec2(window ? window->drawableSize() : glm::ivec2(1280, 720)));
    const int uiOverlay = render.addOverlay([&engine](Renderer& r) { ui::drawUi(engine.scene(), r); });

    if (options.mode && !enterFight(options, error)) {
        Prefs::close();
        return fail(error);
    }
    if (replaying) restoreReplayStore(*script);
    std::optional<Trace> trace;
    if (options.trace) trace.emplace(audio, stdout, options.tracePositions);
    std::optional<AutoplayBot> bot;
    // With no --mode the bot plays from launch through the menus, fight after fight.
    std::optional<MenuAutoplayBot> menuBot;
    const bool fromLaunch = options.autoplay && !options.mode && options.scene.empty();
    const int fightsWanted = options.levels.value_or(1);
    if (options.autoplay) {
        AutoplaySettings settings;
        if (options.autoplayIdle) settings.idleAfter = *options.autoplayIdle;
        const std::string claim = Settings::getString("autoplay.claim", "none");
        if (claim == "double") settings.claimReward = 1;
        else if (claim == "triple") settings.claimReward = 2;
        else if (claim != "none") {
            Prefs::close();
            return fail("setting \"autoplay.claim\" takes none, double or triple, got \"" + claim + "\"");
        }
        if (fromLaunch) {
            // A player going through the belts takes the revive offer's video once a fight.
            AutoplaySettings inMenuRuns = settings;
            inMenuRuns.acceptRevive = true;
            menuBot.emplace(uiInput, MenuAutoplaySettings{.mode = Settings::getInt("autoplay.mode", 0), .fight = inMenuRuns});
        } else {
            bot.emplace(uiInput, settings);
        }
    }
    // A claimed video loads, counts down and pays out (1 s) before the prize is read.
    const double claimSettle = replaying ? replaySettle
                               : options.autoplay && Settings::getString("autoplay.claim", "none") != "none"
                                   ? Settings::getFloat("ads.latency", 0.5f) + Settings::getFloat("ads.duration", 5) + 3.0
                                   : 0.0;
    const double frameTime = Settings::getFloat("headless.frameTime", 1.0f / 60.0f);
    // Every fight is recorded from its load, for "Save replay" (and --record); saved replays
    // play from the level list in this program.
    FightReplays replays(engine, uiInput, options, claimSettle, frameTime);
    // Recording starts with the fight entered: what the player (or the bot) does from here.
    if (options.mode && (!replaying || !options.record.empty()) &&
        !replays.recordEnteredFight(describeFight(options, claimSettle, uiInput.bindings), options.record, error)) {
        Prefs::close();
        return fail(error);
    }
    FightWatch watch(replayBase + options.timeLimit, claimSettle);
    // From launch, each fight has a watch of its own, started when its scene comes up.
    std::optional<FightWatch> fightWatch;
    Ref<GameManager> watched;
    int fightsDone = 0;
    bool allWon = true;
    bool fightOpen = false;  ///< a fight is on screen and not decided yet
    // A headless or bot-played fight ends the program with its result; a person in the window
    // goes on from the win or fail panel.
    const bool endWithFight = options.headless || options.autoplay;

    const std::string scene = !options.scene.empty() ? options.scene : options.mode ? kFightScene : "Boot";
    // A registered scene by name, a scene of content/scenes by name, or a file.
    const bool isFile = scene.size() > 5 && scene.substr(scene.size() - 5) == ".json";
    const bool registered = SceneManager::buildIndexOf(scene) >= 0;
    const std::string file = isFile ? scene : Resources::root() + "/scenes/" + scene + ".json";
    if (!registered && !isFile && !Resources::path("scenes/" + scene, ".json")) {
        Prefs::close();
        return fail("no scene named '" + scene + "' (not in the scene list nor in content/scenes)");
    }
    // A replay of a fight started from the menus begins where that fight began.
    if (replayStart) replayStart->apply(engine);
    if (!(registered ? SceneManager::loadSceneNow(scene) : SceneManager::loadSceneFileNow(file))) {
        Prefs::close();
        return fail("scene '" + scene + "' could not be loaded");
    }

    // With "autoplay.shop" the bot spends its coins on each arrival in the main menu, a frame
    // after the menu has started, before it picks the next level.
    std::string shopScene;
    int framesInMenu = -1;
    bool away = false;  // minimised or not focused: nothing advances, audio pauses
    // A replay in a window keeps to the recording's pace: the frames wait for the wall clock.
    const auto paceStart = std::chrono::steady_clock::now();
    auto paceTo = [&](double seconds) {
        if (options.headless) return;
        std::this_thread::sleep_until(paceStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                      std::chrono::duration<double>(seconds)));
    };
    long frames = 0;
    int status = 0;
    bool shotFailed = false;
    // With "autoplay.saveReplay" the bot from launch presses Save replay on each decided fight's
    // panel; the fight is left once the press has been handled.
    const bool botSaves = Settings::getBool("autoplay.saveReplay", false);
    int saveFrames = -1;
    // Headless, the frame of the picture is the only one drawn.
    auto takeScreenshot = [&] {
        if (options.screenshot.empty()) return;
        if (!render.drawnThisFrame()) render.drawFrame();
        if (!display.renderer->screenshot(options.screenshot)) shotFailed = true;
    };
    // Broken content stops a run that a script or a direct entry started (status 2, the
    // errors are on standard error); a person in the window is taken back from a broken fight
    // to the menu.
    const bool stopOnBrokenContent = options.headless || options.autoplay || options.mode.has_value();
    using Seconds = std::chrono::duration<double>;
    const double startUp = Seconds(std::chrono::steady_clock::now() - started).count();
    double firstFrame = 0;
    const auto loopStart = std::chrono::steady_clock::now();
    while (!g_stop) {
        if (options.frames && frames >= *options.frames) break;
        if (options.seconds && Time::unscaledTime() >= *options.seconds - 1e-9) break;
        // While a saved replay plays, the window's input goes nowhere: Home or Esc ends it.
        const bool inReplay = replays.replayRunning();
        bool leaveReplay = false;
        if (window) {
            PlatformEvent event;
            while (window->pollEvent(event)) {
                if (!inReplay) uiInput.push(event);
                else if ((event.type == PlatformEventType::KeyDown && isLeaveKey(event.key)) ||
                         (event.type == PlatformEventType::PadButtonDown && isLeavePadButton(event.button)))
                    leaveReplay = true;
                switch (event.type) {
                    case PlatformEventType::Quit: g_stop = 1; break;
                    case PlatformEventType::FocusLost:
                    case PlatformEventType::Minimised:
                        if (!options.headless && !away) {
                            away = true;
                            audio.pauseAll();
                        }
                        break;
                    case PlatformEventType::FocusGained:
                    case PlatformEventType::Restored:
                        if (away) {
                            away = false;
                            audio.resumeAll();
                            engine.resyncClock();
                        }
                        break;
                    default: break;
                }
            }
            if (away) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                continue;
            }
        }
        if (script && !inReplay) script->play(Time::unscaledTime() - replayBase, uiInput);
        if (script && inReplay)
            for (const ScriptEvent& e : script->take(Time::unscaledTime() - replayBase))
                if (e.down && ((e.kind == ScriptEvent::Kind::Key && isLeaveKey(e.control)) ||
                               (e.kind == ScriptEvent::Kind::Pad && isLeavePadButton(e.control))))
                    leaveReplay = true;
        if (options.headless && !options.screenshot.empty())
            render.drawing = (options.frames && frames + 1 >= *options.frames) ||
                             (options.seconds && Time::unscaledTime() + 1.5 * frameTime >= *options.seconds);
        if (inReplay) {
            replays.playFrame(leaveReplay);
        } else if (stepped) {
            const auto step = script->nextStep();
            if (!step) break;  // the recording's last frame
            engine.runFrames(1, *step);
            paceTo(Time::unscaledTime() - replayBase);
        } else if (options.headless || replaying) {
            engine.runFrames(1, frameTime);
            paceTo(Time::unscaledTime() - replayBase);
        } else engine.frame();
        replays.afterFrame();
        audio.update(Time::unscaledDeltaTime());
        Prefs::update(Time::unscaledDeltaTime());
        ++frames;
        if (trace) trace->afterFrame(engine.scene());
        if (ContentErrors::count() > 0) {
            // note: only a fight is left for the menu; with no menu to go back to (or a broken
            // menu) the program ends as a scripted run does.
            const bool backToMenu = !stopOnBrokenContent && engine.scene().name == kFightScene &&
                                    SceneManager::buildIndexOf("MainMenu") >= 0 &&
                                    Resources::path("scenes/MainMenu", ".json");
            if (!backToMenu) {
                status = 2;
                break;
            }
            ContentErrors::clear();
            SceneManager::loadSceneNow("MainMenu");
        }
        if (frames == 1 && options.mode) {
            // The fight's set-up ran in the first frame, with time still stopped.
            if (auto missing = missingFightContent(options)) {
                status = fail(*missing);
                break;
            }
        }
        if (bot || menuBot) {
            // On each arrival in the menu a bot-played run may shop before the next level.
            if (const std::string now = SceneManager::activeSceneName(); now != shopScene) {
                shopScene = now;
                framesInMenu = now == "MainMenu" ? 0 : -1;
            }
            if (framesInMenu >= 0 && ++framesInMenu == 2) AutoplayShopper::beforeLevel();
        }
        if (bot) bot->update(engine.scene());
        if (menuBot) {
            if (GameManager::instance && watched.get() != GameManager::instance && !replays.replayRunning()) {
                watched = GameManager::instance.get();
                fightWatch.emplace(Time::unscaledTime() + options.timeLimit, claimSettle);
                fightOpen = true;
            }
            if (!inReplay) menuBot->update(engine.scene());
            const bool decided = fightOpen && !replays.replayRunning() && fightWatch->afterFrame();
            if (decided && botSaves && saveFrames < 0) {
                uiInput.tap(kSaveReplayControl);
                saveFrames = 2;
            }
            // The bot's press of Save replay is handled in the coming frame.
            if (decided && (saveFrames < 0 || --saveFrames == 0)) {
                saveFrames = -1;
                fightOpen = false;
                std::printf("%s\n", fightWatch->result()->line().c_str());
                std::fflush(stdout);
                allWon = allWon && fightWatch->result()->won;
                if (++fightsDone >= fightsWanted) {
                    takeScreenshot();
                    break;
                }
                menuBot->leaveFight();
            }
        } else if (!inReplay && !replays.replayRunning() && watch.afterFrame() && endWithFight) {
            // The run ends on the decided fight: its last frame is the picture asked for.
            takeScreenshot();
            break;
        }
        const bool last = (options.frames && frames >= *options.frames) ||
                          (options.seconds && Time::unscaledTime() >= *options.seconds - 1e-9);
        if (last) takeScreenshot();
        if (window && !options.headless) window->swap();
        if (frames == 1) firstFrame = Seconds(std::chrono::steady_clock::now() - started).count();
        if (options.headless && !options.frames && !options.seconds && frames > 60 * 60 * 10 * fightsWanted) break;
    }
    if (g_stop) takeScreenshot();
    if (options.timing) {
        // The frame loop's rate counts every frame after the first (which pays for warming up).
        const double loop = Seconds(std::chrono::steady_clock::now() - loopStart).count();
        const double steady = loop - (firstFrame - startUp);
        std::fprintf(stderr, "timing: start-up=%.3fs first-frame=%.3fs frames=%ld loop=%.3fs fps=%.1f simulated=%.2fs speed=%.1fx\n",
                     startUp, firstFrame, frames, loop, frames > 1 && steady > 0 ? (frames - 1) / steady : 0.0,
                     Time::unscaledTime(), loop > 0 ? Time::unscaledTime() / loop : 0.0);
    }
    if (status == 0) {
        if (menuBot) {
            // A fight still on when the run ends is lost; so is a run that played fewer fights.
            if (fightOpen) {
                fightWatch->giveUp();
                std::printf("%s\n", fightWatch->result()->line().c_str());
                allWon = false;
            }
            if (!allWon || fightsDone < fightsWanted) status = 1;
        }
        // A fight still undecided when the run ends (time limit, --frames, --seconds) is lost.
        if (!watch.result() && watch.sawFight() && endWithFight && !g_stop) watch.giveUp();
        if (const auto& result = watch.result()) {
            std::printf("%s\n", result->line().c_str());
            status = result->won ? 0 : 1;
        }
        // A picture asked for and not written fails the run, whatever the fight's outcome.
        if (shotFailed) status = 2;
    }
    std::fflush(stdout);
    replays.finish(watch.result() ? std::optional(watch.result()->line()) : std::nullopt);
    // A replay that ends otherwise than its recording did is reported, never passed off.
    if (replaying) {
        const auto recorded = recordedResult(*script);
        const std::string played = watch.result() ? watch.result()->line() : "";
        if (recorded && *recorded != played) {
            std::fprintf(stderr, "brawlbelt: %s: the replay ended otherwise than its recording (%s)\n",
                         options.input.c_str(), recorded->c_str());
            status = 2;
        }
    }
    render.removeOverlay(uiOverlay);
    engine.removeSubsystem(&mainThread);
    engine.removeSubsystem(&uiInput);
    engine.removeSubsystem(&render);
    trace.reset();
    Prefs::close();
    return status;
}
