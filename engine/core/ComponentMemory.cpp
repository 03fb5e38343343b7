/*
 * Hands out component memory in slots of 16 to 1024 bytes, with one SizeClass per multiple of 16.
 * A request takes the most recently freed slot of its class, or else the next piece of the class's
 * current block. Freed slots go back to their class and not to the system, and one mutex guards
 * all classes.
 */
#include "engine/core/ComponentMemory.h"

#include <mutex>
#include <new>
#include <vector>

namespace engine::detail {

namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kLargest = 1024;
constexpr std::size_t kBlockBytes = 64 * 1024;

// Stored inside the freed slot itself, so the list needs no memory of its own.
struct FreeNode {
    FreeNode* next;
};

struct SizeClass {
    FreeNode* free = nullptr;
    char* cursor = nullptr;
    char* end = nullptr;
};

struct Pools {
    std::mutex mutex;
    SizeClass classes[kLargest / kGranule];
    std::vector<char*> blocks;
    ~Pools() {
        for (char* b : blocks)
            ::operator delete(b);
    }
};

Pools& State() {
    static Pools* pools = new Pools; // lives until exit: components may be freed by static teardown
    return *pools;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false; // let the sanitizer see every allocation on its own
#else
constexpr bool kPooled = true;
#endif

} // namespace

void* AllocateComponent(std::size_t size) {
    if (!kPooled || size > kLargest) return ::operator new(size);
    // Rounds up to a class: 40 bytes give index 2 and a 48-byte slot, and 1024 gives 63, the last.
    // The size must be at least 1, which holds for any C++ class.
    std::size_t index = (size + kGranule - 1) / kGranule - 1;
    std::size_t rounded = (index + 1) * kGranule;
    Pools& p = State();
    std::lock_guard lock(p.mutex);
    SizeClass& c = p.classes[index];
    if (c.free) {
        FreeNode* n = c.free;
        c.free = n->next;
        return n;
    }
    // A tail too short for a slot is left unused: 1365 slots of 48 bytes fill 65520 of 65536.
    if (c.cursor + rounded > c.end || !c.cursor) {
        char* block = static_cast<char*>(::operator new(kBlockBytes));
        p.blocks.push_back(block);
        c.cursor = block;
        c.end = block + kBlockBytes;
    }
    void* out = c.cursor;
    c.cursor += rounded;
    return out;
}

void FreeComponent(void* ptr, std::size_t size) noexcept {
    if (!ptr) return;
    if (!kPooled || size > kLargest) {
        ::operator delete(ptr);
        return;
    }
    // Has to match the index computed in AllocateComponent, so the size must be the one allocated;
    // the virtual destructor of Component makes delete pass the real type's size.
    std::size_t index = (size + kGranule - 1) / kGranule - 1;
    Pools& p = State();
    std::lock_guard lock(p.mutex);
    auto* n = static_cast<FreeNode*>(ptr);
    n->next = p.classes[index].free;
    p.classes[index].free = n;
}

} // namespace engine::detail
