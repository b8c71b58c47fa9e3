/*
 * Tests PrefStore, a key-value store kept in an SQLite file, and the static Prefs calls, against
 * real files in a temporary folder. The usual pattern writes through one store in an inner scope,
 * lets its destructor commit, then opens a second store on the same path, so the values compared
 * come from disk and not from memory. Logged errors are collected by log::Capture, which must
 * exist before the store opens. Other tests fork a writing process, watch the file through a
 * separate SQLite connection, or damage the file before a store opens it.
 */
#include "store/PrefStore.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "log/Log.h"
#include "store/Prefs.h"

namespace bb {
namespace {

namespace fs = std::filesystem;

// GoogleTest builds a new fixture object for each test, so every test works in its own folder and
// sees no files from another.
class PrefStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "bb-prefs-XXXXXX").string();
        // mkdtemp replaces the six X characters in the buffer itself, so pattern holds the real
        // folder name only after this call; dir has to be taken from it afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        // Only a name is built here. Tests start with no store file at this path.
        path = (dir / "prefs.sqlite").string();
        log::setEcho(false);
    }
    void TearDown() override {
        log::setEcho(true);
        // With an error_code, remove_all reports a failure instead of throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // A missing file reads as an empty string, because the iterator of a failed stream is already
    // at its end.
    static std::string readFile(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // The temporary stream closes at the end of the statement, so the bytes can be read back as
    // soon as this returns.
    static void writeFile(const std::string& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }
    std::vector<std::string> setAsideFiles() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(dir)) {
            const std::string name = entry.path().filename().string();
            // Searching back from position 0 matches at the start of the name and nowhere else.
            // Whatever follows the prefix is accepted, so a companion file with the same prefix
            // would raise the count too.
            if (name.rfind("prefs.sqlite.bad-", 0) == 0) found.push_back(entry.path().string());
        }
        return found;
    }

    fs::path dir;
    std::string path;
};

// A plain second connection, the way another program would look at the file.
class RawReader {
public:
    explicit RawReader(const std::string& path) {
        // The read-only mode does not create a missing file, so the database must exist before a
        // reader is made.
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
        // Waits up to 5000 ms for a lock held by a writer instead of failing at once with a busy
        // result.
        sqlite3_busy_timeout(db_, 5000);
    }
    ~RawReader() { sqlite3_close_v2(db_); }
    // Integer values of the given keys, read in one statement (one snapshot); -1 if absent.
    std::vector<long long> ints(const std::vector<std::string>& keys) {
        // Results stand in the order of the requested keys, and a key without a row keeps its -1.
        std::vector<long long> out(keys.size(), -1);
        sqlite3_stmt* s = nullptr;
        // A failed prepare, for instance because the table is missing, looks to the caller as if
        // every key were absent.
        if (sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &s, nullptr) != SQLITE_OK) return out;
        while (sqlite3_step(s) == SQLITE_ROW) {
            const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            for (std::size_t i = 0; i < keys.size(); ++i)
                if (keys[i] == key) out[i] = sqlite3_column_int64(s, 1);
        }
        // Finalizing ends the read, so the next call takes a fresh snapshot and can see newer
        // commits.
        sqlite3_finalize(s);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

// Creates the database if it is missing. The ASSERT leaves only this helper when it fails; the
// calling test runs on.
void runSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // SQLite allocated the message, so its own function must free it. After a success the pointer
    // is null, which sqlite3_free accepts.
    sqlite3_free(error);
    sqlite3_close(db);
}

