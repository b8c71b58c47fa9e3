/*
 * Loads a SQLite table of typed values into a map, answers reads from that map and writes changed
 * keys back in batches. Db::open checks the file before altering it and sorts the outcome into
 * four kinds; PrefStore::open then keeps the connection, stays in memory, or moves the file aside
 * and tries once more. Setters touch only the map and note the key; flushLocked later looks each
 * noted key up again and writes or deletes its row. Public instance methods take the mutex,
 * directly or through read and assign, while the Locked helpers and markChanged expect it to be
 * held, as it is not recursive.
 */
#include "store/PrefStore.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>
#include <vector>

#include "log/Log.h"

namespace bb {
namespace {

namespace fs = std::filesystem;

// Marks our files, so that another program's database is never taken for a store ("BBpf").
constexpr const char* kSetApplicationId = "PRAGMA application_id = 1111650406";
constexpr int kApplicationId = 1111650406;

// The value column has no declared type, so SQLite keeps each value in the storage class it was
// bound with, which the loader checks against kind. checkLayout compares these names, types and
// their order, so the two change together.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"
    " value"
    ") WITHOUT ROWID";

// Owns one prepared statement. Copying is deleted because two owners would finalize the same
// handle twice; finalizing a null handle does nothing, so an unprepared one may be destroyed.
struct Statement {
    sqlite3_stmt* handle = nullptr;
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(handle); }
};

// Result codes that say the file itself is not a usable database; anything else (busy, no
// permission, disk full) says nothing about the file's contents.
bool meansUnreadable(int rc) {
    // Extended codes carry the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779, and
    // 779 & 0xff is 11, SQLITE_CORRUPT.
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Decides what happens to the user's file: only Unreadable lets PrefStore::open rename it.
// ReadOnly still delivers the loaded values, while Unavailable delivers none.
enum class Opened { Ok, ReadOnly, Unreadable, Unavailable };

struct OpenResult {
    Opened kind = Opened::Ok;
    std::string problem;
};

// Resolution is one second, so two calls can give the same text; setAside therefore numbers names
// that are taken.
std::string utcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &tm);
    return text;
}

// The text call comes first because it may convert the value, and the byte count then refers to
// the converted form. A NULL column gives an empty string, and an integer gives its digits.
std::string columnText(sqlite3_stmt* s, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return text ? std::string(text, std::size_t(sqlite3_column_bytes(s, column))) : std::string();
}

// Renames an unreadable store out of the way. SQLite usually settles a WAL it found next to
// the file when the connection closes; one that is still there (or a rollback journal) moves
// with the file, as it must never be replayed into the new store. The shared-memory index is
// rebuilt by SQLite and is simply removed.
bool setAside(const std::string& path, std::string& aside, std::string& problem) {
    std::error_code ec;
    const std::string base = path + ".bad-" + utcStamp();
    aside = base;
    // If the plain name is taken the next tries end in -2, -3 and so on. A leftover -wal also
    // counts as taken, since the log moved below would otherwise land on it.
    for (int n = 2; fs::exists(aside, ec) || fs::exists(aside + "-wal", ec); ++n) aside = base + "-" + std::to_string(n);
    // The main file moves first, so when this fails nothing has been moved yet and the caller can
    // leave everything in place.
    fs::rename(path, aside, ec);
    if (ec) {
        problem = ec.message();
        return false;
    }
    // SQLite finds these files by the database's name plus the suffix, so they take the new name
    // and still belong to the moved file.
    for (const char* suffix : {"-wal", "-journal"}) {
        if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, aside + suffix, ec);
    }
    fs::remove(path + "-shm", ec);
    return true;
}

}  // namespace

// One connection with the statements that flushing reuses. It is filled by open and may be
// destroyed after a failure at any stage of it.
struct PrefStore::Db {
    sqlite3* handle = nullptr;
    std::string path;
    Statement upsert, erase, eraseAll, begin, commit, rollback;

