#pragma once
// store/: the preference store of typed keys in SQLite, the only code that touches SQLite.
// Uses log/.
//
// The game's door to the preference store: static calls bound to one store for the whole
// program. Until open() succeeds (and after close()) reads return the caller's default for
// keys never written, and writes live in memory only.
//
// The program opens it at start with the --prefs path (or the default path), the engine
// loop calls update() every frame, and the program calls close() before it exits; the
// store also commits when the program ends normally without close(). The rules for kinds,
// commits and bad files are those of PrefStore.
#include <cstdint>
#include <string>
#include <string_view>

#include "store/PrefStore.h"

namespace bb {

class Prefs {
public:
    /// Opens the store at `path`, or at PrefStore::defaultPath() when `path` is empty. False
    /// (logged, memory only) when there is no path and no data folder either.
    static bool open(const std::string& path = {});
    static void close();
    static bool isOpen();
    /// The store itself, for the engine and tests.
    static PrefStore& store();

    static int32_t getInt(std::string_view key, int32_t fallback = 0);
    static float getFloat(std::string_view key, float fallback = 0.0f);
    static std::string getString(std::string_view key, std::string_view fallback = {});
    static void setInt(std::string_view key, int32_t value);
    static void setFloat(std::string_view key, float value);
    static void setString(std::string_view key, std::string_view value);
    static bool hasKey(std::string_view key);
    static void deleteKey(std::string_view key);
    static void deleteAll();
    /// Commits every pending change now, in one transaction.
    static bool flush();
    /// Every frame, with real (unscaled) seconds: commits changes within a second.
    static void update(double realSeconds);
};

}  // namespace bb
