#pragma once
// The chosen adventure belt, kept across scene loads. (Stand-in for the belt list's static
// number; the belt selection screen sets it.)
namespace bb {

class Beltselection {
public:
    /// 1-based belt number; 0 before any belt has been chosen in this run.
    static inline int beltNum = 0;
};

}  // namespace bb
