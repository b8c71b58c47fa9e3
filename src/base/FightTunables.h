#pragma once
// The numbers a designer tunes for the fights (content/fight.json, where each has a word on
// its meaning): levels per belt, the difficulty added per level, the prizes, the star
// thresholds and the falling-box hazard's timing.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace bb {

struct FightTunables {
    /// Per cent a unit changes by per level number.
    struct Difficulty {
        float health = 0, damage = 0, speed = 0, knockdown = 0;
    };
    /// Coins drawn from min to max, both included.
    struct Prize {
        int min = 0, max = 0;
    };
    struct Prizes {
        Prize duel, fail;
        int coin = 0;              ///< per coin picked up
        float healthPercent = 0;   ///< per per cent of health left
    };
    /// Health bonus from which a win earns three or two stars.
    struct Stars {
        float three = 0, two = 0;
    };
    struct Hazard {
        float armDelay = 0;  ///< seconds of play from arming to the warning mark
    };

    int levelsPerBelt = 0;
    Difficulty difficulty;
    Prizes prizes;
    Stars stars;
    Hazard hazard;


    /// Reads and checks one file's data; `where` names it in the errors, which give the JSON
    /// path and the problem.
    static std::optional<FightTunables> fromJson(const nlohmann::json& data, const std::string& where,
                                                 std::vector<std::string>& errors);
    /// (Re)reads content/fight.json for the whole program. False and `error` on a problem.
    static bool load(std::string* error = nullptr);
    /// The values in force; read on first use when the program has not loaded them. A broken
    /// file is logged and leaves every value at 0 (the program itself refuses to start).
    static const FightTunables& current();
};

}  // namespace bb