    Db() = default;
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;
    ~Db() {
        // Statements must be finalized before their connection closes.
        for (Statement* s : {&upsert, &erase, &eraseAll, &begin, &commit, &rollback}) {
            sqlite3_finalize(s->handle);
            // The Statement members' own destructors run after this body and would finalize the
            // same handles again if they were not cleared.
            s->handle = nullptr;
        }
        sqlite3_close_v2(handle);
    }

    // SQLite reports the most recent failure on the connection, so this has to be read before
    // another call replaces it. The handle is null only when SQLite could not allocate one.
    std::string message() const { return handle ? sqlite3_errmsg(handle) : "out of memory"; }

    OpenResult failure(int rc, const std::string& doing) const {
        return {meansUnreadable(rc) ? Opened::Unreadable : Opened::Unavailable, doing + ": " + message()};
    }

    // Runs a statement whose rows are not needed, and makes it ready for the next run.
    static int run(sqlite3_stmt* s) {
        int rc = sqlite3_step(s);
        while (rc == SQLITE_ROW) rc = sqlite3_step(s);
        // A statement must be reset before it can be bound again. Clearing the bindings also drops
        // the pointers to callers' memory that bindKey and write leave in it.
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        // Success becomes SQLITE_OK, so callers can chain runs and compare with a single code.
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    int runOnce(const char* sql) {
        Statement s;
        const int rc = sqlite3_prepare_v2(handle, sql, -1, &s.handle, nullptr);
        return rc != SQLITE_OK ? rc : run(s.handle);
    }

    // First column of the first row (empty when there is none).
    int queryText(const char* sql, std::string& out) {
        Statement s;
        int rc = sqlite3_prepare_v2(handle, sql, -1, &s.handle, nullptr);
        if (rc != SQLITE_OK) return rc;
        rc = sqlite3_step(s.handle);
        // The text is copied here because SQLite's own buffer goes away when the statement is
        // finalized on return.
        out = rc == SQLITE_ROW ? columnText(s.handle, 0) : std::string();
        return rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    OpenResult checkLayout() {
        Statement info;
        int rc = sqlite3_prepare_v2(handle, "PRAGMA table_info(prefs)", -1, &info.handle, nullptr);
        if (rc != SQLITE_OK) return failure(rc, "reading the table layout");
        struct Column {
            std::string name, type;
            int primaryKey;
        };
        // In a table_info row, column 1 is the name, 2 the declared type and 5 the position in the
        // primary key counted from 1, with 0 for a column outside it.
        std::vector<Column> columns;
        while ((rc = sqlite3_step(info.handle)) == SQLITE_ROW)
            columns.push_back({columnText(info.handle, 1), columnText(info.handle, 2), sqlite3_column_int(info.handle, 5)});
        if (rc != SQLITE_DONE) return failure(rc, "reading the table layout");
        if (columns.empty()) return {Opened::Unreadable, "it has no table 'prefs'"};
        // The size is tested first, so the indexing after it never goes past the end.
        const bool right = columns.size() == 3 && columns[0].name == "key" && columns[0].type == "TEXT" &&
                           columns[0].primaryKey == 1 && columns[1].name == "kind" &&
                           columns[1].type == "INTEGER" && columns[2].name == "value" && columns[2].type.empty();
        if (!right) return {Opened::Unreadable, "table 'prefs' has the wrong columns"};
        return {};
    }

    // Makes the table in a new (empty) database, or checks that an existing one is ours.
    OpenResult prepareSchema() {
        std::string objects;
        int rc = queryText("SELECT count(*) FROM sqlite_master", objects);
        if (rc != SQLITE_OK) return failure(rc, "reading the schema");
        // queryText returns the count as digits. A file SQLite has just created holds no objects
        // and takes this branch.
        if (objects == "0") {
            // Two programs may find the same new file; the transaction and IF NOT EXISTS make
            // the second one's set-up harmless.
            if ((rc = runOnce("BEGIN IMMEDIATE")) != SQLITE_OK) return failure(rc, "creating the table");
            // The table and the id are committed together; a table without the id would be refused
            // as foreign on the next open.
            if ((rc = runOnce(kCreateTable)) != SQLITE_OK || (rc = runOnce(kSetApplicationId)) != SQLITE_OK ||
                (rc = runOnce("COMMIT")) != SQLITE_OK) {
                // The message is taken before the rollback, which would overwrite the connection's
                // last error.
                OpenResult result = failure(rc, "creating the table");
                runOnce("ROLLBACK");
                return result;
            }
            return {};
        }
        std::string id;
        if ((rc = queryText("PRAGMA application_id", id)) != SQLITE_OK) return failure(rc, "reading the schema");
        if (id != std::to_string(kApplicationId)) return {Opened::Unreadable, "it is not a preference store"};
        return checkLayout();
    }

    // Opens or creates the file and loads every valid row into `values`; rows that cannot be
    // a preference are named in `badRows`.
    OpenResult open(const std::string& file, Values& values, std::vector<std::string>& badRows) {
        path = file;
        // NOMUTEX turns off SQLite's own locking of the connection, so calls on it rely on the
        // store's mutex. Opening does not yet read the contents; a garbage file shows up at the
        // first query below.
        int rc = sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
        if (rc != SQLITE_OK) return {Opened::Unavailable, "opening: " + message()};
        sqlite3_extended_result_codes(handle, 1);
        // Set before the first query, so that the checks also wait for a lock held by another
        // connection.
        sqlite3_busy_timeout(handle, kBusyTimeoutMs);

        // Only read until the file is known to be ours: a file set aside must stay as it was.
        std::string check;
        // The full check: the quick one misses keys out of order in the primary key, on which
        // a later write goes astray. The store is small, so this costs little.
        if ((rc = queryText("PRAGMA integrity_check", check)) != SQLITE_OK) return failure(rc, "checking");
        // A sound database answers with the single row "ok"; otherwise the first row describes a
        // problem and goes into the log.
        if (check != "ok") return {Opened::Unreadable, "integrity check failed: " + check};
        if (OpenResult schema = prepareSchema(); schema.kind != Opened::Ok) return schema;

        // SQLite falls back to reading when the file cannot be written (permissions).
        const bool readOnly = sqlite3_db_readonly(handle, "main") == 1;
        if (!readOnly) {
            // WAL keeps readers and the writer out of each other's way; FULL syncs the log at
            // every commit, so a committed flush survives a power cut as well as a crash. Where
            // WAL is not available SQLite keeps its rollback journal, which is just as safe.
            std::string mode;
            if ((rc = queryText("PRAGMA journal_mode = WAL", mode)) != SQLITE_OK) return failure(rc, "setting up");
            if ((rc = runOnce("PRAGMA synchronous = FULL")) != SQLITE_OK) return failure(rc, "setting up");
        }

        Statement select;
        rc = sqlite3_prepare_v2(handle, "SELECT key, kind, value FROM prefs", -1, &select.handle, nullptr);
        if (rc != SQLITE_OK) return failure(rc, "reading");
        // Each accepted row ends in continue; whatever matches no pair of kind and storage class
        // falls through to badRows.
        while ((rc = sqlite3_step(select.handle)) == SQLITE_ROW) {
            std::string key = columnText(select.handle, 0);
            const int kind = sqlite3_column_int(select.handle, 1);
            const int type = sqlite3_column_type(select.handle, 2);
            if (kind == int(Kind::Int) && type == SQLITE_INTEGER) {
                const sqlite3_int64 v = sqlite3_column_int64(select.handle, 2);
                // SQLite integers have 64 bits, so 2147483648 under kind Int is one too large and
                // is reported as a bad row instead of being cut down.
                if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
                    values[std::move(key)] = int32_t(v);
                    continue;
                }
            } else if (kind == int(Kind::Float) && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
                // write widens a float to a double, which is exact, so narrowing gives back the
                // same value.
                values[std::move(key)] = float(sqlite3_column_double(select.handle, 2));
                continue;
            } else if (kind == int(Kind::Float) && type == SQLITE_NULL) {
                values[std::move(key)] = std::numeric_limits<float>::quiet_NaN();
                continue;
            } else if (kind == int(Kind::Text) && type == SQLITE_TEXT) {
                values[std::move(key)] = columnText(select.handle, 2);
                continue;
            }
            // The key is still intact here, because the branches that move it also continue.
            badRows.push_back(std::move(key));
        }
        // The loop also ends on a read error. The rows gathered so far are then discarded by the
        // caller, so a half-loaded store is never used.
        if (rc != SQLITE_DONE) return failure(rc, "reading");
        // Returned only after loading, so the values are available; no write statements are
        // needed, since the caller drops this connection.
        if (readOnly) return {Opened::ReadOnly, "the file cannot be written"};

        // BEGIN IMMEDIATE takes the write lock at once, so waiting for another writer happens
        // before any row is touched. INSERT OR REPLACE renews kind and value together.
        const std::pair<Statement*, const char*> statements[] = {
            {&upsert, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)"},
            {&erase, "DELETE FROM prefs WHERE key = ?1"},
            {&eraseAll, "DELETE FROM prefs"},
            {&begin, "BEGIN IMMEDIATE"},
            {&commit, "COMMIT"},
            {&rollback, "ROLLBACK"},
        };
        for (const auto& [statement, sql] : statements) {
            rc = sqlite3_prepare_v3(handle, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement->handle, nullptr);
            if (rc != SQLITE_OK) return failure(rc, "preparing");
        }
        return {};
    }

    int bindKey(sqlite3_stmt* s, std::string_view key) {
        // SQLITE_STATIC makes no copy, so the key's memory must last until run clears the binding.
        // The keys come from strings in changed_, so even an empty one has a non-null pointer and
        // is not bound as NULL.
        return sqlite3_bind_text64(s, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    }

    int write(std::string_view key, const Value& value) {
        sqlite3_stmt* s = upsert.handle;
        bindKey(s, key);
        // The variant index is the stored kind: 0 for int32_t, 1 for float, 2 for text. Reordering
        // Value or Kind would change the meaning of files already written.
        sqlite3_bind_int(s, 2, int(value.index()));
        if (const auto* i = std::get_if<int32_t>(&value)) {
            sqlite3_bind_int(s, 3, *i);
        } else if (const auto* f = std::get_if<float>(&value)) {
            // SQLite cannot hold a NaN as a REAL; a NULL float stands for it.
            if (std::isnan(*f)) sqlite3_bind_null(s, 3);
            else sqlite3_bind_double(s, 3, double(*f));
        } else {
            const std::string& text = std::get<std::string>(value);
            sqlite3_bind_text64(s, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
        return run(s);
    }

    // Deleting a key that has no row succeeds, which covers a key set and deleted again between
    // two commits.
    int remove(std::string_view key) {
        bindKey(erase.handle, key);
        return run(erase.handle);
    }
};

std::string PrefStore::defaultPath() {
    fs::path base;
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (appName().empty()) return {};
    // A relative XDG_DATA_HOME falls through to HOME: with "data" and "/home/me" and the name
    // "app", the result is /home/me/.local/share/app/prefs.sqlite.
    if (data && *data && fs::path(data).is_absolute()) base = data;
    else if (home && *home && fs::path(home).is_absolute()) base = fs::path(home) / ".local" / "share";
    else return {};
    return (base / appName() / "prefs.sqlite").string();
}

PrefStore::PrefStore() = default;

// The result of open is dropped here; isOpen() tells whether a file is behind the store.
PrefStore::PrefStore(const std::string& path) { open(path); }

PrefStore::~PrefStore() { close(); }

bool PrefStore::open(const std::string& path) {
    std::lock_guard lock(mutex_);
    // Commits to the previous file first, while values_ still holds what its pending keys refer
    // to.
    closeLocked();
    if (!values_.empty())
        log::info("prefs: ", values_.size(), " values set before ", path, " was opened are dropped");
    // Cleared before any step that can fail, so the failure returns below leave an empty map
    // unless a read-only file filled it.
    values_.clear();

    std::error_code ec;
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    if (ec) {
        log::error("prefs: cannot create the folder ", parent.string(), ": ", ec.message(),
                   "; preferences are kept in memory only");
        return false;
    }
    if (fs::exists(path, ec) && !fs::is_regular_file(path, ec)) {
        log::error("prefs: ", path, " is not a file; preferences are kept in memory only");
        return false;
    }

    // The first pass may end by moving a bad file away, and the second then creates a new one. A
    // second unreadable result is only logged, so files are not set aside in a loop.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // The connection and both containers are new for each pass, so nothing from a failed load
        // reaches the next.
        auto db = std::make_unique<Db>();
        Values loaded;
        std::vector<std::string> badRows;
        const OpenResult result = db->open(path, loaded, badRows);
        if (result.kind == Opened::Ok || result.kind == Opened::ReadOnly) {
            for (const std::string& key : badRows)
                log::error("prefs: ", path, ": the value under key \"", key, "\" is not a valid preference; ignored");
            values_ = std::move(loaded);
            // db_ stays null, so later changes are not noted as pending and no commit is tried.
            if (result.kind == Opened::ReadOnly) {
                log::error("prefs: ", path, " is read-only; its values are loaded but changes are kept in memory only");
                return false;
            }
            db_ = std::move(db);
            return true;
        }
        db.reset();  // the file must be closed before it can be renamed
        if (result.kind == Opened::Unreadable && attempt == 0) {
            std::string aside, problem;
            if (setAside(path, aside, problem)) {
                log::error("prefs: ", path, " is unreadable (", result.problem, "); kept as ", aside,
                           " and replaced by an empty store");
                continue;
            }
            log::error("prefs: ", path, " is unreadable (", result.problem, ") and cannot be renamed aside (",
                       problem, "); preferences are kept in memory only");
            return false;
        }
        log::error("prefs: cannot open ", path, " (", result.problem, "); preferences are kept in memory only");
        return false;
    }
    return false;
}

void PrefStore::close() {
    std::lock_guard lock(mutex_);
    closeLocked();
    values_.clear();
}

// Gives pending changes one last try; if that fails they are logged and forgotten, as the
// connection goes away. values_ is left for the caller to clear.
void PrefStore::closeLocked() {
    if (db_ && !flushLocked())
        log::error("prefs: ", db_->path, " closed with unsaved changes");
    db_.reset();
    changed_.clear();
    clearPending_ = false;
    pendingAge_ = 0.0;
}

bool PrefStore::isOpen() const {
    std::lock_guard lock(mutex_);
    return db_ != nullptr;
}

std::string PrefStore::path() const {
    std::lock_guard lock(mutex_);
    return db_ ? db_->path : std::string();
}

template <class T>
std::optional<T> PrefStore::read(std::string_view key) const {
    // The value is copied out while the lock is held, so no caller keeps a reference into the map.
    // get_if gives null for another kind, which ends as the fallback.
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    const T* v = it == values_.end() ? nullptr : std::get_if<T>(&it->second);
    return v ? std::optional<T>(*v) : std::nullopt;
}

int32_t PrefStore::getInt(std::string_view key, int32_t fallback) const {
    return read<int32_t>(key).value_or(fallback);
}

float PrefStore::getFloat(std::string_view key, float fallback) const {
    return read<float>(key).value_or(fallback);
}

std::string PrefStore::getString(std::string_view key, std::string_view fallback) const {
    if (auto v = read<std::string>(key)) return std::move(*v);
    return std::string(fallback);
}

void PrefStore::setInt(std::string_view key, int32_t value) { assign(key, value); }

void PrefStore::setFloat(std::string_view key, float value) { assign(key, value); }

// A string_view converts to std::string only explicitly, so the text is built here before it
// becomes a Value.
void PrefStore::setString(std::string_view key, std::string_view value) { assign(key, std::string(value)); }

void PrefStore::assign(std::string_view key, Value value) {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) values_.emplace(std::string(key), std::move(value));
    else it->second = std::move(value);
    // The key is noted even when the new value equals the old one; values are not compared.
    markChanged(key);
}

bool PrefStore::hasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.find(key) != values_.end();
}

std::optional<PrefStore::Kind> PrefStore::kindOf(std::string_view key) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return Kind(it->second.index());
}

