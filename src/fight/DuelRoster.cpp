/*
 * Turns the opponent list from JSON into checked entries, keeps one shared copy for the program
 * and writes an entry out again as scene object data. readContentFile is given fromJson, which
 * collects the problems the reader finds and gives out a roster only when there are none. load
 * replaces the shared copy and current loads it on first use, so both work on one static that
 * lives until the program ends.
 */
#include "fight/DuelRoster.h"

#include "data/ContentFile.h"

#include "data/JsonReflect.h"
#include "data/Resources.h"
#include "log/Log.h"

namespace bb {

using nlohmann::json;

namespace {
constexpr int kVersion = 1;

void readColour(JsonReader& r, const char* name, std::string& out) {
    r.at(name, [&] {
        Color c;
        // Read as a colour to check it; kept as written, the form the rig's fields take.
        if (!r.read(c)) return;
        // A value that passes as a colour without being a string is still refused, because out
        // holds text.
        if (r.node().is_string()) out = r.node().get<std::string>();
        else r.fail("expected a \"#RRGGBB\" colour");
    });
    if (!r.has(name)) r.fail(name, "missing");
}

void readOpponent(JsonReader& r, DuelOpponent& o) {
    if (!r.expectObject()) return;
    if (r.require("name", o.name) && o.name.empty()) r.fail("name", "is empty");
    // The lookup is skipped when unit could not be read, so that entry does not also report an
    // unknown template.
    if (r.require("unit", o.unit) && !Resources::hasTemplate(o.unit)) r.fail("unit", "no template \"" + o.unit + "\"");
    r.require("difficulty", o.difficulty, Range{1, 5});
    r.require("health", o.health, Range{1, 10000});
    r.require("damage", o.damage, Range{1, 1000});
    r.require("walkSpeed", o.walkSpeed, Range{0.1, 20});
    r.require("attackInterval", o.attackInterval, Range{0.1, 30});
    r.require("defendChance", o.defendChance, Range{0, 100});
    r.field("guardBreak", o.guardBreak);
    if (!r.object("look", [&] {
            readColour(r, "skin", o.skin);
            readColour(r, "hair", o.hair);
            readColour(r, "shirt", o.shirt);
            readColour(r, "pants", o.pants);
            readColour(r, "shoes", o.shoes);
            readColour(r, "gloves", o.gloves);
        }))
        r.fail("look", "missing");
    r.checkUnknownKeys();
}
}  // namespace

std::optional<DuelRoster> DuelRoster::fromJson(const json& data, const std::string& where,
                                               std::vector<std::string>& errors) {
    DuelRoster roster;
    JsonReader r(data, where);
    if (r.version(kVersion)) {
        if (!r.list("opponents", [&](std::size_t) {
                // Filled in place in file order, so the position in the list becomes the
                // opponent's index.
                readOpponent(r, roster.opponents.emplace_back());
            }))
            r.fail("opponents", "missing");
        else if (roster.opponents.empty())
            r.fail("opponents", "is empty: the duel needs at least one opponent");
        r.checkUnknownKeys({"descriptions"});
    }
    if (!r.ok()) {
        // Added behind what the caller's list already holds; the partly read roster is dropped.
        errors.insert(errors.end(), r.errors().begin(), r.errors().end());
        return std::nullopt;
    }
    return roster;
}

namespace {
struct Loaded {
    bool tried = false;
    DuelRoster roster;
};
Loaded& loaded() {
    static Loaded l;
    return l;
}
}  // namespace

bool DuelRoster::load(std::string* error) {
    Loaded& l = loaded();
    // Set before reading, so after a failure current() returns the empty roster instead of reading
    // and logging again at every call.
    l.tried = true;
    // Cleared first: a failed reload leaves no opponents rather than the earlier ones.
    l.roster = {};
    auto roster = readContentFile<DuelRoster>("duel/Roster.json", fromJson, error);
    if (!roster) return false;
    l.roster = std::move(*roster);
    return true;
}

const DuelRoster& DuelRoster::current() {
    Loaded& l = loaded();
    if (!l.tried) {
        std::string error;
        if (!load(&error)) log::error(error);
    }
    return l.roster;
}

json DuelRoster::fightObject(int i, const std::string& objectName) const {
    // at() throws std::out_of_range for a bad index; -1 turns into a huge unsigned number and
    // throws too.
    const DuelOpponent& o = opponents.at(static_cast<std::size_t>(i));
    return {{"template", o.unit},
            {"name", objectName},
            {"active", false},
            {"set",
             {{"EnemyAI",
               {{"enableAI", false},
                {"pickARandomName", false},
                {"enemyName", o.name},
                {"walkSpeed", o.walkSpeed},
                {"attackInterval", o.attackInterval},
                {"defendChance", o.defendChance}}},
              {"HealthSystem", {{"MaxHp", o.health}, {"CurrentHp", o.health}, {"PlayerName", o.name}}},
              {"Model:RigRenderer",
               {{"skin", o.skin}, {"hair", o.hair}, {"shirt", o.shirt}, {"pants", o.pants}, {"shoes", o.shoes},
                {"gloves", o.gloves}}}}}};
}

std::string DuelRoster::lengthMismatch(const std::string& list, int length) const {
    if (length == size()) return {};
    return list + " has " + std::to_string(length) + " entries but " + kFile + " lists " + std::to_string(size()) +
           " opponents: both must hold the same opponents in the same order";
}

}  // namespace bb
