#pragma once
// The one random generator of the game. Seeded once per run (--seed), so a run repeats.
#include <array>
#include <cstdint>

namespace bb {

class Random {
public:
    static void seed(std::uint64_t seed);
    /// Integer in [min, max) — a draw from 50 to 100 yields 50 to 99. min >= max yields min.
    static int range(int min, int max);
    /// Float in [min, max], both ends included.
    static float range(float min, float max);
    /// Float in [0, 1].
    static float value();
    /// Next raw 64-bit value.
    static std::uint64_t next();

    /// The generator's whole state: a replay takes it up where its fight began.
    using State = std::array<std::uint64_t, 4>;
    static State state();
    static void setState(const State& state);
};

}  // namespace bb
