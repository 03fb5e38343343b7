#pragma once
// Random numbers for game code, from one generator that tests can seed.
#include <cstdint>

namespace engine {

struct Random {
    // An integer in [min, max): max is excluded, and min >= max gives min.
    static int Range(int min, int max);
    static void Seed(uint32_t seed);
};

} // namespace engine
