/*
 * Makes spinners on the heap whose size is picked at run time: for each object MakePlainSpinners
 * calls MakeOne, which climbs through ever more padded types until one is big enough.
 */
#include "bench/core/PlainSpinners.h"

#include <array>

namespace bench {
namespace {

template <std::size_t Pad> struct PlainSpinner : PlainBase {
    float angle = 0;
    std::array<unsigned char, Pad> padding{};
    void Update() override { angle += 1.0f; }
};

template <std::size_t Pad> std::unique_ptr<PlainBase> MakeOne(std::size_t objectSize) {
    if constexpr (Pad >= 512) {
        return std::make_unique<PlainSpinner<Pad>>();
    } else {
        // With an 8-byte vtable pointer, a request for 40 bytes stops at Pad 24: 8 + 4 + 24 = 36,
        // rounded up to 40.
        if (sizeof(PlainSpinner<Pad>) >= objectSize) return std::make_unique<PlainSpinner<Pad>>();
        return MakeOne<Pad + 8>(objectSize);
    }
}

} // namespace

std::vector<std::unique_ptr<PlainBase>> MakePlainSpinners(int count, std::size_t objectSize) {
    std::vector<std::unique_ptr<PlainBase>> objects;
    objects.reserve(count);
    for (int i = 0; i < count; ++i)
        objects.push_back(MakeOne<0>(objectSize));
    return objects;
}

} // namespace bench
