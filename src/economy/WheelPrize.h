#pragma once
// One prize of the prize wheel: a read-only data asset, content/rewards/prizes/<name>.json.
#include <optional>
#include <string>
#include <string_view>

namespace bb {

struct WheelPrize {
    std::string _name;  ///< prize label
    int value = 0;      ///< amount paid
    std::string _sp;    ///< prize picture (a sprite name)
    /// The label shows the amount before the name; a payout to a key other than the wallet's
    /// adds to the key's value (false: replaces it).
    bool addValue = true;
    std::string prefsValue = "Coins";  ///< preference key that receives the payout
    int priority = 100;                ///< draw weight, 0 to kMaxPriority

    static constexpr int kMaxPriority = 1000;

    /// The label on the wheel and on the result panel: "250 Coins", or the name alone.
    std::string label() const;
};

/// Reads content/rewards/prizes/<name>.json. On a problem, nullopt and `error` naming the
/// file, the JSON path and what is wrong.
std::optional<WheelPrize> loadRG_Reward(std::string_view name, std::string* error);

}  // namespace bb
