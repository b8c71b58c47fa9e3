#include "replays/FightReplays.h"

#include "base/Carried.h"

#include <cstdio>
#include <ctime>
#include <thread>

#include "menus/DirectEntry.h"
#include "base/Picks.h"
#include "replays/ReplayFolder.h"
#include "ads/AdNetworkService.h"
#include "data/SceneManager.h"
#include "data/Settings.h"
#include "base/PrefKeys.h"
#include "economy/WeaponSelection.h"
#include "economy/FighterSelection.h"
#include "fight/GameManager.h"
#include "input/UiInput.h"
#include "log/Log.h"
#include "menus/BeltSelection.h"
#include "menus/DestructionMode.h"
#include "menus/MenuNotice.h"
#include "menus/MonsterMode.h"
#include "menus/DuelMenu.h"
#include "menus/LevelSelection.h"
#include "render/ParticleSystem.h"
#include "scene/Scene.h"
#include "scene/Time.h"
#include "store/Prefs.h"

namespace bb {

namespace {
// The fight on screen as the menus chose it, in the command line's terms.
Options chosenFight(const Options& program) {
    Options o = program;
    o.mode = PrefKeys::ModetoPlay().get();
    o.belt = *o.mode == 0 ? Picks::belt : 0;
    o.level = *o.mode == 2 ? Picks::destructionLevel
              : *o.mode == 3 ? Picks::monsterLevel
              : *o.mode == 0 ? Picks::level
                             : 0;
    o.opponent.reset();
    return o;
}
// content/settings.json with the run's --set and --no-ads.
bool applySettings(const Options& o, std::string& error) {
    if (!Settings::load(&error)) return false;
    for (const std::string& s : o.sets)
        if (!Settings::override(s, &error)) return false;
    if (o.noAds) Settings::set("ads.enabled", false);
    return true;
}
}  // namespace

FightReplays::FightReplays(Engine& engine, ui::UiInput& input, const Options& options, double settleSeconds,
                           double frameTime)
    : engine_(engine), input_(input), options_(options), settle_(settleSeconds), frameTime_(frameTime) {
    ReplayShelf::instance = this;
    engine_.addSubsystem(this);
}

FightReplays::~FightReplays() {
    engine_.removeSubsystem(this);
    if (ReplayShelf::instance == this) ReplayShelf::instance = nullptr;
}

void FightReplays::sceneUnloading() {
    loadStart_ = FightStart::now(engine_);
    ++loads_;
}

void FightReplays::startRecording(nlohmann::json header, double startTime, const std::string& file) {
    dropRecording();
    std::string error;
    if (file.empty()) recorder_.begin(header, startTime);
    else if (!recorder_.open(file, header, error, startTime)) log::error(error);
    else recordFile_ = file;
    recorder_.attach(input_);
    watch_.emplace(startTime + options_.timeLimit, settle_);
    saved_ = false;
}

void FightReplays::dropRecording() {
    if (!recordFile_.empty()) finish(std::nullopt);
    recorder_.detach();
    recorder_ = ReplayRecorder();
    watch_.reset();
    saved_ = false;
}

bool FightReplays::recordEnteredFight(const nlohmann::json& header, const std::string& file, std::string& error) {
    dropRecording();
    if (!file.empty()) {
        if (!recorder_.open(file, header, error)) return false;
        recordFile_ = file;
        fileRecorded_ = enteredFile_ = true;
    } else {
        recorder_.begin(header);
    }
    recorder_.attach(input_);
    watch_.emplace(options_.timeLimit, settle_);
    loadsSeen_ = loads_;
    return true;
}

void FightReplays::afterFrame() {
    if (playback_) return;  // a replay is never recorded
    const bool inFight = engine_.scene().name == kFightScene;
    bool begun = false;  // this frame loaded the fight: its step is the menu's, not the fight's
    if (loads_ != loadsSeen_) {
        loadsSeen_ = loads_;
        // Every fight the menus (or a restart) bring up is recorded from its load; the first
        // one goes into the --record file when the run did not enter a fight itself.
        if (inFight) {
            nlohmann::json header = describeFight(chosenFight(options_), settle_, input_.bindings);
            header["start"] = loadStart_.toJson();
            const bool toFile = !options_.record.empty() && !fileRecorded_;
            fileRecorded_ = fileRecorded_ || toFile;
            startRecording(std::move(header), Time::unscaledTime(), toFile ? options_.record : "");
            begun = true;
        } else {
            dropRecording();
        }
    } else if (!inFight && recorder_.recording()) {
        dropRecording();  // left the fight without a load the engine saw (broken content)
    }
    if (watch_) watch_->afterFrame();
    if (recorder_.recording() && !begun && !options_.headless) recorder_.step(Time::unscaledDeltaTime());

    if (!wanted_.empty()) {
        const std::string file = std::move(wanted_);
        wanted_.clear();
        startPlayback(file);
    }
    if (!pendingNotice_.empty() && engine_.scene().name == "MainMenu") {
        if (MenuNotice* n = engine_.scene().findObjectOfType<MenuNotice>(true)) n->Show(pendingNotice_);
        pendingNotice_.clear();
    }
}

void FightReplays::finish(const std::optional<std::string>& enteredResult) {
    if (recordFile_.empty()) return;
    // The entered fight's result is the run's (a fight cut off undecided is lost); otherwise
    // the fight's own watch tells.
    const std::optional<std::string> own =
        watch_ && watch_->result() ? std::optional(watch_->result()->line()) : std::nullopt;
    recorder_.finish(enteredFile_ && enteredResult ? enteredResult : own);
    recordFile_.clear();
}

bool FightReplays::canSave() const { return !playback_ && recorder_.recording() && !saved_; }

std::string FightReplays::save() {
    if (!canSave()) return "Nothing to save";
    const Options fight = chosenFight(options_);
    const std::string name = ReplayFolder::fileName(std::time(nullptr), *fight.mode, *fight.belt, *fight.level);
    std::string error;
    const std::optional<std::string> result =
        watch_ && watch_->result() ? std::optional(watch_->result()->line()) : std::nullopt;
    const std::string written = ReplayFolder::save(name, recorder_.sealed(result), error);
    if (written.empty()) {
        log::error("Replay not saved: ", error);
        // The panel says why in a few words (the reason without the path); the log says where.
        const std::size_t colon = error.rfind(": ");
        return "Not saved: " + (colon == std::string::npos ? error : error.substr(colon + 2));
    }
    saved_ = true;
    log::info("Replay saved: ", ReplayFolder::path(), "/", written);
    return "Saved";
}

std::vector<ReplayShelf::Entry> FightReplays::list() { return ReplayFolder::list(); }

void FightReplays::play(const std::string& file) {
    if (!playback_) wanted_ = file;
}

void FightReplays::notice(const std::string& text) { pendingNotice_ = text; }

void FightReplays::startPlayback(const std::string& file) {
    // The name comes from the folder's own listing; anything else is not played.
    if (file.find('/') != std::string::npos || file.empty() || file.front() == '.') return;
    const std::string path = ReplayFolder::path() + "/" + file;
    std::string error;
    auto script = InputScript::load(path, error);
    Playback p;
    if (script && !script->replayHeader()) error = path + ": an input script, not a replay";
    if (!script || !error.empty() || !prepareReplay(*script, path, p.options, p.settle, error)) {
        log::error(error);
        notice("This replay cannot be played");
        return;
    }
    p.file = file;
    p.script = std::move(*script);
    p.end = *p.options.seconds;  // prepareReplay sets the recording's length
    p.recorded = recordedResult(p.script);
    p.bindings = input_.bindings;

    if (!Prefs::isOpen()) {
        log::error(path, ": not replayed: the player's store is in memory only and cannot be put aside");
        notice("Replays need the preference store on disk");
        return;
    }
    p.timeScale = engine_.timeScale;
    p.resume = engine_.timeState();
    p.statics = snapshotCarried();
    // The replay's own settings for its fight (the program's come back after it).
    if (!applySettings(p.options, error)) {
        log::error(error);
        applySettings(options_, error);
        notice("This replay cannot be played");
        return;
    }
    // The player's store is put away whole (flushed) and the replay gets an empty one in
    // memory, as a replay on the command line has.
    dropRecording();
    Prefs::close();
    // A fight entered from the command line began on a fresh generator and engine.
    const std::optional<FightStart> start = recordedStart(p.script);
    if (!start) {
        Random::seed(p.options.seed.value_or(1));
        resetRecordedCarried();
        ParticleSystem::setSeedCounter(ParticleSystem::kFirstSeedCounter);
        engine_.setTimeState({});
        engine_.timeScale = 1;
        if (AdNetworkService* ads = AdNetworkService::current()) ads->rebase(0);
    }
    if (!enterFight(p.options, error) ||
        !restoreReplayBindings(p.script, path, input_.bindings, error)) {
        log::error(path, ": not replayed: ", error);
        playback_ = std::move(p);
        endPlayback(Ending::Refused);
        return;
    }
    restoreReplayStore(p.script);
    log::info("Replay ", file, " plays");
    input_.sceneUnloading();
    if (start) start->apply(engine_);
    // Playing from here: the fight's scene sees it as it loads (no Save replay, the badge).
    playback_ = std::move(p);
    Playback& q = *playback_;
    q.start = Time::unscaledTime();
    q.running = true;
    SceneManager::loadSceneNow(kFightScene);
    q.wallStart = std::chrono::steady_clock::now();
    q.watch.emplace(q.start + q.options.timeLimit, q.settle);
}

void FightReplays::playFrame(bool stop) {
    Playback& p = *playback_;
    const double now = Time::unscaledTime() - p.start;
    std::optional<double> step = p.script.stepped() ? p.script.nextStep() : std::optional(frameTime_);
    if (stop || !step || now >= p.end - 1e-9 || (p.decidedAt >= 0 && now - p.decidedAt >= 2.5)) {
        endPlayback(stop ? Ending::Left : Ending::Over);
        return;
    }
    p.script.play(now, input_);
    if (engine_.virtualClock()) engine_.runFrames(1, *step);
    else engine_.frameOf(*step);
    p.watch->afterFrame();
    if (p.watch->result() && p.decidedAt < 0) {
        p.decidedAt = Time::unscaledTime() - p.start;
        const std::string line = p.watch->result()->line();
        std::printf("replay %s\n", line.c_str());
        std::fflush(stdout);
    }
    if (options_.headless) return;
    const auto due = p.wallStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                       std::chrono::duration<double>(Time::unscaledTime() - p.start));
    // note: a replay that fell behind (the window was away, a slow frame) goes on from now
    // instead of rushing its frames to catch up.
    const auto late = std::chrono::steady_clock::now() - due;
    if (late > std::chrono::milliseconds(250)) p.wallStart += late;
    else std::this_thread::sleep_until(due);
}

