#pragma once
// The saved replays: files of the replays/ folder in the user's data folder (beside the
// preference store: $XDG_DATA_HOME/brawlbelt/replays, else ~/.local/share/brawlbelt/replays).
// The game alone names them, from the saving time and the fight
// ("2026-12-24_16-40-05_adventure_belt1_level2.jsonl"), and writes them whole or not at all.
#include <ctime>
#include <string>
#include <vector>

#include "menus/ReplayShelf.h"

namespace bb {

class ReplayFolder {
public:
    /// The folder; empty when there is no data folder (XDG_DATA_HOME and HOME name none).
    static std::string path();

    /// The file name for a fight saved at `when` (local time): date-time, mode, belt, level.
    static std::string fileName(std::time_t when, int mode, int belt, int level);

    /// Writes `text` as a new file of the folder (made when missing) under that name, through a
    /// temporary file and a rename, so a crash leaves no half file; an existing file of the
    /// same name is kept and the new one gets a number. The name written, or empty and `error`.
    static std::string save(const std::string& name, const std::string& text, std::string& error);

    /// The replays of the folder, newest first, each checked as --input would check it.
    static std::vector<ReplayShelf::Entry> list();
};

}  // namespace bb
