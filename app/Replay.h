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
// before its prize was read. --input on
// such a file plays the same fight again; a replay of another version, or a file cut short or
// edited, is refused before anything runs.
#include <cstdio>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "InputScript.h"
#include "Options.h"

namespace bb {

namespace ui {
class UiInput;
struct InputBindings;
}

/// The version of the game that records and plays replays.
const char* gameVersion();

/// What a recording's first line says about the fight just entered (after enterFight).
nlohmann::json describeFight(const Options& options, double settleSeconds, const ui::InputBindings& bindings);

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

/// Writes every event the router queues to a replay file, as it happens.
class ReplayRecorder {
public:
    ~ReplayRecorder();
    /// Opens the file and writes the first line. False and `error` when it cannot be written.
    bool open(const std::string& path, const nlohmann::json& header, std::string& error);
    /// Records the router's events from now on, each at the run's time when it was queued.
    void attach(ui::UiInput& input);
    /// After each frame of a window: the frame's time step.
    void step(double seconds);
    /// Writes the end line (with the result line, when the fight was decided) and closes.
    void finish(const std::optional<std::string>& result);

private:
    void write(nlohmann::json line);

    std::FILE* file_ = nullptr;
    ui::UiInput* input_ = nullptr;
    std::size_t events_ = 0;
    std::uint64_t checksum_ = kReplayChecksumStart;
};

}  // namespace bb