// Makes a file unwritable while it lives: by its mode, or, for root (whom modes do not stop),
// by the immutable attribute where the file system allows it.
class Unwritable {
public:
    explicit Unwritable(const std::string& path) : path_(path) {
        if (geteuid() != 0) {
            ok_ = chmod(path.c_str(), 0444) == 0;
            return;
        }
        const int fd = ::open(path.c_str(), O_RDONLY);
        int flags = 0;
        // The current flags are read first so that setting one bit keeps the others.
        if (fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags |= FS_IMMUTABLE_FL;
            // immutable_ tells the destructor which change to undo. If the file system refuses the
            // attribute, both flags stay false and the test can skip itself through ok().
            ok_ = immutable_ = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        if (fd >= 0) ::close(fd);
    }
    // The object lives in the test body, so this runs before TearDown. That order matters: an
    // immutable file could not be deleted with the folder.
    ~Unwritable() {
        if (!immutable_) {
            chmod(path_.c_str(), 0644);
            return;
        }
        // An immutable file can still be opened for reading, and a read-only descriptor is enough
        // to change its flags.
        const int fd = ::open(path_.c_str(), O_RDONLY);
        int flags = 0;
        if (fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags &= ~FS_IMMUTABLE_FL;
            ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        if (fd >= 0) ::close(fd);
    }
    bool ok() const { return ok_; }

private:
    std::string path_;
    bool ok_ = false, immutable_ = false;
};

// Compares floats by their bit pattern, because == calls -0.0f and 0.0f equal and a NaN unequal to
// itself. memcpy gives the bits without breaking the aliasing rules.
uint32_t bits(float f) {
    uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

TEST_F(PrefStoreTest, ValuesOfEachKindSurviveReopen) {
    // The explicit length keeps the NUL inside the key: 3 letters, the NUL and 6 letters make 10.
    // Without it the string would end after "nul".
    const std::string weirdKey = std::string("nul\0inside", 10);
    const std::vector<std::pair<std::string, int32_t>> ints = {
        {"zero", 0}, {"min", std::numeric_limits<int32_t>::min()}, {"max", std::numeric_limits<int32_t>::max()},
        {"", -1},    {"'; DROP TABLE prefs; --", 42},          {weirdKey, 7}};
    const std::vector<std::pair<std::string, float>> floats = {
        {"tenth", 0.1f},
        {"negZero", -0.0f},
        {"inf", std::numeric_limits<float>::infinity()},
        {"denormal", std::numeric_limits<float>::denorm_min()},
        {"big", std::numeric_limits<float>::max()},
        {"nan", std::numeric_limits<float>::quiet_NaN()}};
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"empty", ""}, {"unicode", "Grüße, 拳 ✊"}, {"quote", "it's \"quoted\""}, {"nulText", std::string("a\0b", 3)},
        {"long", std::string(100000, 'x')}};
    {
        PrefStore store(path);
        ASSERT_TRUE(store.isOpen());
        for (const auto& [k, v] : ints) store.setInt(k, v);
        for (const auto& [k, v] : floats) store.setFloat(k, v);
        store.flush();
        // Written after the last flush: the close at destruction must commit these.
        for (const auto& [k, v] : texts) store.setString(k, v);
    }
    // Declared before the store, since errors are logged while the store opens.
    log::Capture cap;
    PrefStore store(path);
    EXPECT_TRUE(cap.errors().empty());
    // No key occurs twice in the three lists, so 6 + 6 + 5 gives 17 entries.
    EXPECT_EQ(store.size(), ints.size() + floats.size() + texts.size());
    // The defaults here and below (123, 5.0f, "default") differ from all stored values, so a lost
    // key cannot pass as a found one.
    for (const auto& [k, v] : ints) EXPECT_EQ(store.getInt(k, 123), v) << k;
    for (const auto& [k, v] : floats) EXPECT_EQ(bits(store.getFloat(k, 5.0f)), bits(v)) << k;
    for (const auto& [k, v] : texts) EXPECT_EQ(store.getString(k, "default"), v) << k;
}

TEST_F(PrefStoreTest, KeyKeepsItsKindAndAnotherKindReplacesIt) {
    {
        PrefStore store(path);
        store.setInt("k", 5);
        // Reading as another kind gives the default and leaves the entry alone: the integer 5 is
        // still there two lines later.
        EXPECT_EQ(store.getFloat("k", 2.5f), 2.5f);
        EXPECT_EQ(store.getString("k", "d"), "d");
        EXPECT_EQ(store.getInt("k", 9), 5);
        EXPECT_TRUE(store.hasKey("k"));

        store.setInt("t", 1);
        store.flush();
        store.setString("t", "now text");  // replaces the flushed integer
        EXPECT_EQ(store.getInt("t", -3), -3);
        // Both writes to this key fall between two commits, so only the later kind, the integer,
        // may be found after reopening.
        store.setFloat("f", 1.5f);
        store.setInt("f", 2);
    }
    PrefStore store(path);
    EXPECT_EQ(store.kindOf("k"), PrefStore::Kind::Int);
    EXPECT_EQ(store.kindOf("t"), PrefStore::Kind::Text);
    EXPECT_EQ(store.getString("t"), "now text");
    EXPECT_EQ(store.getInt("t", -3), -3);
    EXPECT_EQ(store.kindOf("f"), PrefStore::Kind::Int);
    EXPECT_EQ(store.getInt("f"), 2);
    EXPECT_EQ(store.getFloat("f", -1.0f), -1.0f);
    EXPECT_EQ(store.kindOf("absent"), std::nullopt);
}

TEST_F(PrefStoreTest, KeysAreCaseSensitive) {
    {
        PrefStore store(path);
        store.setInt("Coins", 100);
        store.setInt("coins", 7);
        // Matches neither spelling, so both entries must survive; a store that ignored case would
        // lose them.
        store.deleteKey("COINS");
    }
    PrefStore store(path);
    EXPECT_EQ(store.getInt("Coins"), 100);
    EXPECT_EQ(store.getInt("coins"), 7);
    EXPECT_FALSE(store.hasKey("COINS"));
    EXPECT_EQ(store.size(), 2u);
}

TEST_F(PrefStoreTest, DeletionsPersist) {
    {
        PrefStore store(path);
        for (const char* k : {"a", "b", "c"}) store.setInt(k, 1);
        store.flush();
        // This key is already in the file, so dropping it from memory is not enough: the commit
        // has to remove its row.
        store.deleteKey("a");
        store.setInt("b", 2);
        store.deleteKey("b");  // set and deleted between commits: must still go from the file
    }
    {
        PrefStore store(path);
        EXPECT_FALSE(store.hasKey("a"));
        EXPECT_FALSE(store.hasKey("b"));
        EXPECT_EQ(store.getInt("c"), 1);
        store.deleteAll();
        store.setInt("c", 3);  // written again after deleteAll, in the same commit
        store.setInt("d", 4);
    }
    PrefStore store(path);
    EXPECT_EQ(store.size(), 2u);
    EXPECT_EQ(store.getInt("c"), 3);
    EXPECT_EQ(store.getInt("d"), 4);
}

TEST_F(PrefStoreTest, MemoryOnlyUntilOpened) {
    PrefStore store;
    EXPECT_FALSE(store.isOpen());
    store.setInt("x", 3);
    EXPECT_EQ(store.getInt("x"), 3);
    // Without a file a flush still succeeds and clears the pending state, so callers need no
    // special case for a store that was not opened.
    EXPECT_TRUE(store.flush());
    EXPECT_FALSE(store.hasPendingChanges());
    EXPECT_FALSE(fs::exists(path));

    ASSERT_TRUE(store.open(path));
    EXPECT_FALSE(store.hasKey("x"));  // the file's contents replace the memory copy
    store.setInt("y", 4);
    store.close();
    EXPECT_FALSE(store.hasKey("y"));  // closed: reads give defaults again
    EXPECT_EQ(store.getInt("y", -1), -1);
    // The temporary store shows that close() committed the value before dropping the memory copy.
    EXPECT_EQ(PrefStore(path).getInt("y"), 4);
}

TEST_F(PrefStoreTest, FacadeReadsDefaultsUntilOpenedThenUsesTheStore) {
    // Prefs is reached through static calls, so its state outlives a test; closing first gives a
    // known start.
    Prefs::close();
    EXPECT_FALSE(Prefs::isOpen());
    EXPECT_EQ(Prefs::getFloat("Musicvolume", 0.75f), 0.75f);
    Prefs::setInt("scratch", 1);
    EXPECT_EQ(Prefs::getInt("scratch"), 1);
    EXPECT_TRUE(Prefs::flush());

    // Three folders are missing above the file, and open() must create them.
    const std::string nested = (dir / "made" / "on" / "demand" / "prefs.sqlite").string();
    ASSERT_TRUE(Prefs::open(nested));
    Prefs::setFloat("Musicvolume", 0.25f);
    Prefs::setString("lastRewardTime", "2026/12/23 05:00:00");
    EXPECT_TRUE(Prefs::hasKey("Musicvolume"));
    EXPECT_TRUE(Prefs::flush());
    Prefs::close();
    EXPECT_EQ(Prefs::getFloat("Musicvolume", 0.75f), 0.75f);

    PrefStore reopened(nested);
    EXPECT_EQ(reopened.getFloat("Musicvolume"), 0.25f);
    EXPECT_EQ(reopened.getString("lastRewardTime"), "2026/12/23 05:00:00");
    // A value set before open() is not carried into the file.
    EXPECT_FALSE(reopened.hasKey("scratch"));
}

TEST_F(PrefStoreTest, DefaultPathFollowsTheDataFolderAndTheProgramsName) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // Copies are needed because setenv and unsetenv may invalidate what getenv returned. The old
    // pointers serve later only to tell whether a variable was set.
    const std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";
    const std::string savedName = appName();
    struct Case {
        const char* xdg;  // nullptr: unset
        const char* home;
        const char* expected;
        const char* app = "brawlbelt";  // the name the program sets
    };
    // An empty or relative XDG_DATA_HOME counts as unset. For "relative/dir" with HOME "/home/p"
    // the path becomes /home/p/.local/share, then the program's name, then prefs.sqlite.
    const Case cases[] = {
        {"/data/x", "/home/p", "/data/x/brawlbelt/prefs.sqlite"},
        {nullptr, "/home/p", "/home/p/.local/share/brawlbelt/prefs.sqlite"},
        {"", "/home/p", "/home/p/.local/share/brawlbelt/prefs.sqlite"},
        {"relative/dir", "/home/p", "/home/p/.local/share/brawlbelt/prefs.sqlite"},
        {"/data/x", nullptr, "/data/x/brawlbelt/prefs.sqlite"},
        // No absolute folder anywhere: no path at all, never one under the current folder.
        {nullptr, nullptr, ""},
        {"", "", ""},
        {"relative/dir", "relative/home", ""},
        // the folder is the program's: another program, another folder; none named, no folder
        {"/data/x", "/home/p", "/data/x/streetfight/prefs.sqlite", "streetfight"},
        {nullptr, "/home/p", "/home/p/.local/share/streetfight/prefs.sqlite", "streetfight"},
        {"/data/x", "/home/p", "", ""},
    };
    for (const Case& c : cases) {
        setAppName(c.app);
        if (c.xdg) setenv("XDG_DATA_HOME", c.xdg, 1);
        else unsetenv("XDG_DATA_HOME");
        if (c.home) setenv("HOME", c.home, 1);
        else unsetenv("HOME");
        EXPECT_EQ(PrefStore::defaultPath(), c.expected) << (c.xdg ? c.xdg : "(unset)") << " " << c.app;
    }
    setAppName(savedName);
    if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
    if (oldHome) setenv("HOME", savedHome.c_str(), 1);
}

