#include "engine/core/Random.h"

#include <random>
#include <utility>

namespace engine {

namespace {
std::mt19937& Generator() {
    static std::mt19937 generator(20241224u);
    return generator;
}
} // namespace

int Random::Range(int min, int max) {
    if (min >= max) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(Generator());
}

float Random::Range(float min, float max) {
    if (min > max) std::swap(min, max);
    // Both ends can occur: draw a 24-bit fraction in [0, 1] inclusive.
    uint32_t bits = Generator()() >> 8;
    float t = float(bits) / float((1u << 24) - 1);
    return min + (max - min) * t;
}

void Random::InitState(uint32_t seed) {
    Generator().seed(seed);
}

} // namespace engine
