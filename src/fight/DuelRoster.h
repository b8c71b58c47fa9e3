#pragma once
// The duel's opponents (content/duel/Roster.json), one list read by the menu's opponent
// presentation and by the fight: entry i is portrait i in the menu and the opponent met in the
// fight, so the index chosen in the menu means the same opponent on both sides.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace bb {

struct DuelOpponent {
    std::string name;
    std::string unit;          ///< enemy template the opponent is built from
    int difficulty = 1;        ///< 1 easy .. 5 hardest: stars under the portrait
    float health = 0;          ///< hit points before the level difficulty
    float damage = 100;        ///< per cent of the template's attack damage
    float walkSpeed = 0;       ///< m/s
    float attackInterval = 0;  ///< least seconds between attacks
    float defendChance = 0;    ///< per cent of blockable hits blocked
    bool guardBreak = false;   ///< its knock-down attacks go through the fighter's guard
    /// Body colours: skin, hair, shirt, pants, shoes, gloves ("#RRGGBB").
    std::string skin, hair, shirt, pants, shoes, gloves;
};

struct DuelRoster {
    static constexpr const char* kFile = "content/duel/Roster.json";
    std::vector<DuelOpponent> opponents;

    int size() const { return static_cast<int>(opponents.size()); }

    /// Reads and checks a roster; `where` names it in the errors (JSON path and problem).
    static std::optional<DuelRoster> fromJson(const nlohmann::json& data, const std::string& where,
                                              std::vector<std::string>& errors);
    /// (Re)reads content/duel/Roster.json for the whole program. False and `error` on a problem.
    static bool load(std::string* error = nullptr);
    /// The roster in force; read on first use. A broken file is logged and leaves it empty (the
    /// program itself refuses to start).
    static const DuelRoster& current();

    /// Opponent i as a scene object entry: its unit template with the roster's name, look and
    /// stats set, inactive, its AI off. (Damage, a per cent of the template's attacks, and the
    /// guard break are applied to the built unit's attacks by the fight.)
    nlohmann::json fightObject(int i, const std::string& objectName) const;

    /// A list of the scene data that stands for the roster must have one entry per opponent.
    /// Empty when it does; otherwise the error line, naming the list and the roster.
    std::string lengthMismatch(const std::string& list, int length) const;
};

}  // namespace bb
