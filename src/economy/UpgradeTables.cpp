#include "economy/UpgradeTables.h"

#include <array>
#include <utility>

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
            // The list takes its full length from the file before any entry is read, so a bad
            // entry does not shorten it and sameLength compares the lengths as written.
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

namespace {
/// One stat of an upgrade table as its file names it: the prices of its steps, what each step
/// adds, and the value before any step.
template <class Table, class V>
struct StatColumns {
    const char* prices;
    std::vector<int> Table::*priceList;
    const char* values;
    std::vector<V> Table::*valueList;
    const char* initial;
    V Table::*initialValue;
};

/// Reads a table of three stats: the price lists (in `priceOrder`, indexes into `stats`), the
/// value lists, the initial values, then the checks that the lists walking the same steps
/// match and that each stat sells a step, each in the order of `stats`. The file's first
/// problem is the one reported, so these orders decide which one a broken file shows.
template <class Table, class... V>
std::optional<Table> loadStatTable(std::string_view name, std::string* error,
                                   const std::array<std::size_t, sizeof...(V)>& priceOrder,
                                   const StatColumns<Table, V>&... stats) {
    Table t;
    const bool read = readTable(name, error, [&](JsonReader& r) {
        const std::array<std::pair<const char*, std::vector<int>*>, sizeof...(V)> prices{
            std::pair{stats.prices, &(t.*stats.priceList)}...};
        for (std::size_t i : priceOrder) list(r, prices[i].first, *prices[i].second, kCoins);
        (list(r, stats.values, t.*stats.valueList, kStat), ...);
        (r.require(stats.initial, t.*stats.initialValue, kStat), ...);
        (sameLength(r, stats.prices, (t.*stats.priceList).size(), stats.values, (t.*stats.valueList).size()), ...);
        (sold(r, stats.prices, (t.*stats.priceList).size()), ...);
    });
    if (!read) return std::nullopt;
    return t;
}
}  // namespace

std::optional<PlayerUpgradeManager> loadPlayerUpgradeManager(std::string_view name, std::string* error) {
    using T = PlayerUpgradeManager;
    // A fighter's table has always read its health prices first.
    return loadStatTable(
        name, error, {1, 0, 2},
        StatColumns<T, float>{"PlayerDamage", &T::PlayerDamage, "damagevalues", &T::damagevalues, "Initalvalofdamage",
                              &T::initialDamageValue},
        StatColumns<T, int>{"PlayerHealth", &T::PlayerHealth, "healthvalues", &T::healthvalues, "Initialvalofhealth",
                            &T::initialHealthValue},
        StatColumns<T, float>{"PlayerSpeed", &T::PlayerSpeed, "speedvalues", &T::speedvalues, "initailvalofspeed",
                              &T::initialSpeedValue});
}

std::optional<UpgradeManager> loadUpgradeManager(std::string_view name, std::string* error) {
    using T = UpgradeManager;
    return loadStatTable(
        name, error, {0, 1, 2},
        StatColumns<T, int>{"Weapondamegeprice", &T::weaponDamagePrice, "damagevalus", &T::damagevalus,
                            "initialvaluedmg", &T::initialvaluedmg},
        StatColumns<T, int>{"Weaponduraprice", &T::Weaponduraprice, "duravalues", &T::duravalues, "initialvaluedura",
                            &T::initialvaluedura},
        StatColumns<T, int>{"Weaponspeedprice", &T::Weaponspeedprice, "speedvalues", &T::speedvalues,
                            "initialcaluespeed", &T::initialSpeed});
}

namespace {
/// The tables that one list of Tables.json names, each read through `load`, in order.
template <class Table>
void readTableList(JsonReader& r, const char* key, std::vector<Table>& out,
                   std::optional<Table> (*load)(std::string_view, std::string*)) {
    if (!r.at(key, [&] {
            r.elements([&](std::size_t) {
                std::string name;
                if (!r.read(name)) return;
                if (name.empty()) return r.fail("expected a table name");
                std::string why;
                if (auto t = load(name, &why)) out.push_back(std::move(*t));
                else r.fail(why);
            });
        }))
        r.fail(key, "missing");
}
}  // namespace

std::optional<UpgradeTables> loadUpgradeTables(std::string* error) {
    UpgradeTables tables;
    const bool read = readTable("Tables", error, [&](JsonReader& r) {
        readTableList(r, "fighters", tables.fighters, &loadPlayerUpgradeManager);
        readTableList(r, "weapons", tables.weapons, &loadUpgradeManager);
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
