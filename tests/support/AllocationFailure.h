#pragma once
// A test program that links this replaces the allocation functions (operator new and delete in
// every form that plain code uses) with its own, over malloc and free, so that a test can make
// allocations fail with std::bad_alloc as memory that runs out does: in the program and in the
// libraries it loads, which find the same functions.
#include <cstddef>

namespace zuv::test {

// Asked before each allocation while it is set: true makes that allocation fail.
using AllocationRefusal = bool (*)(std::size_t size);
void RefuseAllocations(AllocationRefusal refusal);

// Memory made short for the object's life, for the thread that makes it: once the blocks that
// thread allocates meanwhile, less those it frees, would pass `bytes`, its allocation fails.
// Not for two at once.
class ScopedMemoryShortage {
public:
    explicit ScopedMemoryShortage(std::size_t bytes);
    ~ScopedMemoryShortage();
    ScopedMemoryShortage(const ScopedMemoryShortage&) = delete;
    ScopedMemoryShortage& operator=(const ScopedMemoryShortage&) = delete;

    // How many allocations failed.
    std::size_t Refused() const;
};

} // namespace zuv::test