void FightReplays::endPlayback(Ending ending) {
    Playback& p = *playback_;
    std::string said = ending == Ending::Over      ? "Replay over"
                       : ending == Ending::Refused ? "This replay cannot be played"
                                                   : "";
    // A replay that ends otherwise than its recording is reported, never passed off. One
    // played to its end undecided is lost, as its recording was when it was cut off.
    if (p.running && ending == Ending::Over && p.decidedAt < 0) p.watch->giveUp();
    const bool judged = p.running && (ending == Ending::Over || p.decidedAt >= 0);
    const std::string played = p.watch && p.watch->result() ? p.watch->result()->line() : "";
    if (judged && p.recorded && played != *p.recorded) {
        log::error("Replay ", p.file, " ended otherwise than its recording (", *p.recorded, "): ", played);
        said = "This replay ended otherwise than it was recorded";
    }
    input_.sceneUnloading();
    input_.bindings = p.bindings;
    std::string error;
    if (!restoreCarried(p.statics, error)) log::error("replay: the run's values could not be put back: ", error);
    if (!applySettings(options_, error)) log::error(error);
    // The replay's memory store goes; the player's own comes back.
    Prefs::close();
    if (!Prefs::open(options_.prefs)) log::error("prefs: the store could not be opened again after the replay");
    // The run's clocks go on from where they were, as if the replay's frames were its own.
    const double elapsed = p.running ? Time::unscaledTime() - p.start : 0;
    engine_.setTimeState({p.resume.time + elapsed, p.resume.fixedTime + elapsed, p.resume.unscaledTime + elapsed,
                          p.resume.stepPhase});
    if (AdNetworkService* ads = AdNetworkService::current()) ads->rebase(p.resume.unscaledTime + elapsed);
    engine_.timeScale = p.timeScale;
    const std::string file = p.file;
    playback_.reset();
    SceneManager::loadSceneNow("MainMenu");
    loadsSeen_ = loads_;
    log::info("Replay ", file, " over, back in the menu");
    if (!said.empty()) notice(said);
}

}  // namespace bb
