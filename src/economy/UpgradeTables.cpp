#include "economy/UpgradeTables.h"

#include <nlohmann/json.hpp>

#include "data/Resources.h"

namespace bb {

namespace {
using nlohmann::json;

// Reads the fields of one table file, remembering the first problem with its JSON path.
class TableReader {
public:
    TableReader(const json& root, std::string file) : root_(root), file_(std::move(file)) {}

    template <class T>
    void number(const char* key, T& out) {
        const json* v = field(key);
        if (!v) return;
        if (!isNumberOf<T>(*v)) return fail(std::string("/") + key, expected<T>());
        out = v->get<T>();
    }

    template <class T>
    void list(const char* key, std::vector<T>& out) {
        const json* v = field(key);
        if (!v) return;
        if (!v->is_array()) return fail(std::string("/") + key, "expected a list of numbers");
        for (std::size_t i = 0; i < v->size(); ++i) {
            const json& e = (*v)[i];
            if (!isNumberOf<T>(e)) return fail("/" + std::string(key) + "/" + std::to_string(i), expected<T>());
            if (e.get<double>() < 0)
                return fail("/" + std::string(key) + "/" + std::to_string(i), "must not be negative");
            out.push_back(e.get<T>());
        }
    }

    /// Two lists that walk the same steps must be as long as each other.
    void sameLength(const char* prices, std::size_t a, const char* values, std::size_t b) {
        if (a != b)
            fail(std::string("/") + values, "has " + std::to_string(b) + " entries but " + prices + " has " +
                                                std::to_string(a));
    }

    bool ok(std::string* error) const {
        if (problem_.empty()) return true;
        if (error) *error = problem_;
        return false;
    }

private:
    const json* field(const char* key) {
        if (!problem_.empty()) return nullptr;
        auto it = root_.find(key);
        if (it == root_.end()) {
            fail(std::string("/") + key, "missing");
            return nullptr;
        }
        return &*it;
    }
    template <class T>
    static bool isNumberOf(const json& v) {
        if constexpr (std::is_integral_v<T>) return v.is_number_integer();
        else return v.is_number();
    }
    template <class T>
    static const char* expected() {
        return std::is_integral_v<T> ? "expected a whole number" : "expected a number";
    }
    void fail(const std::string& path, const std::string& what) {
        if (problem_.empty()) problem_ = file_ + ": " + path + ": " + what;
    }

    const json& root_;
    std::string file_;
    std::string problem_;
};

const json* tableFile(std::string_view name, std::string& file, std::string* error) {
    const std::string resource = "upgrades/" + std::string(name);
    file = Resources::root() + "/" + resource + ".json";
    if (!Resources::path(resource, ".json")) {
        if (error) *error = file + ": no such file";
        return nullptr;
    }
    std::string why;
    const json* root = Resources::json(resource, &why);
    if (!root) {
        if (error) *error = why.empty() ? file + ": cannot be read" : why;
        return nullptr;
    }
    if (!root->is_object()) {
        if (error) *error = file + ": expected an object";
        return nullptr;
    }
    return root;
}
}  // namespace

std::optional<PlayerUpgradeManager> loadPlayerUpgradeManager(std::string_view name, std::string* error) {
    std::string file;
    const json* root = tableFile(name, file, error);
    if (!root) return std::nullopt;
    PlayerUpgradeManager t;
    TableReader r(*root, file);
    r.list("PlayerHealth", t.PlayerHealth);
    r.list("PlayerDamage", t.PlayerDamage);
    r.list("PlayerSpeed", t.PlayerSpeed);
    r.list("damagevalues", t.damagevalues);
    r.list("healthvalues", t.healthvalues);
    r.list("speedvalues", t.speedvalues);
    r.number("Initalvalofdamage", t.Initalvalofdamage);
    r.number("Initialvalofhealth", t.Initialvalofhealth);
    r.number("initailvalofspeed", t.initailvalofspeed);
    r.sameLength("PlayerDamage", t.PlayerDamage.size(), "damagevalues", t.damagevalues.size());
    r.sameLength("PlayerHealth", t.PlayerHealth.size(), "healthvalues", t.healthvalues.size());
    r.sameLength("PlayerSpeed", t.PlayerSpeed.size(), "speedvalues", t.speedvalues.size());
    if (!r.ok(error)) return std::nullopt;
    return t;
}

std::optional<UpgradeManager> loadUpgradeManager(std::string_view name, std::string* error) {
    std::string file;
    const json* root = tableFile(name, file, error);
    if (!root) return std::nullopt;
    UpgradeManager t;
    TableReader r(*root, file);
    r.list("Weapondamegeprice", t.Weapondamegeprice);
    r.list("Weaponduraprice", t.Weaponduraprice);
    r.list("Weaponspeedprice", t.Weaponspeedprice);
    r.list("damagevalus", t.damagevalus);
    r.list("duravalues", t.duravalues);
    r.list("speedvalues", t.speedvalues);
    r.number("initialvaluedmg", t.initialvaluedmg);
    r.number("initialvaluedura", t.initialvaluedura);
    r.number("initialcaluespeed", t.initialcaluespeed);
    r.sameLength("Weapondamegeprice", t.Weapondamegeprice.size(), "damagevalus", t.damagevalus.size());
    r.sameLength("Weaponduraprice", t.Weaponduraprice.size(), "duravalues", t.duravalues.size());
    r.sameLength("Weaponspeedprice", t.Weaponspeedprice.size(), "speedvalues", t.speedvalues.size());
    if (!r.ok(error)) return std::nullopt;
    return t;
}

std::optional<UpgradeTables> loadUpgradeTables(std::string* error) {
    std::string file;
    const json* root = tableFile("Tables", file, error);
    if (!root) return std::nullopt;
    UpgradeTables tables;
    for (const char* key : {"fighters", "weapons"}) {
        auto it = root->find(key);
        if (it == root->end() || !it->is_array()) {
            if (error) *error = file + ": /" + key + ": expected a list of table names";
            return std::nullopt;
        }
        for (std::size_t i = 0; i < it->size(); ++i) {
            const json& name = (*it)[i];
            if (!name.is_string() || name.get<std::string>().empty()) {
                if (error) *error = file + ": /" + key + "/" + std::to_string(i) + ": expected a table name";
                return std::nullopt;
            }
            std::string why;
            bool loaded = false;
            if (std::string(key) == "fighters") {
                auto t = loadPlayerUpgradeManager(name.get<std::string>(), &why);
                if ((loaded = t.has_value())) tables.fighters.push_back(std::move(*t));
            } else {
                auto t = loadUpgradeManager(name.get<std::string>(), &why);
                if ((loaded = t.has_value())) tables.weapons.push_back(std::move(*t));
            }
            if (!loaded) {
                if (error) *error = file + ": /" + key + "/" + std::to_string(i) + ": " + why;
                return std::nullopt;
            }
        }
    }
    return tables;
}

}  // namespace bb
