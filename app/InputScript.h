#pragma once
// A script of touch-control events at game times (--input FILE), one JSON object a line:
//   {"t": 0.5, "press": "Punch"}   {"t": 0.6, "release": "Punch"}
//   {"t": 1.0, "stick": [1, 0]}    {"t": 2.0, "tap": "resume"}
//   {"t": 3.0, "key": "Escape", "down": true}    {"t": 3.5, "pad": "a", "down": false}
// played through the same controls a finger would use; keys (SDL key names) and gamepad
// buttons (SDL game controller names) go through the real bindings of content/input.json.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace bb {

namespace ui {
class UiInput;
}

struct ScriptEvent {
    double t = 0;  ///< seconds of game time (real time of the run)
    enum class Kind { Press, Release, Tap, Stick, Key, Pad } kind = Kind::Tap;
    std::string control;  ///< the control, or the key or gamepad button
    bool down = true;     ///< keys and gamepad buttons: pressed or let go
    glm::vec2 stick{0.0f};
};

class InputScript {
public:
    /// Reads the file. On a bad line, nullopt and an error naming the file and line, the JSON
    /// path in the line and the problem ("demo.jsonl:3: /t: missing").
    static std::optional<InputScript> load(const std::string& path, std::string& error);
    /// The same, from the text of a script; `file` names it in the errors.
    static std::optional<InputScript> parse(std::string_view text, const std::string& file, std::string& error);

    /// Hands every event due by `now` to the router.
    void play(double now, ui::UiInput& input);
    bool finished() const { return next_ >= events_.size(); }

private:
    std::vector<ScriptEvent> events_;
    std::size_t next_ = 0;
};

}  // namespace bb