// The child commits a counter pair per flush and reports each finished flush on a pipe; it is
// killed at an arbitrary moment, usually in the middle of the next flush.
TEST_F(PrefStoreTest, KilledProcessLosesNothingFlushed) {
    // The rounds share one file, so each child goes on from the counter that the killed one before
    // it left behind.
    for (int round = 0; round < 3; ++round) {
        int acks[2];
        ASSERT_EQ(pipe(acks), 0);
        // The parent holds no open store here, since that of the previous round ended with the
        // loop body. SQLite connections must not be carried across a fork.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(acks[0]);
            log::setEcho(false);
            PrefStore store(path);
            const int32_t start = store.getInt("n");
            for (int32_t i = start + 1;; ++i) {
                store.setInt("n", i);
                store.setString("copy", std::to_string(i));
                if (!store.flush()) _exit(2);
                // Sent only after flush() returned true, so a number the parent has read is known
                // to be committed.
                if (write(acks[1], &i, sizeof i) != sizeof i) _exit(3);
                store.setInt("unflushed", i);
            }
        }
        // With the parent's write end closed, read() returns 0 if the child dies early, instead of
        // blocking for good.
        close(acks[1]);
        int32_t acked = 0;
        // Waits for 20, 27 and 34 finished flushes in the three rounds, so the kill comes at
        // different points.
        for (int k = 0; k < 20 + 7 * round; ++k) ASSERT_EQ(read(acks[0], &acked, sizeof acked), ssize_t(sizeof acked));
        kill(child, SIGKILL);
        int status = 0;
        // Waiting makes sure the child is gone, and its file locks with it, before the store is
        // opened again.
        waitpid(child, &status, 0);
        close(acks[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);

        log::Capture cap;
        PrefStore store(path);
        EXPECT_TRUE(cap.errors().empty()) << cap.errors().front();
        // The child may have flushed more than the parent has read: with 20 acknowledged the file
        // may hold 23, but not 19.
        EXPECT_GE(store.getInt("n"), acked);
        EXPECT_EQ(store.getString("copy"), std::to_string(store.getInt("n")));
    }
    EXPECT_TRUE(setAsideFiles().empty());
}

