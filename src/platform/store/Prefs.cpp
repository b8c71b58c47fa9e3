/*
 * Forwards the static calls to one PrefStore shared by the whole program, built by whichever call
 * comes first. Only opening adds logic: it settles the path before handing over. The forwards take
 * no lock themselves and rely on the store's mutex.
 */
#include "store/Prefs.h"

#include "log/Log.h"

namespace bb {
namespace {

struct Holder {
    Holder() {
        // The store may log while it closes at exit, so the log must outlive it: touching the
        // log first makes it be built first and destroyed after.
        log::Capture touch;
    }
    // Built before the constructor body runs, yet the exit order holds: a static Holder counts as
    // constructed only once its constructor ends, which is after the log was touched.
    PrefStore store;
};

}  // namespace

PrefStore& Prefs::store() {
    static Holder holder;
    return holder.store;
}

bool Prefs::open(const std::string& path) {
    const std::string file = path.empty() ? PrefStore::defaultPath() : path;
    // Returning here skips PrefStore::open, so the values already in the memory copy are kept.
    if (file.empty()) {
        log::error("prefs: no data folder (XDG_DATA_HOME and HOME name no absolute folder); preferences are kept in memory only");
        return false;
    }
    return store().open(file);
}
void Prefs::close() { store().close(); }
bool Prefs::isOpen() { return store().isOpen(); }

int32_t Prefs::getInt(std::string_view key, int32_t fallback) { return store().getInt(key, fallback); }
float Prefs::getFloat(std::string_view key, float fallback) { return store().getFloat(key, fallback); }
std::string Prefs::getString(std::string_view key, std::string_view fallback) {
    return store().getString(key, fallback);
}
void Prefs::setInt(std::string_view key, int32_t value) { store().setInt(key, value); }
void Prefs::setFloat(std::string_view key, float value) { store().setFloat(key, value); }
void Prefs::setString(std::string_view key, std::string_view value) { store().setString(key, value); }
bool Prefs::hasKey(std::string_view key) { return store().hasKey(key); }
void Prefs::deleteKey(std::string_view key) { store().deleteKey(key); }
void Prefs::deleteAll() { store().deleteAll(); }
bool Prefs::flush() { return store().flush(); }
void Prefs::update(double realSeconds) { store().update(realSeconds); }

}  // namespace bb
