#pragma once
// The program's replays of fights played in it: every fight is recorded from its load, in
// memory (and into the --record file for the first one), so that its win or fail panel can
// save it; a saved replay chosen in the level list plays in this same program on its recorded
// frames, with a store of its own in memory and the recorded bindings, and ends back in the
// menu with the player's own store and bindings. A replay earns nothing.
#include <chrono>
#include <optional>
#include <string>

#include "menus/FightResult.h"
#include "replays/InputScript.h"
#include "base/Options.h"
#include "replays/Replay.h"
#include "input/InputBindings.h"
#include "menus/ReplayShelf.h"
#include "scene/Engine.h"

namespace bb {

namespace ui {
class UiInput;
}

class FightReplays final : public ReplayShelf, public Subsystem {
public:
    /// `settleSeconds`: as for FightWatch. `frameTime`: a headless frame's time step.
    FightReplays(Engine& engine, ui::UiInput& input, const Options& options, double settleSeconds, double frameTime);
    ~FightReplays() override;

    /// A fight entered from the command line, loaded before the first frame: recorded from
    /// time 0 with this header (and into `file` too, when given).
    bool recordEnteredFight(const nlohmann::json& header, const std::string& file, std::string& error);
    /// After each frame of the run (not of a replay's frames, see playFrame).
    void afterFrame();
    /// At the end of the run: the --record file gets its end line.
    void finish(const std::optional<std::string>& result);

    /// A saved replay is playing: the window's input goes nowhere, the program runs playFrame.
    bool replayRunning() const { return playback_ && playback_->running; }
    /// One recorded frame of the replay, paced to the wall clock in a window. `stop`: the
    /// player asked to leave (Home or Esc). Back in the menu when the replay ends.
    void playFrame(bool stop);

    bool canSave() const override;
    std::string save() override;
    bool playing() const override { return playback_.has_value(); }
    std::vector<Entry> list() override;
    void play(const std::string& file) override;

    void sceneUnloading() override;

private:
    // A saved replay being played, and what it put aside.
    struct Playback {
        std::string file;
        InputScript script;
        Options options;
        double settle = 0;
        double start = 0;  ///< the run's real time at the replayed fight's load
        double end = 0;    ///< the recording's length
        std::chrono::steady_clock::time_point wallStart;
        std::optional<FightWatch> watch;
        std::optional<std::string> recorded;
        double decidedAt = -1;
        bool running = false;
        float timeScale = 1;
        Engine::TimeState resume;  ///< the run's clocks when the replay began
        nlohmann::json statics;    ///< and the carried values (picks, what its fights left)
        // The player's own, given back at the end.
        ui::InputBindings bindings;
    };
    void startRecording(nlohmann::json header, double startTime, const std::string& file);
    void dropRecording();
    void startPlayback(const std::string& file);
    /// How a replay ends: at the end of its recording, left by the player, or never begun.
    enum class Ending { Over, Left, Refused };
    void endPlayback(Ending ending);
    void notice(const std::string& text);

    Engine& engine_;
    ui::UiInput& input_;
    const Options& options_;
    double settle_;
    double frameTime_;

    ReplayRecorder recorder_;
    std::optional<FightWatch> watch_;  ///< the recorded fight's outcome
    bool saved_ = false;
    bool fileRecorded_ = false;  ///< the --record file has had its fight
    bool enteredFile_ = false;   ///< the --record file holds the fight entered from the command line
    std::string recordFile_;     ///< the --record file while its fight is recorded

    FightStart loadStart_;  ///< taken as the last scene load began
    std::uint64_t loads_ = 0, loadsSeen_ = 0;

    std::string wanted_;  ///< a replay asked for from the list
    std::optional<Playback> playback_;
    std::string pendingNotice_;
};

}  // namespace bb
