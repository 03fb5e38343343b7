#pragma once
// How far two RGBA pictures of the same size are apart: the mean difference of their colour
// channels (alpha left out), 0..255; a huge value when the sizes differ or there are no pixels.
#include <cstdint>
#include <cstdlib>
#include <vector>

inline double MeanDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    if (a.size() != b.size() || a.empty()) return 1e9;
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i)
        if (i % 4 != 3) sum += std::abs(int(a[i]) - int(b[i]));
    return sum / double(a.size() / 4 * 3);
}
