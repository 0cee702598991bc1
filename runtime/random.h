// The game's one source of random numbers, seeded once (--seed N) so a run can be replayed.
#pragma once
#include <cstdint>
#include <random>

namespace tvx {

class Random {
public:
    explicit Random(uint64_t seed = 1) : gen_(seed) {}
    void seed(uint64_t s) { gen_.seed(s); }
    // Uniform in [0, 1).
    double next() {
        // 53 random bits over 2^53: never 1.0, which generate_canonical can return.
        return static_cast<double>(gen_() >> 11) * 0x1.0p-53;
    }
    // Uniform whole number in [lo, hi].
    int between(int lo, int hi) { return lo + static_cast<int>(next() * (hi - lo + 1)); }

private:
    std::mt19937_64 gen_;
};

}  // namespace tvx
