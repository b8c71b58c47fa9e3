#include "Program.h"

#include "store/AppName.h"

#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "data/ContentErrors.h"
#include "data/Resources.h"
#include "data/SceneManager.h"
#include "data/Settings.h"
#include "device/Device.h"
#include "device/Reachability.h"
#include "log/Log.h"
#include "menus/ControlEditorBindings.h"
#include "menus/DirectEntry.h"
#include "menus/GameStart.h"
#include "menus/SettingsMenu.h"
#include "render/GLRenderer.h"
#include "render/NullRenderer.h"
#include "scene/Random.h"
#include "scene/Time.h"
#include "store/Prefs.h"
#include "ui/Canvas.h"
#include "ui/UiDraw.h"

namespace bb {

namespace {
volatile std::sig_atomic_t g_stop = 0;
void onSignal(int) { g_stop = 1; }

using Seconds = std::chrono::duration<double>;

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

void Program::Registrations::add(Engine& engine, Subsystem& subsystem) {
    engine_ = &engine;
    engine.addSubsystem(&subsystem);
    subsystems_.push_back(&subsystem);
}

void Program::Registrations::addOverlay(RenderSystem& render, int overlay) {
    render_ = &render;
    overlay_ = overlay;
}

void Program::Registrations::release() {
    if (render_) render_->removeOverlay(overlay_);
    render_ = nullptr;
    for (auto s = subsystems_.rbegin(); s != subsystems_.rend(); ++s) engine_->removeSubsystem(*s);
    subsystems_.clear();
}

void Program::StoreSession::close() {
    if (closes_) Prefs::close();
    closes_ = false;
}

bool Program::fail(const std::string& message) {
    std::fprintf(stderr, "brawlbelt: %s\n", message.c_str());
    run_.status = 2;
    return false;
}

bool Program::start(int argc, char** argv) {
    // The user's data and cache folders are named after the game.
    setAppName("brawlbelt");
    opened_ = open(argc, argv);
    running_ = opened_;
    return opened_;
}

// A window when playing; headless runs draw nothing unless a screenshot is asked for, and then
// draw into an offscreen GL context.
bool Program::openDisplay() {
    const Options& options = *options_;
    if (options.headless && options.screenshot.empty()) {
        renderer_ = std::make_unique<NullRenderer>();
        return true;
    }
    if (options.headless) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowOptions w;
    w.width = Settings::getInt("window.width", 1280);
    w.height = Settings::getInt("window.height", 720);
    w.minWidth = Settings::getInt("window.minWidth", 480);
    w.minHeight = Settings::getInt("window.minHeight", 360);
    w.vsync = Settings::getBool("window.vsync", true) && !options.headless;
    window_ = Window::open(w);
    if (!window_) return false;
    renderer_ = GLRenderer::create();
    return renderer_ != nullptr;
}

bool Program::open(int argc, char** argv) {
    started_ = std::chrono::steady_clock::now();
    std::string error;
    options_ = parseOptions(argc, argv, error);
    if (!options_) {
        std::fprintf(stderr, "brawlbelt: %s\nTry 'brawlbelt --help'.\n", error.c_str());
        run_.status = 2;
        return false;
    }
    Options& options = *options_;
    if (options.help) {
        std::fputs(kUsage, stdout);
        return false;
    }
    if (!options.screenshot.empty())
        if (auto problem = screenshotPathProblem(options.screenshot)) return fail(*problem);
    // A replay brings the fight it recorded: its seed, choices and settings.
    if (!options.input.empty()) {
        script_ = InputScript::load(options.input, error);
        if (!script_ || !prepareReplay(*script_, options.input, options, replaySettle_, error)) return fail(error);
    }
    replaying_ = script_ && script_->replayHeader();
    // A replay of a fight started from the menus runs on the clocks of that fight, whose load
    // its times count from; --seconds counts from there too.
    replayStart_ = replaying_ ? recordedStart(*script_) : std::nullopt;
    replayBase_ = replayStart_ ? replayStart_->clocks.unscaledTime : 0;
    if (options.seconds) options.seconds = *options.seconds + replayBase_;
    if (!Settings::load(&error)) return fail(error);
    for (const auto& s : options.sets)
        if (!Settings::override(s, &error)) return fail(error);
    if (options.noAds) Settings::set("ads.enabled", false);
    if (options.headless) setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The sounds are made on their own threads while the content is read and the window
    // opens; headless runs, where nothing is heard, only measure them.
    sounds_ = std::async(std::launch::async, [headless = options.headless] {
        AudioClipBank bank;
        bank.synthesize = !headless;
        bank.loadFile(AudioClipBank::defaultPath());
        return bank;
    });

    std::vector<std::string> contentErrors;
    if (!startGame(contentErrors)) {
        for (const auto& e : contentErrors) std::fprintf(stderr, "brawlbelt: %s\n", e.c_str());
        run_.status = 2;
        return false;
    }

    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    Random::seed(options.seed.value_or(1));
    // A replay shows a fight again and earns nothing: the store stays in memory.
    if (!replaying_) {
        if (options.prefs.empty() && PrefStore::defaultPath().empty())
            return fail("no data folder for the preference store: XDG_DATA_HOME and HOME name no absolute "
                        "folder; give --prefs PATH");
        Prefs::open(options.prefs);
    }
    store_.begin();
    if (!replaying_)
        for (const std::string& pref : options.prefs_)
            if (!writePref(pref, error)) return fail(error);

    if (!openDisplay())
        return fail("no window could be opened (on a machine without a display, use "
                    "--headless or xvfb-run)");
    // A replay runs the recorded frames on the virtual clock, even in a window (paced there):
    // a window's recording has each frame's step, a headless one the headless frame time.
    virtualClock_ = options.headless || replaying_;
    engine_ = std::make_unique<Engine>(virtualClock_ ? nullptr : std::make_unique<RealClock>());
    Engine& engine = *engine_;
    if (options.clock) engine.clock().setLocalTicks(*options.clock);
    // Headless runs are silent and follow the virtual clock, so a run repeats exactly.
    AudioSettings audioSettings;
    audioSettings.useDevice = !options.headless;
    audio_.emplace(audioSettings);
    audio_->addClips(sounds_.get());
    audio_->setGroupDb(MixerGroup::Master, Settings::getFloat("audio.master", 0));
    audio_->setGroupDb(MixerGroup::Music, Settings::getFloat("audio.music", 0));
    audio_->setGroupDb(MixerGroup::Sfx, Settings::getFloat("audio.sfx", 0));
    // The player's own volumes, as the settings screen stored them.
    SettingsMenu::applyStoredVolumes();
    Window* window = window_.get();
    render_.emplace(*renderer_, [window] { return window ? window->drawableSize() : glm::ivec2(1280, 720); });
    registrations_.add(engine, *render_);
    // Headless, nothing is seen: the drawing phase (scene and UI) runs only for the frame a
    // picture is taken of.
    render_->drawing = !options.headless;
    // Fingers, keys and the gamepad reach the game only through the on-screen controls.
    ui::UiInput& uiInput = uiInput_.emplace();
    if (!uiInput.loadBindings({}, &error)) return fail(error);
    // The keys and pad buttons the player chose on the control editor's screen.
    ControlEditorBindings::applyStored(uiInput.bindings);
    if (replaying_ && !restoreReplayBindings(*script_, options.input, uiInput.bindings, error)) return fail(error);
    registrations_.add(engine, uiInput);
    // The ad networks answer on their own thread; their events reach the game at the start of
    // a frame. A headless run opens no browser.
    adService_.emplace(options.seed.value_or(1));
    mainThread_.emplace();
    registrations_.add(engine, *mainThread_);
    // The simulator's device is online unless the settings say otherwise.
    if (options.headless && Settings::getBool("device.online", true)) device::setReachabilityOverride(true);
    if (options.headless)
        device::setLinkOpener([](const std::string& url) {
            log::info("Headless run: the link ", url, " is not opened");
            return true;
        });
    ui::Canvas::setScreenSize(glm::vec2(window ? window->drawableSize() : glm::ivec2(1280, 720)));
    registrations_.addOverlay(*render_, render_->addOverlay([&engine](Renderer& r) { ui::drawUi(engine.scene(), r); }));

    if (options.mode && !enterFight(options, error)) return fail(error);
    if (replaying_) restoreReplayStore(*script_);
    if (options.trace) trace_.emplace(*audio_, stdout, options.tracePositions);
    // With no --mode the bot plays from launch through the menus, fight after fight.
    const bool fromLaunch = options.autoplay && !options.mode && options.scene.empty();
    if (options.autoplay) {
        AutoplaySettings settings;
        if (options.autoplayIdle) settings.idleAfter = *options.autoplayIdle;
        const std::string claim = Settings::getString("autoplay.claim", "none");
        if (claim == "double") settings.claimReward = 1;
        else if (claim == "triple") settings.claimReward = 2;
        else if (claim != "none")
            return fail("setting \"autoplay.claim\" takes none, double or triple, got \"" + claim + "\"");
        if (fromLaunch) {
            // A player going through the belts takes the revive offer's video once a fight.
            AutoplaySettings inMenuRuns = settings;
            inMenuRuns.acceptRevive = true;
            menuBot_.emplace(uiInput,
                             MenuAutoplaySettings{.mode = Settings::getInt("autoplay.mode", 0), .fight = inMenuRuns});
        } else {
            bot_.emplace(uiInput, settings);
        }
    }
    // A claimed video loads, counts down and pays out (1 s) before the prize is read.
    const double claimSettle = replaying_ ? replaySettle_
                               : options.autoplay && Settings::getString("autoplay.claim", "none") != "none"
                                   ? Settings::getFloat("ads.latency", 0.5f) + Settings::getFloat("ads.duration", 5) + 3.0
                                   : 0.0;
    frameTime_ = Settings::getFloat("headless.frameTime", 1.0f / 60.0f);
    // Every fight is recorded from its load, for "Save replay" (and --record); saved replays
    // play from the level list in this program.
    replays_.emplace(engine, uiInput, options, claimSettle, frameTime_);
    // Recording starts with the fight entered: what the player (or the bot) does from here.
    if (options.mode && (!replaying_ || !options.record.empty()) &&
        !replays_->recordEnteredFight(describeFight(options, claimSettle, uiInput.bindings), options.record, error))
        return fail(error);
    watch_.emplace(replayBase_ + options.timeLimit, claimSettle);

    const std::string scene = !options.scene.empty() ? options.scene : options.mode ? kFightScene : "Boot";
    // A registered scene by name, a scene of content/scenes by name, or a file.
    const bool isFile = scene.size() > 5 && scene.substr(scene.size() - 5) == ".json";
    const bool registered = SceneManager::buildIndexOf(scene) >= 0;
    const std::string file = isFile ? scene : Resources::root() + "/scenes/" + scene + ".json";
    if (!registered && !isFile && !Resources::path("scenes/" + scene, ".json"))
        return fail("no scene named '" + scene + "' (not in the scene list nor in content/scenes)");
    // A replay of a fight started from the menus begins where that fight began.
    if (replayStart_) replayStart_->apply(engine);
    if (!(registered ? SceneManager::loadSceneNow(scene) : SceneManager::loadSceneFileNow(file)))
        return fail("scene '" + scene + "' could not be loaded");

    registerHooks(claimSettle, frameTime_);
    // A replay in a window keeps to the recording's pace: the frames wait for the wall clock.
    paceStart_ = std::chrono::steady_clock::now();
    startUp_ = Seconds(std::chrono::steady_clock::now() - started_).count();
    loopStart_ = std::chrono::steady_clock::now();
    return true;
}

// The hooks in the order they act on a frame (it decides what a seeded run does).
void Program::registerHooks(double claimSettle, double frameTime) {
    const Options& options = *options_;
    Engine& engine = *engine_;
    const int fightsWanted = options.levels.value_or(1);
    screenshot_.emplace(options.screenshot, *render_, *renderer_);
    if (trace_) hooks_.push_back(std::make_unique<TraceFrames>(*trace_, engine));
    const bool stopOnBrokenContent = options.headless || options.autoplay || options.mode.has_value();
    hooks_.push_back(std::make_unique<BrokenContentStop>(engine, stopOnBrokenContent));
    if (options.mode) hooks_.push_back(std::make_unique<EnteredFightCheck>(options));
    if (options.autoplay) hooks_.push_back(std::make_unique<AutoplayShopping>());
    if (bot_) hooks_.push_back(std::make_unique<BotPlay>(*bot_, engine));
    if (menuBot_) {
        const MenuFights::Settings settings{.fightsWanted = fightsWanted,
                                            .timeLimit = options.timeLimit,
                                            .settle = claimSettle,
                                            .saveReplays = Settings::getBool("autoplay.saveReplay", false)};
        hooks_.push_back(std::make_unique<MenuFights>(*menuBot_, engine, *replays_, *uiInput_, *screenshot_, settings));
    } else {
        // A headless or bot-played fight ends the program with its result; a person in the
        // window goes on from the win or fail panel.
        const bool endWithFight = options.headless || options.autoplay;
        hooks_.push_back(std::make_unique<FightEnd>(*watch_, *replays_, *screenshot_, endWithFight));
    }
    if (script_) hooks_.push_back(std::make_unique<ScriptPlayer>(*script_, *uiInput_, replayBase_));
    if (options.frames || options.seconds || options.headless)
        hooks_.push_back(std::make_unique<RunLimit>(options, *render_, *screenshot_, frameTime, fightsWanted));
    if (script_ && script_->stepped()) hooks_.push_back(std::make_unique<RecordedSteps>(*script_));
}

bool Program::frame() {
    if (!running_) return false;
    running_ = runFrame();
    return running_;
}

void Program::paceTo(double seconds) const {
    if (options_->headless) return;
    std::this_thread::sleep_until(paceStart_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                   std::chrono::duration<double>(seconds)));
}

void Program::stepEngine() {
    if (run_.inReplay) {
        replays_->playFrame(run_.leaveReplay);
    } else if (run_.step) {
        engine_->runFrames(1, *run_.step);
        paceTo(Time::unscaledTime() - replayBase_);
    } else if (virtualClock_) {
        engine_->runFrames(1, frameTime_);
        paceTo(Time::unscaledTime() - replayBase_);
    } else {
        engine_->frame();
    }
}

bool Program::runFrame() {
    if (g_stop) return false;
    for (const auto& hook : hooks_)
        if (hook->over(run_)) return false;
    // While a saved replay plays, the window's input goes nowhere: Home or Esc ends it.
    run_.inReplay = replays_->replayRunning();
    run_.leaveReplay = false;
    run_.step.reset();
    if (window_) {
        PlatformEvent event;
        while (window_->pollEvent(event)) {
            if (!run_.inReplay) uiInput_->push(event);
            else if (leavesReplay(event)) run_.leaveReplay = true;
            switch (event.type) {
                case PlatformEventType::Quit: g_stop = 1; break;
                case PlatformEventType::FocusLost:
                case PlatformEventType::Minimised:
                    if (!options_->headless && !away_) {
                        away_ = true;
                        audio_->pauseAll();
                    }
                    break;
                case PlatformEventType::FocusGained:
                case PlatformEventType::Restored:
                    if (away_) {
                        away_ = false;
                        audio_->resumeAll();
                        engine_->resyncClock();
                    }
                    break;
                default: break;
            }
        }
        if (away_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            return true;
        }
    }
    for (const auto& hook : hooks_)
        if (!hook->beforeFrame(run_)) return false;
    stepEngine();
    replays_->afterFrame();
    audio_->update(Time::unscaledDeltaTime());
    Prefs::update(Time::unscaledDeltaTime());
    ++run_.frames;
    for (const auto& hook : hooks_)
        if (!hook->afterFrame(run_)) return false;
    if (window_ && !options_->headless) window_->swap();
    if (run_.frames == 1) firstFrame_ = Seconds(std::chrono::steady_clock::now() - started_).count();
    return true;
}

int Program::finish() {
    running_ = false;
    if (!opened_) {
        store_.close();
        return run_.status;
    }
    const Options& options = *options_;
    run_.interrupted = g_stop;
    if (run_.interrupted) screenshot_->take();
    if (options.timing) {
        // The frame loop's rate counts every frame after the first (which pays for warming up).
        const double loop = Seconds(std::chrono::steady_clock::now() - loopStart_).count();
        const double steady = loop - (firstFrame_ - startUp_);
        const long frames = run_.frames;
        std::fprintf(stderr, "timing: start-up=%.3fs first-frame=%.3fs frames=%ld loop=%.3fs fps=%.1f simulated=%.2fs speed=%.1fx\n",
                     startUp_, firstFrame_, frames, loop, frames > 1 && steady > 0 ? (frames - 1) / steady : 0.0,
                     Time::unscaledTime(), loop > 0 ? Time::unscaledTime() / loop : 0.0);
    }
    if (run_.status == 0) {
        for (const auto& hook : hooks_) hook->end(run_);
        // A picture asked for and not written fails the run, whatever the fight's outcome.
        if (screenshot_->failed()) run_.status = 2;
    }
    std::fflush(stdout);
    const auto& result = watch_->result();
    replays_->finish(result ? std::optional(result->line()) : std::nullopt);
    // A replay that ends otherwise than its recording did is reported, never passed off.
    if (replaying_) {
        const auto recorded = recordedResult(*script_);
        const std::string played = result ? result->line() : "";
        if (recorded && *recorded != played) {
            std::fprintf(stderr, "brawlbelt: %s: the replay ended otherwise than its recording (%s)\n",
                         options.input.c_str(), recorded->c_str());
            run_.status = 2;
        }
    }
    registrations_.release();
    trace_.reset();
    store_.close();
    return run_.status;
}

}  // namespace bb