void PrefStore::deleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    // A missing key returns before markChanged, so deleting it causes no commit.
    if (it == values_.end()) return;
    values_.erase(it);
    markChanged(key);
}

void PrefStore::deleteAll() {
    std::lock_guard lock(mutex_);
    values_.clear();
    if (!db_) return;
    // Tested before the flags below change, so a wait already running keeps its age.
    if (!hasPendingChangesLocked()) pendingAge_ = 0.0;
    // Deleting all rows covers the keys noted so far. Keys set afterwards are noted anew: set a,
    // deleteAll, set b becomes a full delete followed by writing b.
    changed_.clear();
    clearPending_ = true;
}

std::size_t PrefStore::size() const {
    std::lock_guard lock(mutex_);
    return values_.size();
}

void PrefStore::markChanged(std::string_view key) {
    if (!db_) return;  // memory only: there is nothing to commit to
    // Only the first pending change starts the clock: with another change 0.4 s later, both are
    // committed at 0.5 s, so steady writing cannot postpone a commit.
    if (!hasPendingChangesLocked()) pendingAge_ = 0.0;
    if (changed_.find(key) == changed_.end()) changed_.emplace(key);
}

bool PrefStore::hasPendingChangesLocked() const { return clearPending_ || !changed_.empty(); }

bool PrefStore::hasPendingChanges() const {
    std::lock_guard lock(mutex_);
    return hasPendingChangesLocked();
}

