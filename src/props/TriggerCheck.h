#pragma once
// The fighter's contacts with coins and the girl to rescue.
namespace bb {

class TriggerCheck {
public:
    /// Coins picked up in the current level.
    static inline int counter = 0;
};

}  // namespace bb
