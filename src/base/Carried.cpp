/*
 * Keeps the registry of carried values and runs reset, snapshot and restore over it. Entries join
 * on construction and leave on destruction, so the walks cover those alive at that moment. A
 * restore checks that every recorded name is present before it loads any value.
 */
#include "base/Carried.h"

#include <cmath>

namespace bb {

// Only the address is stored: the derived part is not built yet, so nothing virtual may be called
// on the entry here.
CarriedEntry::CarriedEntry(const char* name) : name_(name) { carriedEntries().push_back(this); }

CarriedEntry::~CarriedEntry() {
    auto& all = carriedEntries();
    std::erase(all, this);
}

bool CarriedEntry::load(const nlohmann::json&, std::string&) { return true; }

// Being local to the function, the list is made on first use, so entries that are globals in
// different source files can register whatever order they are constructed in.
std::vector<CarriedEntry*>& carriedEntries() {
    static std::vector<CarriedEntry*> all;
    return all;
}

void resetCarried() {
    for (CarriedEntry* e : carriedEntries()) e->reset();
}

void resetRecordedCarried() {
    for (CarriedEntry* e : carriedEntries())
        if (e->recorded()) e->reset();
}

// Tries the record by really restoring it, then loads the snapshot taken beforehand.
bool checkCarried(const nlohmann::json& j, std::string& problem) {
    const nlohmann::json now = snapshotCarried();
    if (!restoreCarried(j, problem)) return false;
    std::string unused;
    restoreCarried(now, unused);
    return true;
}

nlohmann::json snapshotCarried() {
    nlohmann::json j = nlohmann::json::object();
    for (const CarriedEntry* e : carriedEntries())
        if (e->recorded()) j[e->name()] = e->save();
    return j;
}

bool restoreCarried(const nlohmann::json& j, std::string& problem) {
    if (!j.is_object()) {
        problem = ": not an object";
        return false;
    }
    // A bad record changes nothing: a missing value is found before any is set, and a value of
    // the wrong kind puts back the ones set before it.
    for (CarriedEntry* e : carriedEntries()) {
        if (!e->recorded()) continue;
        const auto v = j.find(e->name());
        if (v == j.end()) {
            problem = std::string("/") + e->name() + ": missing";
            return false;
        }
    }
    const nlohmann::json before = snapshotCarried();
    for (CarriedEntry* e : carriedEntries()) {
        if (!e->recorded()) continue;
        std::string why;
        if (!e->load(j.at(e->name()), why)) {
            // Composed before the loop below, which passes why to further loads that may overwrite
            // it.
            problem = std::string("/") + e->name() + ": " + why;
            for (CarriedEntry* back : carriedEntries())
                if (back->recorded()) back->load(before.at(back->name()), why);
            return false;
        }
    }
    return true;
}

namespace carried_detail {

bool loadNumber(const nlohmann::json& j, double& out, std::string& problem) {
    // The kind is tested first because get throws on a non-number, and isfinite is needed because
    // NaN would pass the size comparison.
    if (!j.is_number() || !std::isfinite(j.get<double>()) || std::fabs(j.get<double>()) > 1e7) {
        problem = "not a number from -10000000 to 10000000";
        return false;
    }
    out = j.get<double>();
    return true;
}

}  // namespace carried_detail

}  // namespace bb
