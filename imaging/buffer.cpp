#include "buffer.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

namespace kernels::large_blocks {

namespace {

constexpr std::size_t Large = std::size_t(1) << 20;
constexpr std::size_t MostKept = std::size_t(64) << 20;
constexpr std::size_t MostBlocks = 16;

struct Kept {
    std::mutex mutex;
    std::vector<std::pair<void*, std::size_t>> blocks;  // the most recently freed last
    std::size_t bytes = 0;
    ~Kept() {
        for (const auto& [block, size] : blocks) std::free(block);
    }
};

Kept& kept() {
    static Kept shared;
    return shared;
}

}  // namespace

void* take(std::size_t bytes) {
    if (bytes >= Large) {
        Kept& k = kept();
        const std::lock_guard lock(k.mutex);
        const auto same = std::find_if(k.blocks.rbegin(), k.blocks.rend(),
                                       [bytes](const auto& b) { return b.second == bytes; });
        if (same != k.blocks.rend()) {
            void* block = same->first;
            k.bytes -= bytes;
            k.blocks.erase(std::next(same).base());
            return block;
        }
    }
    if (void* block = std::malloc(std::max<std::size_t>(bytes, 1))) return block;
    throw std::bad_alloc();
}

void give(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    if (bytes >= Large && bytes <= MostKept) {
        Kept& k = kept();
        const std::lock_guard lock(k.mutex);
        // The oldest go first to make room.
        while (!k.blocks.empty() && (k.bytes + bytes > MostKept || k.blocks.size() >= MostBlocks)) {
            std::free(k.blocks.front().first);
            k.bytes -= k.blocks.front().second;
            k.blocks.erase(k.blocks.begin());
        }
        k.blocks.emplace_back(block, bytes);
        k.bytes += bytes;
        return;
    }
    std::free(block);
}

std::size_t kept_bytes() {
    Kept& k = kept();
    const std::lock_guard lock(k.mutex);
    return k.bytes;
}

}  // namespace kernels::large_blocks
