/*
 * Feeds script input or a recorded time step into each frame, then looks at content errors, bots,
 * fight results and limits once the frame has run. The hooks pass their decisions on through
 * RunState (step, leaveReplay, status), and a false return ends the run. While a saved replay
 * plays, run.inReplay holds back script input, recorded steps, the menu bot and the verdict on a
 * fight. Hooks that stop on a decided fight or a limit take the Screenshot on that last frame.
 */
#include "ProgramHooks.h"

#include <cstdio>

#include "Trace.h"
#include "autoplay/AutoplayBot.h"
#include "autoplay/AutoplayShopper.h"
#include "autoplay/MenuAutoplayBot.h"
#include "data/ContentErrors.h"
#include "data/Resources.h"
#include "data/SceneManager.h"
#include "fight/GameManager.h"
#include "input/PlatformEvent.h"
#include "input/UiInput.h"
#include "menus/DirectEntry.h"
#include "render/RenderSystem.h"
#include "render/Renderer.h"
#include "replays/FightReplays.h"
#include "replays/InputScript.h"
#include "replays/Replay.h"
#include "scene/Engine.h"
#include "scene/Time.h"

namespace bb {

namespace {
bool isLeaveKey(const std::string& key) { return key == "Escape" || key == "Home" || key == "AC Home"; }
bool isLeavePadButton(const std::string& button) { return button == "b" || button == "start" || button == "back"; }
}  // namespace

bool leavesReplay(const PlatformEvent& event) {
    return (event.type == PlatformEventType::KeyDown && isLeaveKey(event.key)) ||
           (event.type == PlatformEventType::PadButtonDown && isLeavePadButton(event.button));
}

bool leavesReplay(const ScriptEvent& event) {
    return event.down && ((event.kind == ScriptEvent::Kind::Key && isLeaveKey(event.control)) ||
                          (event.kind == ScriptEvent::Kind::Pad && isLeavePadButton(event.control)));
}

void Screenshot::take() {
    if (path_.empty()) return;
    // The run may end on a frame that was not drawn, such as a fight decided before the limit
    // RunLimit draws for, so it is drawn now.
    if (!render_.drawnThisFrame()) render_.drawFrame();
    if (!renderer_.screenshot(path_)) failed_ = true;
}

bool ScriptPlayer::beforeFrame(RunState& run) {
    if (!run.inReplay) {
        script_.play(Time::unscaledTime() - base_, input_);
        return true;
    }
    // The due events are taken off the script's clock without reaching input_; they are only
    // searched for a leave.
    for (const ScriptEvent& e : script_.take(Time::unscaledTime() - base_))
        if (leavesReplay(e)) run.leaveReplay = true;
    return true;
}

bool RecordedSteps::beforeFrame(RunState& run) {
    if (run.inReplay) return true;  // the saved replay's frames have steps of their own
    run.step = script_.nextStep();
    return run.step.has_value();
}

bool TraceFrames::afterFrame(RunState&) {
    trace_.afterFrame(engine_.scene());
    return true;
}

bool BrokenContentStop::afterFrame(RunState& run) {
    if (ContentErrors::count() == 0) return true;
    // note: only a fight is left for the menu; with no menu to go back to (or a broken menu)
    // the program ends as a scripted run does.
    const bool backToMenu = !stopRun_ && engine_.scene().name == kFightScene &&
                            SceneManager::buildIndexOf("MainMenu") >= 0 && Resources::path("scenes/MainMenu", ".json");
    if (!backToMenu) {
        run.status = 2;
        return false;
    }
    // Without this the same errors would count again next frame, when the scene is no longer the
    // fight, and the run would end with status 2. Clearing before the load keeps errors reported
    // while the menu loads.
    ContentErrors::clear();
    SceneManager::loadSceneNow("MainMenu");
    return true;
}

bool EnteredFightCheck::afterFrame(RunState& run) {
    if (run.frames != 1) return true;
    if (auto missing = missingFightContent(options_)) {
        std::fprintf(stderr, "brawlbelt: %s\n", missing->c_str());
        run.status = 2;
        return false;
    }
    return true;
}

bool AutoplayShopping::afterFrame(RunState&) {
    if (const std::string now = SceneManager::activeSceneName(); now != scene_) {
        scene_ = now;
        framesInMenu_ = now == "MainMenu" ? 0 : -1;
    }
    // The arrival frame sets 0 and counts to 1 here, so the shopper runs on the next frame, at 2.
    // Later frames count past 2, which gives one visit an arrival; -1 stops the count in other
    // scenes.
    if (framesInMenu_ >= 0 && ++framesInMenu_ == 2) AutoplayShopper::beforeLevel();
    return true;
}

bool BotPlay::afterFrame(RunState&) {
    bot_.update(engine_.scene());
    return true;
}

bool FightEnd::afterFrame(RunState& run) {
    if (run.inReplay || replays_.replayRunning()) return true;
    // The watch is asked first so that it keeps running when endsRun_ is false; end() still needs
    // its result then.
    if (watch_.afterFrame() && endsRun_) {
        // The run ends on the decided fight: its last frame is the picture asked for.
        screenshot_.take();
        return false;
    }
    return true;
}

void FightEnd::end(RunState& run) {
    // A fight still undecided when the run ends (time limit, --frames, --seconds) is lost.
    if (!watch_.result() && watch_.sawFight() && endsRun_ && !run.interrupted) watch_.giveUp();
    if (const auto& result = watch_.result()) {
        std::printf("%s\n", result->line().c_str());
        run.status = result->won ? 0 : 1;
    }
}

bool MenuFights::afterFrame(RunState& run) {
    if (GameManager::instance && watched_.get() != GameManager::instance && !replays_.replayRunning()) {
        watched_ = GameManager::instance.get();
        watch_.emplace(Time::unscaledTime() + settings_.timeLimit, settings_.settle);
        fightOpen_ = true;
    }
    if (!run.inReplay) bot_.update(engine_.scene());
    const bool decided = fightOpen_ && !replays_.replayRunning() && watch_->afterFrame();
    if (decided && settings_.saveReplays && saveFrames_ < 0) {
        // The tap sets 2 and the test below lowers it to 1 in the same call. The next decided
        // frame reaches 0 and closes the fight, so the press gets one frame to be handled before
        // leaveFight().
        input_.tap(kSaveReplayControl);
        saveFrames_ = 2;
    }
    // The bot's press of Save replay is handled in the coming frame.
    if (decided && (saveFrames_ < 0 || --saveFrames_ == 0)) {
        saveFrames_ = -1;
        fightOpen_ = false;
        std::printf("%s\n", watch_->result()->line().c_str());
        std::fflush(stdout);
        allWon_ = allWon_ && watch_->result()->won;
        if (++fightsDone_ >= settings_.fightsWanted) {
            screenshot_.take();
            return false;
        }
        bot_.leaveFight();
    }
    return true;
}

void MenuFights::end(RunState& run) {
    // A fight still on when the run ends is lost; so is a run that played fewer fights.
    if (fightOpen_) {
        watch_->giveUp();
        std::printf("%s\n", watch_->result()->line().c_str());
        allWon_ = false;
    }
    if (!allWon_ || fightsDone_ < settings_.fightsWanted) run.status = 1;
}

// The 1e-9 absorbs rounding in the summed frame times: a clock at 0.9999999999 counts as having
// reached a limit of 1 second, instead of running one more frame.
bool RunLimit::over(const RunState& run) const {
    return (options_.frames && run.frames >= *options_.frames) ||
           (options_.seconds && Time::unscaledTime() >= *options_.seconds - 1e-9);
}

// The picture's frame must be picked before it runs. With 10 frames wanted it is the one that
// starts at run.frames 9. With a limit of 1 second and frames of 1/60, a start at 0.983 qualifies
// (0.983 + 0.025) and one at 0.967 does not.
bool RunLimit::beforeFrame(RunState& run) {
    // Headless, the frame of the picture is the only one drawn.
    if (options_.headless && !options_.screenshot.empty())
        render_.drawing = (options_.frames && run.frames + 1 >= *options_.frames) ||
                          (options_.seconds && Time::unscaledTime() + 1.5 * frameTime_ >= *options_.seconds);
    return true;
}

bool RunLimit::afterFrame(RunState& run) {
    if (over(run)) screenshot_.take();
    // The cap is 36000 frames for each fight wanted, which is ten minutes at 60 frames a second;
    // three fights allow 108000.
    return !(options_.headless && !options_.frames && !options_.seconds && run.frames > 60 * 60 * 10 * fightsWanted_);
}

}  // namespace bb
