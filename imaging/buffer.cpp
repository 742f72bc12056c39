#include "buffer.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <new>
#include <thread>
#include <utility>
#include <vector>

#include "portable.h"

namespace kernels::large_blocks {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t Large = std::size_t(256) << 10;
// Enough for the lab's three colour panes of a 24-megapixel photograph, and its planes.
constexpr std::size_t MostKept = std::size_t(320) << 20;
constexpr std::size_t MostBlocks = 24;
// Kept this long unused, a block goes back to the system, on a thread of its own: the learner
// has stopped editing, and the memory is the system's again.
constexpr auto KeptFor = std::chrono::seconds(3);

struct Block {
    void* at;
    std::size_t bytes;
    Clock::time_point freed;
};

struct Kept {
    std::mutex mutex;
    std::condition_variable woken;
    std::vector<Block> blocks;  // the most recently freed last
    std::size_t bytes = 0;
    bool watching = false;

    // The oldest blocks freed until `room` more bytes and a block fit; the lock held.
    void make_room(std::size_t room) {
        while (!blocks.empty() && (bytes + room > MostKept || blocks.size() >= MostBlocks)) {
            std::free(blocks.front().at);
            bytes -= blocks.front().bytes;
            blocks.erase(blocks.begin());
        }
    }

    // Frees what has been kept unused too long, until nothing is kept.
    void watch() {
        std::unique_lock lock(mutex);
        while (!blocks.empty()) {
            woken.wait_for(lock, KeptFor);
            const auto now = Clock::now();
            const auto stale = std::partition(blocks.begin(), blocks.end(), [now](const Block& b) {
                return now - b.freed < KeptFor;
            });
            std::vector<Block> going(stale, blocks.end());
            blocks.erase(stale, blocks.end());
            for (const Block& block : going) bytes -= block.bytes;
            lock.unlock();
            for (const Block& block : going) std::free(block.at);
            lock.lock();
        }
        watching = false;
    }
};

// Never destroyed: a buffer may be freed by another static's destructor at the end, and the
// watching thread may still hold the lock.
Kept& kept() {
    static Kept* shared = new Kept;
    return *shared;
}

}  // namespace

void* take(std::size_t bytes) {
    if (bytes >= Large) {
        Kept& k = kept();
        const std::lock_guard lock(k.mutex);
        const auto same = std::find_if(k.blocks.rbegin(), k.blocks.rend(),
                                       [bytes](const Block& b) { return b.bytes == bytes; });
        if (same != k.blocks.rend()) {
            void* block = same->at;
            k.bytes -= bytes;
            k.blocks.erase(std::next(same).base());
            return block;
        }
        // None of this size: the work has changed, and what is kept goes first, oldest first, as
        // far as the new block needs, so that keeping blocks does not raise the peak.
        std::size_t freed = 0;
        while (!k.blocks.empty() && freed < bytes) {
            std::free(k.blocks.front().at);
            freed += k.blocks.front().bytes;
            k.bytes -= k.blocks.front().bytes;
            k.blocks.erase(k.blocks.begin());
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
        k.make_room(bytes);
        k.blocks.push_back({block, bytes, Clock::now()});
        k.bytes += bytes;
        // A page built without threads cannot start one, and there the throw would end it.
        if (!k.watching && portable::Threads) {
            try {
                std::thread([&k] { k.watch(); }).detach();
                k.watching = true;
            } catch (...) {
                // Without a thread the blocks are freed as others take their place.
            }
        }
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
