#pragma once
// The game's random numbers. One generator with a fixed start, so headless runs with the same
// inputs draw the same numbers; InitState restarts it (tests).
#include <cstdint>

namespace engine {

struct Random {
    // A whole number in [min, max): max is excluded, and min >= max gives min.
    static int Range(int min, int max);
    // A number in [min, max], both ends included; the bounds are swapped when min > max.
    static float Range(float min, float max);
    static void InitState(uint32_t seed);
};

} // namespace engine
