// The frame benchmark's peer: plain objects with one virtual per-frame call, made in a translation
// unit of their own so that the loop calling them cannot see through the call, and padded to the
// size of the engine's component so that both sides walk the same amount of memory.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace bench {

struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void Update() = 0;
};

// `count` spinners of `objectSize` bytes each (at least the size of a bare spinner).
std::vector<std::unique_ptr<PlainBase>> MakePlainSpinners(int count, std::size_t objectSize);

} // namespace bench
