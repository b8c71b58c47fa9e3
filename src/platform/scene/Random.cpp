/*
 * Serves every draw from one shared generator, which starts from seed 1 until seed() or setState()
 * replaces its state. Each draw advances that state, so the order of calls decides the results.
 * Nothing here takes a lock.
 */
#include "scene/Random.h"

namespace bb {

namespace {
// xoshiro256** seeded through splitmix64: small, fast and identical on every machine.
struct Generator {
    std::uint64_t s[4];
    void seed(std::uint64_t v) {
        // Each word mixes a different v, so the state cannot come out all zero, which the
        // generator would never leave.
        for (auto& word : s) {
            v += 0x9E3779B97F4A7C15ull;
            std::uint64_t z = v;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            word = z ^ (z >> 31);
        }
    }
    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    std::uint64_t next() {
        const std::uint64_t result = rotl(s[1] * 5, 7) * 9;
        const std::uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = rotl(s[3], 45);
        return result;
    }
};
Generator& generator() {
    static Generator g = [] {
        Generator x;
        x.seed(1);
        return x;
    }();
    return g;
}
}  // namespace

void Random::seed(std::uint64_t seed) { generator().seed(seed); }
std::uint64_t Random::next() { return generator().next(); }

Random::State Random::state() {
    const Generator& g = generator();
    return {g.s[0], g.s[1], g.s[2], g.s[3]};
}

void Random::setState(const State& state) {
    Generator& g = generator();
    for (int i = 0; i < 4; ++i) g.s[i] = state[i];
}

int Random::range(int min, int max) {
    // Returns without a draw, leaving the sequence where it was, and keeps a zero span out of the
    // modulo below.
    if (min >= max) return min;
    // Widened before subtracting, as an int difference could overflow. For range(50, 100) the span
    // is 50, and a raw draw of 123 gives 50 + 23 = 73.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(next() % span));
}

float Random::value() {
    // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
    return static_cast<float>(next() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::range(float min, float max) { return min + (max - min) * value(); }

}  // namespace bb