// A reader sees either none or all of a flush: pairs that are always written together never
// differ, whether read by a plain connection or by opening a store.
TEST_F(PrefStoreTest, ConcurrentReaderNeverSeesHalfAFlush) {
    constexpr int kFlushes = 300;
    PrefStore(path).setInt("a", 0);  // the file exists before both sides start

    int go[2];
    ASSERT_EQ(pipe(go), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(go[1]);
        char c;
        // The child blocks here until the parent has its reader open and sends one byte, so the
        // writing does not start unobserved.
        if (read(go[0], &c, 1) != 1) _exit(3);
        log::setEcho(false);
        PrefStore store(path);
        for (int i = 1; i <= kFlushes; ++i) {
            store.setInt("a", i);
            store.setInt("b", i);
            if (!store.flush()) _exit(2);
        }
        // Closed by hand, because _exit runs no destructors.
        store.close();
        _exit(0);
    }
    close(go[0]);
    log::Capture cap;
    RawReader raw(path);
    std::set<long long> seen;
    int mismatches = 0, polls = 0;
    ASSERT_EQ(write(go[1], "g", 1), 1);
    close(go[1]);
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        const auto v = raw.ints({"a", "b"});
        // Before the child's first flush the file holds a = 0 and no b, which reads as 0 and -1.
        // That is the one unequal pair allowed.
        if (v[0] != v[1] && !(v[0] == 0 && v[1] == -1)) ++mismatches;
        seen.insert(v[0]);
        if (++polls % 20 == 0) {
            PrefStore other(path);
            const int32_t a = other.getInt("a", -1);
            if (a != 0 && a != other.getInt("b", -1)) ++mismatches;
            seen.insert(a);
        }
    }
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(mismatches, 0);
    // The start gives 0 and the end 300, so a third value proves that a read fell between two
    // flushes.
    EXPECT_GE(seen.size(), 3u) << "the reader never overlapped the writer";
    EXPECT_TRUE(cap.errors().empty()) << cap.errors().front();
    EXPECT_EQ(raw.ints({"a", "b"}), (std::vector<long long>{kFlushes, kFlushes}));
}

