#pragma once
// The key query for game code: keyboard keys by SDL name ("L", "Space", "Escape") and gamepad
// buttons as "Pad " + name ("Pad A", "Pad Start"); names compare without regard to case.
// The UI input router keeps it up to date in the input phase of each frame.
#include <string>
#include <string_view>

namespace bb {

class Input {
public:
    /// Held now.
    static bool getKey(std::string_view name);
    /// Went down in this frame.
    static bool getKeyDown(std::string_view name);
    /// Went up in this frame.
    static bool getKeyUp(std::string_view name);

    /// Records a change (the router calls it). Returns false for a repeat of the same state.
    static bool setKey(std::string_view name, bool down);
    /// Forgets every key (tests, focus loss).
    static void clear();
    /// The comparable form of a key name (lower case).
    static std::string normalise(std::string_view name);
};

}  // namespace bb
