/*
 * Loads one prize from its JSON file and builds the text shown for it. The callback fills a local
 * prize, which is handed out only when the whole read succeeds.
 */
#include "economy/WheelPrize.h"

#include "economy/RewardContent.h"

namespace bb {

std::string WheelPrize::label() const {
    return addValue ? std::to_string(value) + " " + _name : _name;
}

std::optional<WheelPrize> loadRG_Reward(std::string_view name, std::string* error) {
    WheelPrize p;
    const bool read = readRewardFile("prizes/" + std::string(name), error, [&](JsonReader& r) {
        r.require("_name", p._name);
        r.require("value", p.value, {-1000000, 1000000});
        r.field("_sp", p._sp);
        r.field("addValue", p.addValue);
        r.field("prefsValue", p.prefsValue);
        r.field("priority", p.priority, {0, WheelPrize::kMaxPriority});
        if (p.prefsValue.empty())
            r.fail("prefsValue", "is empty: the prize would be paid into no key");
    });
    // Drops a half-filled prize, so the caller never sees one.
    if (!read) return std::nullopt;
    return p;
}

}  // namespace bb
