#pragma once

#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace kernels {

// An allocator that leaves numbers uninitialised where a vector would zero them: a stage of a
// large picture is written whole by its bands, which also touch its memory first, on every core,
// rather than one thread zeroing it beforehand.
template <class T>
struct UninitialisedAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UninitialisedAllocator<U>;
    };
    UninitialisedAllocator() = default;
    template <class U>
    UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept {}
    template <class U>
    void construct(U* at) noexcept {
        ::new (static_cast<void*>(at)) U;
    }
    template <class U, class... Args>
    void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
};

// A vector whose resize() leaves its new numbers for the caller to write.
template <class T>
using Buffer = std::vector<T, UninitialisedAllocator<T>>;

}  // namespace kernels
