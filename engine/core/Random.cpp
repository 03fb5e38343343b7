/*
 * Draws integers from one shared mt19937, seeded from random_device on first use.
 */
#include "engine/core/Random.h"

#include <random>

namespace engine {

namespace {
std::mt19937& Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}
} // namespace

int Random::Range(int min, int max) {
    if (min >= max) return min;
    // The distribution includes both ends, hence max - 1.
    return std::uniform_int_distribution<int>(min, max - 1)(Generator());
}

void Random::Seed(uint32_t seed) {
    Generator().seed(seed);
}

} // namespace engine
