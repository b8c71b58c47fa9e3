#pragma once
// A script of touch-control events at game times (--input FILE), one JSON object a line:
//   {"t": 0.5, "press": "Punch"}   {"t": 0.6, "release": "Punch"}
//   {"t": 1.0, "stick": [1, 0]}    {"t": 2.0, "tap": "resume"}
//   {"t": 3.0, "key": "Escape", "down": true}    {"t": 3.5, "pad": "a", "down": false}
//   {"t": 4.0, "padStick": [0, 1]}    {"t": 4.2, "pointer": "down", "id": -1, "at": [640, 360]}
// played through the same controls a finger would use; keys (SDL key names) and gamepad
// buttons (SDL game controller names) go through the real bindings of content/input.json,
// pointers are window pixels (origin top-left).
//
// A replay recorded in a window also has a line {"t": T, "step": dt} after each frame, the
// frame's time step, so a replay runs the very frames the window ran.
//
// A replay is such a script framed by two more lines: first {"replay": {...}} (what the fight
// was, see Replay.h) and last {"t": T, "end": N, "check": "..."}, the number of event lines
// and a checksum of their text, so a cut or edited file is noticed.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace bb {

namespace ui {
class UiInput;
}

struct ScriptEvent {
    double t = 0;  ///< seconds of game time (real time of the run)
    enum class Kind { Press, Release, Tap, Stick, Key, Pad, PadStick, Pointer } kind = Kind::Tap;
    std::string control;  ///< the control, or the key or gamepad button
    bool down = true;     ///< keys and gamepad buttons: pressed or let go
    glm::vec2 stick{0.0f};  ///< the stick's direction, or a pointer's position
    enum class Phase { Down, Move, Up } phase = Phase::Down;  ///< pointers
    int pointer = 0;                                         ///< pointers: the window's id
};

/// FNV-1a over the event lines of a replay, in order (each line's text and a line end).
std::uint64_t replayChecksum(std::uint64_t sum, const std::string& line);
inline constexpr std::uint64_t kReplayChecksumStart = 14695981039346656037ull;

class InputScript {
public:
    /// Reads the file. On a bad line, nullopt and an error naming the file and line, the JSON
    /// path in the line and the problem ("demo.jsonl:3: /t: missing").
    static std::optional<InputScript> load(const std::string& path, std::string& error);
    /// The same, from the text of a script; `file` names it in the errors.
    static std::optional<InputScript> parse(std::string_view text, const std::string& file, std::string& error);

    /// Hands every event due by `now` to the router.
    void play(double now, ui::UiInput& input);
    /// Takes every event due by `now` without playing it (while a saved replay plays, the
    /// player's input goes nowhere but Home or Esc).
    std::vector<ScriptEvent> take(double now);
    bool finished() const { return next_ >= events_.size(); }

    /// The replay's first line ({"replay": ...}'s value), when the file is a replay.
    const std::optional<nlohmann::json>& replayHeader() const { return header_; }
    /// The replay's end line, when there is one.
    const std::optional<nlohmann::json>& replayEnd() const { return end_; }
    /// Event and step lines.
    std::size_t eventCount() const { return events_.size() + steps_.size(); }
    /// The recording's frames have their own time steps.
    bool stepped() const { return !steps_.empty(); }
    /// The time step of the next recorded frame; nullopt after the last.
    std::optional<double> nextStep() {
        if (nextStep_ >= steps_.size()) return std::nullopt;
        return steps_[nextStep_++];
    }
    std::uint64_t checksum() const { return checksum_; }

private:
    std::vector<ScriptEvent> events_;
    std::vector<double> steps_;
    std::size_t nextStep_ = 0;
    std::optional<nlohmann::json> header_, end_;
    std::uint64_t checksum_ = kReplayChecksumStart;
    std::size_t next_ = 0;
};

}  // namespace bb
