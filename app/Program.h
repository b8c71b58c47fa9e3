#pragma once
// brawlbelt in three steps: start (options, content, store, window, services, the first scene
// and the frame hooks the options ask for), frame (one call, one frame; an outer loop calls it
// until it says the run is over) and finish (the result lines, the picture, the store closed;
// the exit status):
//   Program program;
//   if (program.start(argc, argv))
//       while (program.frame()) {}
//   return program.finish();
// Exit status: 0 won (or ran to the end), 1 lost, 2 bad options or content.
#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FrameHook.h"
#include "ProgramHooks.h"
#include "Trace.h"
#include "ads/AdNetworkService.h"
#include "audio/AudioClipBank.h"
#include "audio/AudioSystem.h"
#include "autoplay/AutoplayBot.h"
#include "autoplay/MenuAutoplayBot.h"
#include "base/Options.h"
#include "input/UiInput.h"
#include "menus/FightResult.h"
#include "render/Renderer.h"
#include "render/RenderSystem.h"
#include "render/Window.h"
#include "replays/FightReplays.h"
#include "replays/InputScript.h"
#include "replays/Replay.h"
#include "scene/Engine.h"
#include "scene/MainThreadDispatcher.h"

namespace bb {

class Program {
public:
    Program() = default;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    /// Opens the run. False when there is nothing to run: --help, or a failure already told on
    /// standard error (whatever was opened by then is closed; finish() gives the status).
    bool start(int argc, char** argv);
    /// One frame. False once the run is over; from then on it runs nothing.
    bool frame();
    /// Ends the run: the result lines, the picture, the --record file's end line, the store
    /// closed. Returns the exit status.
    int finish();

private:
    bool open(int argc, char** argv);
    bool fail(const std::string& message);
    bool openDisplay();
    bool runFrame();
    void stepEngine();
    void paceTo(double seconds) const;
    void registerHooks(double claimSettle, double frameTime);

    /// The engine's subsystems and the UI's overlay, taken off again when the run ends.
    class Registrations {
    public:
        ~Registrations() { release(); }
        void add(Engine& engine, Subsystem& subsystem);
        void addOverlay(RenderSystem& render, int overlay);
        /// The overlay, then the subsystems, last added first.
        void release();

    private:
        Engine* engine_ = nullptr;
        std::vector<Subsystem*> subsystems_;
        RenderSystem* render_ = nullptr;
        int overlay_ = -1;
    };

    /// The preference store for the run's length: closed, so committed, however the run ends
    /// (a replay's store in memory is let go the same way).
    class StoreSession {
    public:
        ~StoreSession() { close(); }
        void begin() { closes_ = true; }
        void close();

    private:
        bool closes_ = false;
    };

    // In the order they are opened; they are let go in the reverse order.
    std::chrono::steady_clock::time_point started_;
    std::optional<Options> options_;
    std::optional<InputScript> script_;
    double replaySettle_ = 0;
    bool replaying_ = false;
    std::optional<FightStart> replayStart_;
    double replayBase_ = 0;  ///< the run time a replay's times count from
    std::future<AudioClipBank> sounds_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<Engine> engine_;
    std::optional<AudioSystem> audio_;
    std::optional<RenderSystem> render_;
    std::optional<ui::UiInput> uiInput_;
    std::optional<AdNetworkService> adService_;
    std::optional<MainThreadDispatcher> mainThread_;
    Registrations registrations_;
    std::optional<Trace> trace_;
    std::optional<AutoplayBot> bot_;
    std::optional<MenuAutoplayBot> menuBot_;
    std::optional<FightReplays> replays_;
    std::optional<FightWatch> watch_;  ///< the fight entered or opened (without the menu bot)
    std::optional<Screenshot> screenshot_;
    std::vector<std::unique_ptr<FrameHook>> hooks_;

    RunState run_;
    bool running_ = false;  ///< started, and frames still to run
    bool opened_ = false;   ///< start went through
    bool virtualClock_ = false;
    bool away_ = false;  ///< minimised or not focused: nothing advances, audio pauses
    double frameTime_ = 1.0 / 60.0;
    std::chrono::steady_clock::time_point paceStart_, loopStart_;
    double startUp_ = 0, firstFrame_ = 0;

    StoreSession store_;  // last: the store closes before the rest is let go
};

}  // namespace bb
