#pragma once
// Replays: a fight recorded with --record FILE is an input script (InputScript.h) of what the
// player did, every touch, key and gamepad event as the input router received it, framed by a
// first line that says what the fight was and a last line that seals the events:
//   {"replay": {"version": "1.0.0", "seed": 9, "mode": 0, "belt": 1, "level": 2, "fighter": 0,
//               "weapon": 0, "sets": [], "noAds": false, "settle": 0, "store": {...}}}
//   {"t": 0.55, "tap": "Fight"}  ...
//   {"t": 31.2, "end": 57, "check": "9f3a...", "result": "result: won mode=0 ..."}
// "store" holds the store values the fight read: the fighter's and weapon's stats and where the
// player put each touch control (null for a key not stored); "bindings" the inputs of each
// button binding, as the player had them; "settle" the seconds a shown win panel was watched
// before its prize was read. A fight started from the menus also has "start": where the fight
// began, {"random": [4 words], "particles": n, "time": s, "fixedTime": s, "realTime": s, "phase": s,
// "timeScale": x, "statics": {...}} (the random generator's state, the engine's clocks, as
// enemies keep the times they read, and what the fights before left in the game's class-wide
// values, as its scene loaded), and its event times count from the fight's load; a
// header without "start" is a fight entered from the command line at time 0. --input on
// such a file plays the same fight again; a replay of another version, or a file cut short or
// edited, is refused before anything runs.
#include <cstdio>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "replays/InputScript.h"
#include "base/Options.h"
#include "scene/Engine.h"
#include "scene/Random.h"

namespace bb {

namespace ui {
class UiInput;
struct InputBindings;
}

/// The name of the win and fail panels' Save replay button (a script may tap it).
inline constexpr const char* kSaveReplayControl = "SaveReplay";

/// The version of the game that records and plays replays.
const char* gameVersion();

/// What a recording's first line says about the fight just entered (after enterFight).
nlohmann::json describeFight(const Options& options, double settleSeconds, const ui::InputBindings& bindings);

/// The game's class-wide values that one fight leaves to the next (the enemy list's stale
/// entries, which place the next enemies; the pickup count, which pays the next prize; the
/// countdown; the flags of the fight under way).

/// Where a fight began: what makes a fight started anywhere in a run repeat from its load.
struct FightStart {
    Random::State random{};
    std::uint64_t particles = 0;  ///< the particle systems' seed counter
    Engine::TimeState clocks;  ///< the engine's times as the fight loaded
    float timeScale = 1;
    /// The carried values as the fight loaded (base/Carried.h), by name.
    nlohmann::json statics;
    /// The state as it is now (taken as the fight's scene loads).
    static FightStart now(const Engine& engine);
    /// Puts the engine and the generator back there (before the recorded fight's scene loads).
    void apply(Engine& engine) const;
    nlohmann::json toJson() const;
};

/// The recorded start of a replay, when its header has one (checked by prepareReplay).
std::optional<FightStart> recordedStart(const InputScript& script);

/// For a script that is a replay: checks it (version, seal, header) and makes `options` the
/// recorded fight's. A choice given on the command line must agree with the recording. False
/// and `error` ("r.jsonl: ...") when the replay cannot be played as recorded.
bool prepareReplay(const InputScript& script, const std::string& path, Options& options, double& settleSeconds,
                   std::string& error);

/// After enterFight: puts the recorded values into the (memory-only) store.
void restoreReplayStore(const InputScript& script);
/// Gives the bindings the recorded inputs. False and `error` when the recording's buttons are
/// not the game's.
bool restoreReplayBindings(const InputScript& script, const std::string& path, ui::InputBindings& bindings,
                           std::string& error);

/// The result line the recording ended with, if any.
std::optional<std::string> recordedResult(const InputScript& script);

/// Records every event the router queues, as it happens: in memory (what "Save replay" writes)
/// and, when opened on a file (--record), into the file as well.
class ReplayRecorder {
public:
    ~ReplayRecorder();
    /// Starts a recording in memory; event times count from `startTime` (the run's real time
    /// at the fight's load).
    void begin(const nlohmann::json& header, double startTime = 0);
    /// The same, written to the file as it goes. False and `error` when it cannot be written.
    bool open(const std::string& path, const nlohmann::json& header, std::string& error, double startTime = 0);
    /// Records the router's events from now on, each at the run's time when it was queued.
    void attach(ui::UiInput& input);
    /// Stops taking the router's events (the recording is kept).
    void detach();
    /// After each frame of a window: the frame's time step.
    void step(double seconds);
    /// Writes the end line (with the result line, when the fight was decided) and closes the
    /// file, if there is one.
    void finish(const std::optional<std::string>& result);
    /// The whole recording so far sealed with its end line: the text of a replay file.
    std::string sealed(const std::optional<std::string>& result) const;
    bool recording() const { return !text_.empty(); }

private:
    void write(nlohmann::json line);
    nlohmann::json endLine(const std::optional<std::string>& result) const;

    std::FILE* file_ = nullptr;
    ui::UiInput* input_ = nullptr;
    std::string text_;  ///< every line so far
    double start_ = 0;
    std::size_t events_ = 0;
    std::uint64_t checksum_ = kReplayChecksumStart;
};

}  // namespace bb
