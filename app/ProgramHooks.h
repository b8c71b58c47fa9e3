#pragma once
// The frame hooks the program registers by its options (FrameHook.h says when each point runs).
#include <optional>
#include <string>

#include "FrameHook.h"
#include "base/Options.h"
#include "menus/FightResult.h"
#include "scene/Ref.h"

namespace bb {

class AutoplayBot;
class Engine;
class FightReplays;
class GameManager;
class InputScript;
class MenuAutoplayBot;
class RenderSystem;
class Renderer;
class Trace;
struct PlatformEvent;
struct ScriptEvent;
namespace ui {
class UiInput;
}

/// The keys and pad buttons that leave a saved replay playing in the program.
bool leavesReplay(const PlatformEvent& event);
bool leavesReplay(const ScriptEvent& event);

/// --screenshot PATH: the picture of the frame just run (headless, the only frame drawn); with
/// no path, nothing.
class Screenshot {
public:
    Screenshot(std::string path, RenderSystem& render, Renderer& renderer)
        : path_(std::move(path)), render_(render), renderer_(renderer) {}
    void take();
    /// A picture was asked for and could not be written.
    bool failed() const { return failed_; }

private:
    std::string path_;
    RenderSystem& render_;
    Renderer& renderer_;
    bool failed_ = false;
};

/// --input FILE: hands the script's due events to the controls. While a saved replay plays
/// they go nowhere, but Home or Esc in them still leaves it.
class ScriptPlayer final : public FrameHook {
public:
    /// `base`: the run time the script's times count from.
    ScriptPlayer(InputScript& script, ui::UiInput& input, double base) : script_(script), input_(input), base_(base) {}
    bool beforeFrame(RunState& run) override;

private:
    InputScript& script_;
    ui::UiInput& input_;
    double base_;
};

/// A window's recording replayed: each frame runs on its recorded step; the run ends after the
/// last one.
class RecordedSteps final : public FrameHook {
public:
    explicit RecordedSteps(InputScript& script) : script_(script) {}
    bool beforeFrame(RunState& run) override;

private:
    InputScript& script_;
};

/// --trace: the frame's state changes, once the frame has run.
class TraceFrames final : public FrameHook {
public:
    TraceFrames(Trace& trace, Engine& engine) : trace_(trace), engine_(engine) {}
    bool afterFrame(RunState& run) override;

private:
    Trace& trace_;
    Engine& engine_;
};

/// Broken content stops a run that a script or a direct entry started (status 2, the errors
/// are on standard error); a person in the window is taken back from a broken fight to the
/// menu.
class BrokenContentStop final : public FrameHook {
public:
    BrokenContentStop(Engine& engine, bool stopRun) : engine_(engine), stopRun_(stopRun) {}
    bool afterFrame(RunState& run) override;

private:
    Engine& engine_;
    bool stopRun_;
};

/// A fight entered directly that has nothing to play (no level, no fighter, no enemies) ends
/// the run with status 2 after its first frame, where the fight's set-up ran.
class EnteredFightCheck final : public FrameHook {
public:
    explicit EnteredFightCheck(const Options& options) : options_(options) {}
    bool afterFrame(RunState& run) override;

private:
    const Options& options_;
};

/// With "autoplay.shop" a bot spends its coins on each arrival in the main menu, a frame after
/// the menu has started, before it picks the next level.
class AutoplayShopping final : public FrameHook {
public:
    bool afterFrame(RunState& run) override;

private:
    std::string scene_;
    int framesInMenu_ = -1;
};

/// --autoplay in a fight: the bot plays through the touch controls.
class BotPlay final : public FrameHook {
public:
    BotPlay(AutoplayBot& bot, Engine& engine) : bot_(bot), engine_(engine) {}
    bool afterFrame(RunState& run) override;

private:
    AutoplayBot& bot_;
    Engine& engine_;
};

/// The fight entered or opened in the run: its result line ends a headless or bot-played run
/// (its last frame is the picture asked for); a person in the window goes on from the win or
/// fail panel. A fight still undecided when the run ends is lost.
class FightEnd final : public FrameHook {
public:
    FightEnd(FightWatch& watch, FightReplays& replays, Screenshot& screenshot, bool endsRun)
        : watch_(watch), replays_(replays), screenshot_(screenshot), endsRun_(endsRun) {}
    bool afterFrame(RunState& run) override;
    void end(RunState& run) override;

private:
    FightWatch& watch_;
    FightReplays& replays_;
    Screenshot& screenshot_;
    bool endsRun_;
};

/// --autoplay from launch: the bot plays through the menus, fight after fight, each with a
/// watch of its own started when its scene comes up; one result line a fight, and the run
/// ends after the fights wanted (status 0 only if every one was won). With
/// "autoplay.saveReplay" it presses Save replay on each decided fight's panel.
class MenuFights final : public FrameHook {
public:
    struct Settings {
        int fightsWanted = 1;
        double timeLimit = 600;   ///< seconds of run time, as for FightWatch
        double settle = 0;        ///< as for FightWatch
        bool saveReplays = false;
    };
    MenuFights(MenuAutoplayBot& bot, Engine& engine, FightReplays& replays, ui::UiInput& input, Screenshot& screenshot,
               Settings settings)
        : bot_(bot), engine_(engine), replays_(replays), input_(input), screenshot_(screenshot), settings_(settings) {}
    bool afterFrame(RunState& run) override;
    void end(RunState& run) override;

private:
    MenuAutoplayBot& bot_;
    Engine& engine_;
    FightReplays& replays_;
    ui::UiInput& input_;
    Screenshot& screenshot_;
    Settings settings_;
    std::optional<FightWatch> watch_;
    Ref<GameManager> watched_;
    int fightsDone_ = 0;
    bool allWon_ = true;
    bool fightOpen_ = false;  ///< a fight is on screen and not decided yet
    int saveFrames_ = -1;     ///< frames until the bot's press of Save replay is handled
};

/// --frames N and --seconds S end the run; its last frame is the picture asked for (headless,
/// the only frame drawn). A headless run with neither stops after ten hours of frames a fight.
class RunLimit final : public FrameHook {
public:
    RunLimit(const Options& options, RenderSystem& render, Screenshot& screenshot, double frameTime, int fightsWanted)
        : options_(options), render_(render), screenshot_(screenshot), frameTime_(frameTime),
          fightsWanted_(fightsWanted) {}
    bool over(const RunState& run) const override;
    bool beforeFrame(RunState& run) override;
    bool afterFrame(RunState& run) override;

private:
    const Options& options_;
    RenderSystem& render_;
    Screenshot& screenshot_;
    double frameTime_;
    int fightsWanted_;
};

}  // namespace bb
