/*
 * Reads the fight's balance values from fight.json, checks them and keeps one set for the whole
 * program. Data goes from the file through fromJson, which first maps and type-checks the fields
 * and then tests their ranges, and reaches the shared values only if no error was found. Callers
 * use current(), which loads on first use and falls back to the struct defaults when loading
 * fails.
 */
#include "fight/FightTunables.h"

#include "data/JsonReflect.h"
#include "data/Resources.h"
#include "log/Log.h"

namespace bb {

using nlohmann::json;

void FightTunables::Difficulty::reflect(Reflector& r) {
    r.field("health", health);
    r.field("damage", damage);
    r.field("speed", speed);
    r.field("knockdown", knockdown);
}

void FightTunables::Prize::reflect(Reflector& r) {
    r.field("min", min);
    r.field("max", max);
}

void FightTunables::Prizes::reflect(Reflector& r) {
    r.field("duel", duel);
    r.field("fail", fail);
    r.field("coin", coin);
    r.field("healthPercent", healthPercent);
}

void FightTunables::Stars::reflect(Reflector& r) {
    r.field("three", three);
    r.field("two", two);
}

void FightTunables::Hazard::reflect(Reflector& r) { r.field("armDelay", armDelay); }

void FightTunables::reflect(Reflector& r) {
    r.field("levelsPerBelt", levelsPerBelt);
    r.field("difficulty", difficulty);
    r.field("prizes", prizes);
    r.field("stars", stars);
    r.field("hazard", hazard);
}

namespace {
constexpr int kVersion = 1;

// Shortens numbers for messages by cutting trailing zeros and then a bare point: 2.500000 becomes
// "2.5" and 3.000000 becomes "3".
std::string show(double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
}

// Every value is required and must lie in its range.
struct Checker {
    const json& data;
    const std::string& where;
    std::vector<std::string>& errors;

    void range(const char* path, double value, double min, double max) {
        // Looks in the JSON itself, because a field holding its default can't tell whether the key
        // was given.
        if (!data.contains(json::json_pointer(path)))
            errors.push_back(where + ": " + path + ": missing");
        else if (!(value >= min && value <= max))
            errors.push_back(where + ": " + path + ": must be from " + show(min) + " to " + show(max) + ", got " +
                             show(value));
    }
    void prize(const std::string& path, const FightTunables::Prize& p) {
        range((path + "/min").c_str(), p.min, 0, 100000);
        range((path + "/max").c_str(), p.max, 0, 100000);
        // Both ends can be in range and still be reversed, such as min 200 with max 100, which
        // would leave no valid range to draw from.
        if (p.max < p.min)
            errors.push_back(where + ": " + path + ": max " + std::to_string(p.max) + " is below min " +
                             std::to_string(p.min));
    }
};
}  // namespace

std::optional<FightTunables> FightTunables::fromJson(const json& data, const std::string& where,
                                                     std::vector<std::string>& errors) {
    // The caller's list may already hold errors, so success is judged by whether it grew here, not
    // by whether it is empty.
    const std::size_t before = errors.size();
    if (!data.is_object()) {
        errors.push_back(where + ": expected {\"version\": 1, …}");
        return std::nullopt;
    }
    if (!data.contains("version") || data["version"] != kVersion)
        errors.push_back(where + ": /version: expected " + std::to_string(kVersion));
    FightTunables t;
    JsonReader reader(data, where + ": ");
    t.reflect(reader);
    // These two keys are accepted although no field reads them; other keys that no field claims
    // are reported.
    reader.checkUnknownKeys({"version", "descriptions"});
    errors.insert(errors.end(), reader.errors().begin(), reader.errors().end());
    // Stops before the range checks, so a value that could not be read doesn't also give a
    // misleading range error.
    if (errors.size() != before) return std::nullopt;

    Checker c{data, where, errors};
    c.range("/levelsPerBelt", t.levelsPerBelt, 1, 99);
    c.range("/difficulty/health", t.difficulty.health, 0, 100);
    c.range("/difficulty/damage", t.difficulty.damage, 0, 100);
    c.range("/difficulty/speed", t.difficulty.speed, 0, 100);
    c.range("/difficulty/knockdown", t.difficulty.knockdown, 0, 100);
    c.prize("/prizes/duel", t.prizes.duel);
    c.prize("/prizes/fail", t.prizes.fail);
    c.range("/prizes/coin", t.prizes.coin, 0, 10000);
    c.range("/prizes/healthPercent", t.prizes.healthPercent, 0, 1000);
    c.range("/stars/three", t.stars.three, 0, 100000);
    c.range("/stars/two", t.stars.two, 0, 100000);
    // Equal thresholds pass; only a two-star limit above the three-star one is an error.
    if (t.stars.two > t.stars.three)
        errors.push_back(where + ": /stars/two: " + show(t.stars.two) + " is above /stars/three " +
                         show(t.stars.three));
    c.range("/hazard/armDelay", t.hazard.armDelay, 0.1, 600);
    if (errors.size() != before) return std::nullopt;
    return t;
}

namespace {
struct Loaded {
    bool tried = false;
    FightTunables values;
};
Loaded& loaded() {
    static Loaded l;
    return l;
}
}  // namespace

bool FightTunables::load(std::string* error) {
    Loaded& l = loaded();
    l.tried = true;
    // Resets first, so a failed reload leaves the defaults in force and not the values of an
    // earlier load.
    l.values = {};
    const std::string file = Resources::root() + "/fight.json";
    std::string why;
    auto data = readJsonFile(file, &why);
    if (!data) {
        if (error) *error = why.empty() ? file + ": cannot be read" : why;
        return false;
    }
    std::vector<std::string> errors;
    auto t = fromJson(*data, file, errors);
    if (!t) {
        if (error) {
            *error = errors.front();
            for (std::size_t i = 1; i < errors.size(); ++i) *error += "\n" + errors[i];
        }
        return false;
    }
    l.values = *t;
    return true;
}

const FightTunables& FightTunables::current() {
    Loaded& l = loaded();
    // load sets the mark even when it fails, so a broken file is read and logged once here, not on
    // each call.
    if (!l.tried) {
        std::string error;
        if (!load(&error)) log::error(error);
    }
    return l.values;
}

}  // namespace bb
