#pragma once
// The random source of publishing: seeded from the clock in the program, from a given
// seed in tests and on the command line, so an order can be made again.

#include <cstdint>
#include <random>

namespace kelvane {

class RandomSource {
public:
    explicit RandomSource(uint32_t seed) : generator_(seed) {}
    static RandomSource fromClock();

    // Uniform in 0 … k − 1 (k ≥ 1): ⌊r × k⌋ for r uniform in [0, 1). The multiply-shift
    // draw of mt19937 gives the same numbers for a seed on every platform.
    uint32_t below(uint32_t k) { return static_cast<uint32_t>((static_cast<uint64_t>(generator_()) * k) >> 32); }

private:
    std::mt19937 generator_;
};

}  // namespace kelvane
