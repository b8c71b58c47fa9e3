#pragma once
// The game's door to saved replays: the program keeps the fight being recorded and the folder
// of saved replays, and puts itself here at start; the win and fail panels' "Save replay" and
// the level list's replay panel only ask it. With no shelf (tests, tools) there is nothing to
// save and nothing to list.
#include "base/Carried.h"
#include <string>
#include <vector>

namespace bb {

class ReplayShelf {
public:
    /// One saved replay as the list shows it.
    struct Entry {
        std::string file;     ///< the file's name in the replays folder
        std::string title;    ///< what was fought ("Adventure belt 1 level 2"), or the file name
        std::string detail;   ///< result and date, or why the file is refused
        bool playable = false;  ///< false: foreign version or damaged, never played
    };

    virtual ~ReplayShelf() = default;

    /// The fight on screen has a recording that has not been saved yet.
    virtual bool canSave() const = 0;
    /// Writes the fight's recording into the replays folder. The text to show: "Saved" or why
    /// not.
    virtual std::string save() = 0;
    /// A replay is being played now (nothing of it can be saved).
    virtual bool playing() const = 0;
    /// The saved replays, newest first.
    virtual std::vector<Entry> list() = 0;
    /// Asks for that saved replay to be played (from the next frame on; never for a refused one).
    virtual void play(const std::string& file) = 0;

    /// The program's shelf, or null.
    static inline SceneInstance<ReplayShelf> instance{"ReplayShelf.instance"};
};

}  // namespace bb
