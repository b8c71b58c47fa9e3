#pragma once
// The chosen fighter, kept across scene loads.
namespace bb {

class characterSelection {
public:
    /// Index of the chosen fighter (0 = the first).
    static inline int currentPlayer = 0;
};

}  // namespace bb
