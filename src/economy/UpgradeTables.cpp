#include "economy/UpgradeTables.h"

#include <nlohmann/json.hpp>

#include "base/Carried.h"
#include "data/JsonReflect.h"
#include "data/ContentFile.h"
#include "data/Resources.h"
#include "log/Log.h"

namespace bb {

namespace {
using nlohmann::json;

constexpr Range kCoins{0, 10000000};    // a price per step
constexpr Range kStat{0, 100000};       // a stat, or what one step adds to it

// One table file of content/upgrades/: its fields through fn, the first problem in `error`.
template <class F>
bool readTable(std::string_view name, std::string* error, F&& fn) {
    return readContentTable("upgrades/" + std::string(name), fn, error);
}

template <class T>
void list(JsonReader& r, std::string_view key, std::vector<T>& out, Range range) {
    if (!r.at(key, [&] {
            if (!r.expectList()) return;
            out.assign(r.node().size(), T{});
            r.elements([&](std::size_t i) { r.read(out[i], range); });
        }))
        r.fail(key, "missing");
}

/// A stat with no price has no step to sell: its button and price label would have nothing
/// to show.
void sold(JsonReader& r, const char* prices, std::size_t count) {
    if (count == 0) r.fail(prices, "is empty: every stat needs at least one step");
}

/// Two lists that walk the same steps must be as long as each other.
void sameLength(JsonReader& r, const char* prices, std::size_t a, const char* values, std::size_t b) {
    if (a != b) r.fail(values, "has " + std::to_string(b) + " entries but " + prices + " has " + std::to_string(a));
}
}  // namespace

std::optional<PlayerUpgradeManager> loadPlayerUpgradeManager(std::string_view name, std::string* error) {
    PlayerUpgradeManager t;
    const bool read = readTable(name, error, [&](JsonReader& r) {
        list(r, "PlayerHealth", t.PlayerHealth, kCoins);
        list(r, "PlayerDamage", t.PlayerDamage, kCoins);
        list(r, "PlayerSpeed", t.PlayerSpeed, kCoins);
        list(r, "damagevalues", t.damagevalues, kStat);
        list(r, "healthvalues", t.healthvalues, kStat);
        list(r, "speedvalues", t.speedvalues, kStat);
        r.require("Initalvalofdamage", t.Initalvalofdamage, kStat);
        r.require("Initialvalofhealth", t.Initialvalofhealth, kStat);
        r.require("initailvalofspeed", t.initailvalofspeed, kStat);
        sameLength(r, "PlayerDamage", t.PlayerDamage.size(), "damagevalues", t.damagevalues.size());
        sameLength(r, "PlayerHealth", t.PlayerHealth.size(), "healthvalues", t.healthvalues.size());
        sameLength(r, "PlayerSpeed", t.PlayerSpeed.size(), "speedvalues", t.speedvalues.size());
        sold(r, "PlayerDamage", t.PlayerDamage.size());
        sold(r, "PlayerHealth", t.PlayerHealth.size());
        sold(r, "PlayerSpeed", t.PlayerSpeed.size());
    });
    if (!read) return std::nullopt;
    return t;
}

std::optional<UpgradeManager> loadUpgradeManager(std::string_view name, std::string* error) {
    UpgradeManager t;
    const bool read = readTable(name, error, [&](JsonReader& r) {
        list(r, "Weapondamegeprice", t.Weapondamegeprice, kCoins);
        list(r, "Weaponduraprice", t.Weaponduraprice, kCoins);
        list(r, "Weaponspeedprice", t.Weaponspeedprice, kCoins);
        list(r, "damagevalus", t.damagevalus, kStat);
        list(r, "duravalues", t.duravalues, kStat);
        list(r, "speedvalues", t.speedvalues, kStat);
        r.require("initialvaluedmg", t.initialvaluedmg, kStat);
        r.require("initialvaluedura", t.initialvaluedura, kStat);
        r.require("initialcaluespeed", t.initialcaluespeed, kStat);
        sameLength(r, "Weapondamegeprice", t.Weapondamegeprice.size(), "damagevalus", t.damagevalus.size());
        sameLength(r, "Weaponduraprice", t.Weaponduraprice.size(), "duravalues", t.duravalues.size());
        sameLength(r, "Weaponspeedprice", t.Weaponspeedprice.size(), "speedvalues", t.speedvalues.size());
        sold(r, "Weapondamegeprice", t.Weapondamegeprice.size());
        sold(r, "Weaponduraprice", t.Weaponduraprice.size());
        sold(r, "Weaponspeedprice", t.Weaponspeedprice.size());
    });
    if (!read) return std::nullopt;
    return t;
}

std::optional<UpgradeTables> loadUpgradeTables(std::string* error) {
    UpgradeTables tables;
    const bool read = readTable("Tables", error, [&](JsonReader& r) {
        for (const char* key : {"fighters", "weapons"}) {
            const bool fighters = std::string_view(key) == "fighters";
            if (!r.at(key, [&] {
                    r.elements([&](std::size_t) {
                        std::string name;
                        if (!r.read(name)) return;
                        if (name.empty()) return r.fail("expected a table name");
                        std::string why;
                        if (fighters) {
                            if (auto t = loadPlayerUpgradeManager(name, &why)) tables.fighters.push_back(std::move(*t));
                            else r.fail(why);
                        } else {
                            if (auto t = loadUpgradeManager(name, &why)) tables.weapons.push_back(std::move(*t));
                            else r.fail(why);
                        }
                    });
                }))
                r.fail(key, "missing");
        }
    });
    if (!read) return std::nullopt;
    return tables;
}

namespace {
// Loaded at start; forgotten with the rest of the carried values, so a test reads them anew.
Carried<std::optional<UpgradeTables>> g_shopTables{"shopTables", std::nullopt};
}  // namespace

bool loadShopTables(std::string* error) {
    std::string why;
    g_shopTables = loadUpgradeTables(&why);
    if (g_shopTables.get().has_value()) return true;
    if (error) *error = why;
    g_shopTables = UpgradeTables{};
    return false;
}

const UpgradeTables& shopTables() {
    if (!g_shopTables.get().has_value()) {
        std::string error;
        if (!loadShopTables(&error)) log::error(error);
    }
    return *g_shopTables.get();
}

void forgetShopTables() { g_shopTables = std::nullopt; }

}  // namespace bb
