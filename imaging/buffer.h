#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace kernels {

// Blocks of a quarter of a megabyte and more (a megapixel's pane and up), kept for a while after
// they are freed: a picture's stages are recomputed at every edit in blocks of the same sizes, and
// memory the process gives back and takes again costs a page fault every 4 KB on every core, as
// much as the arithmetic. At most a few blocks and 320 MB are kept, for 3 seconds unused; a block
// of a size none is kept of lets the oldest go first. Smaller blocks go to the heap as usual.
namespace large_blocks {
void* take(std::size_t bytes);
void give(void* block, std::size_t bytes) noexcept;
std::size_t kept_bytes();  // for tests
}  // namespace large_blocks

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
    T* allocate(std::size_t n) { return static_cast<T*>(large_blocks::take(n * sizeof(T))); }
    void deallocate(T* at, std::size_t n) noexcept { large_blocks::give(at, n * sizeof(T)); }
};

// A vector whose resize() leaves its new numbers for the caller to write.
template <class T>
using Buffer = std::vector<T, UninitialisedAllocator<T>>;

}  // namespace kernels
