#include "support/AllocationFailure.h"

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>
#include <pthread.h>

namespace zuv::test {

namespace {

std::atomic<AllocationRefusal> refusal{nullptr};

// The shortage: the thread it holds for, how much more that thread may hold, what it holds
// since the shortage began, and what it refused. The toolkit's own threads allocate at moments
// of their own, which would make a test's figures depend on the machine's load; and one of them
// that met a bad_alloc would end the program.
std::atomic<bool> short_{false};
std::atomic<pthread_t> shortThread{};
std::atomic<std::ptrdiff_t> allowed{0};
std::atomic<std::ptrdiff_t> held{0};
std::atomic<std::size_t> refused{0};

bool IsShort() {
    return short_ && ::pthread_equal(::pthread_self(), shortThread.load());
}

bool Refuses(std::size_t size) {
    const AllocationRefusal asked = refusal.load();
    if (asked && asked(size))
        return true;
    if (IsShort() && held + static_cast<std::ptrdiff_t>(size) > allowed) {
        ++refused;
        return true;
    }
    return false;
}

void* Allocate(std::size_t size) {
    if (Refuses(size))
        throw std::bad_alloc();
    void* block = std::malloc(size ? size : 1);
    if (!block)
        throw std::bad_alloc();
    if (IsShort())
        held += static_cast<std::ptrdiff_t>(::malloc_usable_size(block));
    return block;
}

void Free(void* block) noexcept {
    if (block && IsShort())
        held -= static_cast<std::ptrdiff_t>(::malloc_usable_size(block));
    std::free(block);
}

} // namespace

void RefuseAllocations(AllocationRefusal asked) {
    refusal = asked;
}

ScopedMemoryShortage::ScopedMemoryShortage(std::size_t bytes) {
    held = 0;
    refused = 0;
    allowed = static_cast<std::ptrdiff_t>(bytes);
    shortThread = ::pthread_self();
    short_ = true;
}

ScopedMemoryShortage::~ScopedMemoryShortage() {
    short_ = false;
}

std::size_t ScopedMemoryShortage::Refused() const {
    return refused;
}

} // namespace zuv::test

using zuv::test::Allocate;
using zuv::test::Free;

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return ::operator new(size, std::nothrow);
}
void operator delete(void* block) noexcept {
    Free(block);
}
void operator delete[](void* block) noexcept {
    Free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    Free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    Free(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
    Free(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    Free(block);
}
