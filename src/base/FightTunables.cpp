/*
 * Parses the fight's tuning numbers from JSON, checks them and keeps one set for the whole
 * program. A load hands the file's data to fromJson, which collects the problems it finds and
 * yields a result only when there are none. Both load and current work on the same static record,
 * which is built on first use.
 */
#include "base/FightTunables.h"

#include "data/ContentFile.h"

#include "data/JsonReflect.h"
#include "data/Resources.h"
#include "log/Log.h"

namespace bb {

using nlohmann::json;

namespace {
constexpr int kVersion = 1;
constexpr Range kPerCent{0, 100};
constexpr Range kCoins{0, 100000};

void readPrize(JsonReader& r, const char* name, FightTunables::Prize& p) {
    r.object(name, [&] {
        // The single & evaluates both reads, so a bad min does not hide a bad max. The order is
        // compared only once both are valid: min 50 with max 20 fails, equal values pass.
        const bool both = r.require("min", p.min, kCoins) & r.require("max", p.max, kCoins);
        if (both && p.max < p.min)
            r.fail("max " + std::to_string(p.max) + " is below min " + std::to_string(p.min));
    });
}
}  // namespace

// Every value is required and must lie in its range.
std::optional<FightTunables> FightTunables::fromJson(const json& data, const std::string& where,
                                                     std::vector<std::string>& errors) {
    FightTunables t;
    JsonReader r(data, where);
    if (r.version(kVersion)) {
        r.require("levelsPerBelt", t.levelsPerBelt, Range{1, 99});
        r.object("difficulty", [&] {
            r.require("health", t.difficulty.health, kPerCent);
            r.require("damage", t.difficulty.damage, kPerCent);
            r.require("speed", t.difficulty.speed, kPerCent);
            r.require("knockdown", t.difficulty.knockdown, kPerCent);
        });
        r.object("prizes", [&] {
            readPrize(r, "duel", t.prizes.duel);
            readPrize(r, "fail", t.prizes.fail);
            r.require("coin", t.prizes.coin, Range{0, 10000});
            r.require("healthPercent", t.prizes.healthPercent, Range{0, 1000});
        });
        r.object("stars", [&] {
            const bool both = r.require("three", t.stars.three, kCoins) & r.require("two", t.stars.two, kCoins);
            if (both && t.stars.two > t.stars.three)
                r.fail("two", "above three (" + std::to_string(int(t.stars.three)) + ")");
        });
        r.object("hazard", [&] { r.require("armDelay", t.hazard.armDelay, Range{0.1, 600}); });
        // An absent section is an error of its own, so its values cannot slip through as zeros.
        for (const char* part : {"difficulty", "prizes", "stars", "hazard"})
            if (!r.has(part)) r.fail(part, "missing");
        r.checkUnknownKeys({"descriptions"});
    }
    if (!r.ok()) {
        errors.insert(errors.end(), r.errors().begin(), r.errors().end());
        return std::nullopt;
    }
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
    // Set before the outcome is known, so that after a failed load current() does not read and log
    // the broken file again on each call.
    l.tried = true;
    // Cleared before reading: a failed reload also drops the values that were in force.
    l.values = {};
    auto t = readContentFile<FightTunables>("fight.json", fromJson, error);
    if (!t) return false;
    l.values = *t;
    return true;
}

// The reference points into the shared record, so a later load changes what its holders see.
const FightTunables& FightTunables::current() {
    Loaded& l = loaded();
    if (!l.tried) {
        std::string error;
        if (!load(&error)) log::error(error);
    }
    return l.values;
}

}  // namespace bb
