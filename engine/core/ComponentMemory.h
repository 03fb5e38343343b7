#pragma once
// Components come from size-class pools, so the components a scene creates one after another sit
// next to each other in memory and the per-frame loop walks them in order.
#include <cstddef>

namespace engine::detail {
void* AllocateComponent(std::size_t size);
void FreeComponent(void* p, std::size_t size) noexcept;
} // namespace engine::detail
