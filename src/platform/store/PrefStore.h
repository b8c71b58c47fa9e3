#pragma once
// The persistent preference store: a flat map from case-sensitive text keys to a 32-bit
// integer, a 32-bit float or a text value, kept in one SQLite table.
//
// Reads and writes work on a memory copy loaded at open. Changes reach the file
//  - at flush(), all pending changes in ONE transaction (a reader in another connection sees
//    either none or all of them; once flush() returns true they survive a crash of the
//    process and, with synchronous=FULL, a power cut);
//  - from update(), which the engine calls every frame with the real (unscaled) seconds
//    since the last frame: changes are committed once the oldest of them is
//    kCommitDelaySeconds old, so always within a second of being made while frames run;
//  - at close() and in the destructor.
//
// Kinds: a key keeps the kind it was last written with. Reading it as another kind returns
// the caller's default (as if absent for that kind; hasKey() still says true). Writing it
// with another kind replaces the value and the kind.
//
// Bad stores: a file that is not a readable SQLite database of this store (truncated,
// garbage, another program's database, wrong table layout) is renamed aside to
// "<path>.bad-<UTC time>", logged as an error naming both files, and replaced by an empty
// store. A store that cannot be opened for other reasons (no permission, locked for longer
// than the busy timeout, folder cannot be made) is left untouched and logged; the store then
// works in memory only (with the file's values when it is merely read-only). Single rows with
// an impossible value are logged and ignored (and left in the file).
//
// Changes are written per key (only keys changed since the last commit), so two programs on
// one file do not undo each other's other keys. A store does not see changes that another
// connection makes after it was opened.
//
// Thread-safe (one mutex), though the game uses it from the main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "store/AppName.h"

namespace bb {

class PrefStore {
public:
    enum class Kind { Int, Float, Text };

    /// Oldest uncommitted change age (real seconds) at which update() commits.
    static constexpr double kCommitDelaySeconds = 0.5;
    /// After a failed commit, update() waits this long (real seconds) before trying again.
    static constexpr double kRetrySeconds = 5.0;
    /// How long one statement waits for another connection's lock (milliseconds).
    static constexpr int kBusyTimeoutMs = 5000;

    /// "$XDG_DATA_HOME/<app>/prefs.sqlite", or "$HOME/.local/share/<app>/prefs.sqlite" when
    /// XDG_DATA_HOME is unset, empty or relative (the XDG rules), <app> the program's name
    /// (store/AppName.h). Empty when neither names an absolute folder, or the program has set
    /// no name: the store never lands in whatever the current folder is.
    static std::string defaultPath();

    /// A memory-only store (nothing is written anywhere) until open() succeeds.
    PrefStore();
    /// Same as PrefStore() followed by open(path).
    explicit PrefStore(const std::string& path);
    /// Commits pending changes and closes.
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    /// Closes the current file (committing), creates missing folders, opens or creates the
    /// store at `path` and loads it. The memory copy is replaced by the file's contents;
    /// changes made while memory-only are dropped. Returns false (logged) when the file cannot
    /// be written: the store is then memory-only, holding the file's values if it could at
    /// least be read (a read-only file), else empty.
    bool open(const std::string& path);
    /// Commits pending changes, closes the file and empties the memory copy.
    void close();
    /// True while backed by a file.
    bool isOpen() const;
    /// File path while open, else empty.
    std::string path() const;

    int32_t getInt(std::string_view key, int32_t fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0.0f) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    void setInt(std::string_view key, int32_t value);
    /// NaN is stored and read back as NaN.
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);

    /// True when a value of any kind is stored under the key.
    bool hasKey(std::string_view key) const;
    /// Kind of the stored value, if any.
    std::optional<Kind> kindOf(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();
    std::size_t size() const;

    /// Commits every pending change in one transaction. True when nothing is left pending
    /// (also when memory-only); false when the write failed (logged; the changes stay
    /// pending and are tried again by the next flush or update).
    bool flush();
    /// Called by the engine every frame with the real seconds since the previous call.
    void update(double realSeconds);
    /// True when changes are waiting to be committed.
    bool hasPendingChanges() const;

private:
    using Value = std::variant<int32_t, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;
    struct Db;

    void closeLocked();
    bool flushLocked();
    bool hasPendingChangesLocked() const;
    void markChanged(std::string_view key);
    void assign(std::string_view key, Value value);
    /// The key's value when it is held as a T; absent otherwise (a key of another kind too).
    template <class T>
    std::optional<T> read(std::string_view key) const;

    mutable std::mutex mutex_;
    std::unique_ptr<Db> db_;
    Values values_;
    std::set<std::string, std::less<>> changed_;  // keys set or deleted since the last commit
    bool clearPending_ = false;                   // deleteAll() since the last commit
    double pendingAge_ = 0.0;                     // real seconds since the oldest pending change
};

}  // namespace bb