bool PrefStore::flush() {
    std::lock_guard lock(mutex_);
    return flushLocked();
}

bool PrefStore::flushLocked() {
    if (!db_ || !hasPendingChangesLocked()) return true;
    Db& db = *db_;
    int rc = Db::run(db.begin.handle);
    // Must precede the key loop, or it would delete rows just written. From here on the first
    // failing step skips the remaining ones.
    if (rc == SQLITE_OK && clearPending_) rc = Db::run(db.eraseAll.handle);
    for (auto key = changed_.begin(); rc == SQLITE_OK && key != changed_.end(); ++key) {
        // Only the key was noted, so the current value is written however often it changed;
        // absence from the map means it was deleted.
        auto it = values_.find(*key);
        rc = it == values_.end() ? db.remove(*key) : db.write(*key, it->second);
    }
    if (rc == SQLITE_OK) rc = Db::run(db.commit.handle);
    if (rc != SQLITE_OK) {
        log::error("prefs: cannot save to ", db.path, ": ", db.message(), "; changes kept for the next try");
        // Autocommit is off only inside a transaction. If BEGIN failed, or SQLite has already
        // rolled back by itself, there is nothing to undo.
        if (!sqlite3_get_autocommit(db.handle)) Db::run(db.rollback.handle);
        return false;
    }
    // Forgotten only after the commit succeeded; on failure both stay, and the next try repeats
    // the whole batch.
    changed_.clear();
    clearPending_ = false;
    return true;
}

void PrefStore::update(double realSeconds) {
    std::lock_guard lock(mutex_);
    if (!db_ || !hasPendingChangesLocked()) return;
    pendingAge_ += realSeconds;
    if (pendingAge_ < kCommitDelaySeconds) return;
    // The age becomes 0.5 - 5.0 = -4.5, so five more seconds must be added before it reaches 0.5
    // again. New changes do not reset it while older ones are still pending.
    if (!flushLocked()) pendingAge_ = kCommitDelaySeconds - kRetrySeconds;
}

}  // namespace bb
