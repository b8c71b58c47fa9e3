#pragma once
// The chosen adventure level, kept across scene loads. (Stand-in for the level list's static
// number; the level selection screen sets it.)
namespace bb {

class levelselection {
public:
    /// 1-based level number within the belt; 0 before any level has been chosen in this run.
    static inline int levelNumber = 0;
};

}  // namespace bb
