/*
 * Names, writes and lists the replay files in a folder beside the preference store. Text handed to
 * save goes to a hidden temporary file, is forced to the disk and only then gets its final name,
 * so a save under way does not show in the list. list works the other way: it loads each .jsonl
 * file, checks it with prepareReplay and makes a shelf row of it, either playable with a title and
 * an outcome or refused with a short reason. No state is kept between calls; the folder's path is
 * worked out anew each time.
 */
#include "replays/ReplayFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "replays/InputScript.h"
#include "base/Options.h"
#include "replays/Replay.h"
#include "log/Log.h"
#include "store/PrefStore.h"

namespace bb {

namespace fs = std::filesystem;

namespace {

// A mode outside 0 to 2 counts as monster here, in title and in fileName alike; a new mode needs
// its own case in all three.
const char* modeName(int mode) {
    switch (mode) {
        case 0: return "adventure";
        case 1: return "duel";
        case 2: return "destruction";
        default: return "monster";
    }
}

std::string title(int mode, int belt, int level) {
    switch (mode) {
        case 0: return "Adventure belt " + std::to_string(belt) + " level " + std::to_string(level);
        case 1: return "Duel";
        case 2: return "Destruction level " + std::to_string(level);
        default: return "Monster level " + std::to_string(level);
    }
}

// "won in 48.2s, +150 coins" from "result: won mode=0 belt=1 level=2 time=48.2s coins=+150 stars=3".
std::string outcome(const std::string& line) {
    // The space before the key keeps a longer key with the same ending from matching, and the 2
    // skips that space and the equals sign. In the sample line "time" yields "48.2s". For the last
    // field no space follows, so the length is huge and substr stops at the line's end: "stars"
    // yields "3". A missing key gives an empty string.
    auto field = [&](const std::string& key) {
        const std::size_t at = line.find(" " + key + "=");
        if (at == std::string::npos) return std::string();
        const std::size_t from = at + key.size() + 2;
        return line.substr(from, line.find(' ', from) - from);
    };
    const bool won = line.rfind("result: won", 0) == 0;
    std::string text = won ? "won in " + field("time") : "lost after " + field("time");
    if (won) text += ", " + field("stars") + " stars";
    return text;
}

std::string localTime(std::time_t when, const char* format) {
    std::tm tm{};
    localtime_r(&when, &tm);
    char text[64];
    std::strftime(text, sizeof text, format, &tm);
    return text;
}

// write may take only part of the text, so the loop goes on from what is done; a call interrupted
// by a signal is simply repeated. An empty text succeeds without a write.
bool writeWhole(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::string ReplayFolder::path() {
    const std::string store = PrefStore::defaultPath();
    if (store.empty()) return {};
    return (fs::path(store).parent_path() / "replays").string();
}

// The belt counts only in mode 0 and a duel has no level, so mode 0 with belt 1 and level 2 ends
// in "_adventure_belt1_level2.jsonl", mode 1 in "_duel.jsonl" and mode 2 in
// "_destruction_level2.jsonl".
std::string ReplayFolder::fileName(std::time_t when, int mode, int belt, int level) {
    std::string name = localTime(when, "%Y-%m-%d_%H-%M-%S") + "_" + modeName(mode);
    if (mode == 0) name += "_belt" + std::to_string(belt);
    if (mode != 1) name += "_level" + std::to_string(level);
    return name + ".jsonl";
}

std::string ReplayFolder::save(const std::string& name, const std::string& text, std::string& error) {
    const std::string folder = path();
    if (folder.empty()) {
        error = "no data folder to save into (XDG_DATA_HOME and HOME name none)";
        return {};
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        error = "the folder " + folder + " cannot be made: " + ec.message();
        return {};
    }
    // The temporary file must lie in the same folder, as a hard link cannot cross file systems.
    // Its leading dot and its .part ending both make list pass it over, and O_TRUNC clears what an
    // interrupted save left under the same name.
    const fs::path temp = fs::path(folder) / ("." + name + ".part");
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = temp.string() + ": " + std::strerror(errno);
        return {};
    }
    const bool written = writeWhole(fd, text) && ::fsync(fd) == 0;
    // Kept at once, because close and remove may change errno before the message is built.
    const int writeErrno = errno;
    ::close(fd);
    if (!written) {
        fs::remove(temp, ec);
        error = temp.string() + ": " + std::strerror(writeErrno);
        return {};
    }
    // A second save within the same second gets a number; an existing file is never replaced.
    const std::string stem = name.substr(0, name.size() - 6);
    // The first try uses the name as given, the later ones stem-2 up to stem-99. The stem is the
    // name without its last six characters, so callers must pass a name ending in ".jsonl".
    for (int n = 1; n < 100; ++n) {
        const std::string chosen = n == 1 ? name : stem + "-" + std::to_string(n) + ".jsonl";
        const fs::path target = fs::path(folder) / chosen;
        // link() fails when the name is taken, so two programs cannot replace each other's file.
        if (::link(temp.c_str(), target.c_str()) == 0) {
            // After link the file has two names; removing the temporary one leaves the data under
            // the chosen name.
            fs::remove(temp, ec);
            // The folder's entry too is on the disk before the game says "Saved".
            if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
                ::fsync(dir);
                ::close(dir);
            }
            return chosen;
        }
        if (errno != EEXIST) {
            error = target.string() + ": " + std::strerror(errno);
            fs::remove(temp, ec);
            return {};
        }
    }
    fs::remove(temp, ec);
    error = "too many replays saved at " + stem;
    return {};
}

std::vector<ReplayShelf::Entry> ReplayFolder::list() {
    std::vector<std::pair<fs::file_time_type, ReplayShelf::Entry>> found;
    const std::string folder = path();
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec)) return {};
    for (const fs::directory_entry& f : fs::directory_iterator(folder, ec)) {
        const std::string name = f.path().filename().string();
        if (!f.is_regular_file(ec) || f.path().extension() != ".jsonl" || name.front() == '.') continue;
        ReplayShelf::Entry e;
        e.file = name;
        // A refused file goes by its name, shortened to the row's left half.
        e.title = name.size() <= 30 ? name : name.substr(0, 27) + "...";
        std::string error;
        auto script = InputScript::load(f.path().string(), error);
        // Each file gets fresh Options with nothing chosen, so no choice can disagree with the
        // recording and prepareReplay fills in the fight's own.
        Options options;
        double settle = 0;
        if (script && !script->replayHeader()) error = f.path().string() + ": an input script, not a replay";
        if (script && error.empty() && prepareReplay(*script, f.path().string(), options, settle, error)) {
            e.playable = true;
            e.title = title(options.mode.value_or(0), options.belt.value_or(0), options.level.value_or(0));
            const auto result = recordedResult(*script);
            e.detail = result ? outcome(*result) : "undecided";
        } else {
            // The row says it briefly; the log has the whole reason.
            log::info("Replay list: ", error);
            // This text must match the wording of prepareReplay's error. The version is what
            // stands between it and the next space; if the wording changes, such files are shown
            // as damaged instead.
            const std::string byVersion = "recorded by version ";
            const std::size_t v = error.find(byVersion);
            if (v != std::string::npos)
                e.detail = "made by version " + error.substr(v + byVersion.size(), error.find(' ', v + byVersion.size()) -
                                                                              v - byVersion.size()) +
                           " of the game";
            else if (script && !script->replayHeader()) e.detail = "an input script, not a replay";
            else e.detail = "the file is damaged or cut short";
        }
        const auto written = f.last_write_time(ec);
        // File times have a clock of their own, so the file's age is carried over to the system
        // clock: a file written 60 s ago becomes the system's now minus 60 s.
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
            written - fs::file_time_type::clock::now() + std::chrono::system_clock::now().time_since_epoch());
        if (e.playable) e.detail += ", " + localTime(static_cast<std::time_t>(seconds.count()), "%d %b %H:%M");
        found.emplace_back(written, std::move(e));
    }
    // Newest first; files with equal times go by descending name, so their order does not depend
    // on how the folder is read.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second.file > b.second.file;
    });
    std::vector<ReplayShelf::Entry> entries;
    for (auto& [when, e] : found) entries.push_back(std::move(e));
    return entries;
}

}  // namespace bb