// Frames of 0.1 s, each changing a value: every change is visible to another connection
// within one second, even though something is pending at every frame.
TEST_F(PrefStoreTest, ChangesAreCommittedWithinASecond) {
    PrefStore store(path);
    store.setInt("frame", 0);
    store.flush();
    RawReader raw(path);
    for (int frame = 1; frame <= 40; ++frame) {
        store.setInt("frame", frame);
        store.update(0.1);
        const long long committed = raw.ints({"frame"})[0];
        // Ten frames of 0.1 s make one second, so the file may lag by ten frames: at frame 25 it
        // must hold at least 15. Time comes from the argument of update(), so the test does not
        // sleep.
        EXPECT_GE(committed, frame - 10) << "at frame " << frame;
    }
    // A single change followed by idle frames.
    store.setInt("once", 1);
    for (int frame = 0; frame < 10; ++frame) store.update(0.1);
    EXPECT_EQ(raw.ints({"once"})[0], 1);
    EXPECT_FALSE(store.hasPendingChanges());
}

// Serves the free functions below, which cannot reach the fixture's protected readFile.
std::string readFileAt(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct BadFile {
    const char* name;
    // Fills the file at `path` (may use the store and SQLite).
    void (*make)(const std::string& path);
};

void makeGarbage(const std::string& path) {
    std::string bytes(8192, '\0');
    uint32_t x = 12345;
    // The fixed seed gives the same bytes on each run. The unsigned arithmetic wraps, and the top
    // 8 bits of each step become one byte.
    for (char& c : bytes) c = char((x = x * 1664525u + 1013904223u) >> 24);
    std::ofstream(path, std::ios::binary) << bytes;
    // A stray log next to it must not disturb the new store.
    std::ofstream(path + "-wal", std::ios::binary) << bytes.substr(0, 1000);
}
void makeText(const std::string& path) { std::ofstream(path) << "volume=0.5\ncoins=100\n"; }
void makeFullStore(const std::string& path) {
    PrefStore store(path);
    // 400 values of 200 characters are at least 80,000 bytes, so the file spans many pages and
    // cutting it loses real content.
    for (int i = 0; i < 400; ++i) store.setString("key" + std::to_string(i), std::string(200, char('a' + i % 26)));
}
void makeTruncated(const std::string& path) {
    makeFullStore(path);
    // Page sizes are powers of two from 512 up, so the extra 100 bytes make the cut fall inside a
    // page.
    fs::resize_file(path, fs::file_size(path) / 2 + 100);
}
void makeTruncatedHeader(const std::string& path) {
    makeFullStore(path);
    // An SQLite header is 100 bytes long, so 60 bytes leave it incomplete.
    fs::resize_file(path, 60);
}
void makeOtherDatabase(const std::string& path) { runSql(path, "CREATE TABLE scores (name TEXT, points INTEGER)"); }
void makeWrongColumns(const std::string& path) {
    // A valid database whose table has the right name but two columns, where the store's own rows
    // take three values.
    runSql(path, "PRAGMA application_id = 1111650406; CREATE TABLE prefs (key TEXT, value TEXT)");
}

// A store whose keys are out of order in the primary key: every page reads, so a quick check
// passes, but a later write to such a key lands beside it and is lost at the next open.
void makeKeysOutOfOrder(const std::string& path) {
    {
        PrefStore store(path);
        for (const char* key : {"aaaa1", "bbbb2", "cccc3"}) store.setInt(key, 1);
    }
    std::string bytes = readFileAt(path);
    const auto at = bytes.find("aaaa1");
    // The key must be in the main file itself for the patch to work, which relies on the store
    // having been closed above.
    ASSERT_NE(at, std::string::npos);
    // The new key has the same length, so nothing else in the file moves. It now stands where
    // "aaaa1" was, ahead of "bbbb2", although it sorts after "cccc3".
    bytes.replace(at, 5, "dddd1");
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

TEST_F(PrefStoreTest, UnreadableStoreIsSetAsideLoggedAndReplaced) {
    const BadFile cases[] = {
        {"garbage", makeGarbage},          {"text file", makeText},
        {"truncated", makeTruncated},      {"truncated header", makeTruncatedHeader},
        {"another program's database", makeOtherDatabase}, {"wrong columns", makeWrongColumns},
        {"keys out of order", makeKeysOutOfOrder},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left, set-aside file included, so that exactly one is
        // expected per case.
        for (const auto& entry : fs::directory_iterator(dir)) fs::remove(entry.path());
        c.make(path);
        // Read before the store opens, because opening moves this file away.
        const std::string original = readFile(path);
        {
            log::Capture cap;
            PrefStore store(path);
            ASSERT_TRUE(store.isOpen());
            EXPECT_EQ(store.size(), 0u);
            ASSERT_EQ(cap.errors().size(), 1u);
            EXPECT_NE(cap.errors()[0].find(path + " is unreadable"), std::string::npos) << cap.errors()[0];
            const auto asideFiles = setAsideFiles();
            ASSERT_EQ(asideFiles.size(), 1u);
            const std::string& aside = asideFiles[0];
            // The space after the name makes sure the message holds the whole file name and not
            // just the start of a longer one.
            EXPECT_NE(cap.errors()[0].find("kept as " + aside + " "), std::string::npos) << cap.errors()[0];
            // Compared inside EXPECT_TRUE so that a failure does not print the whole binary
            // content.
            EXPECT_TRUE(readFile(aside) == original) << "the set-aside file differs from the original";
            store.setInt("fresh", 1);
        }
        log::Capture cap;
        PrefStore store(path);
        EXPECT_TRUE(cap.errors().empty());
        EXPECT_EQ(store.getInt("fresh"), 1);
    }
}

TEST_F(PrefStoreTest, UsableFilesAreNotSetAside) {
    // An empty file is a new database; a bad row is skipped and the rest is kept.
    writeFile(path, "");
    {
        log::Capture cap;
        PrefStore store(path);
        EXPECT_TRUE(store.isOpen());
        EXPECT_TRUE(cap.errors().empty());
        store.setInt("good", 5);
        store.setFloat("fine", 1.0f);
    }
    // Each row breaks one rule: a kind of 7, an integer of 4294967296 where an int32_t ends at
    // 2147483647, and a text stored under kind 0. Each costs one logged error and is left out of
    // size().
    runSql(path,
           "INSERT INTO prefs VALUES ('badKind', 7, 1);"
           "INSERT INTO prefs VALUES ('tooBig', 0, 4294967296);"
           "INSERT INTO prefs VALUES ('textAsInt', 0, 'abc');");
    log::Capture cap;
    PrefStore store(path);
    EXPECT_EQ(store.getInt("good"), 5);
    EXPECT_EQ(store.getFloat("fine"), 1.0f);
    EXPECT_EQ(store.size(), 2u);
    EXPECT_EQ(cap.errors().size(), 3u);
    EXPECT_TRUE(cap.contains("\"tooBig\""));
    EXPECT_TRUE(setAsideFiles().empty());
}

TEST_F(PrefStoreTest, StoreThatCannotBeOpenedIsLeftAloneAndMemoryOnly) {
    fs::create_directory(path);  // a folder where the file should be
    log::Capture cap;
    PrefStore store(path);
    EXPECT_FALSE(store.isOpen());
    EXPECT_TRUE(cap.contains(path));
    // With no file behind it the store still works for the session, so callers can go on reading
    // and writing.
    store.setInt("x", 1);
    EXPECT_EQ(store.getInt("x"), 1);
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_TRUE(setAsideFiles().empty());
}

TEST_F(PrefStoreTest, ReadOnlyStoreIsReadButNotChanged) {
    {
        PrefStore store(path);
        store.setInt("Coins", 250);
    }
    const std::string original = readFile(path);
    // Comes after the first store has closed, since the file must exist and be complete before it
    // is locked.
    Unwritable lock(path);
    if (!lock.ok()) GTEST_SKIP() << "cannot make a file unwritable here";
    {
        log::Capture cap;
        PrefStore store(path);
        EXPECT_FALSE(store.isOpen());
        EXPECT_TRUE(cap.contains(path + " is read-only"));
        // Unlike the folder case, the stored values are loaded although isOpen() is false.
        EXPECT_EQ(store.getInt("Coins"), 250);
        store.setInt("Coins", 0);
        // Succeeds as it does for a store in memory; the comparison below shows that the 0 did not
        // reach the file.
        EXPECT_TRUE(store.flush());
    }
    EXPECT_TRUE(readFile(path) == original);
    EXPECT_TRUE(setAsideFiles().empty());
}

}  // namespace
}  // namespace bb
