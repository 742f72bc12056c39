#include "bands.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace kernels {

namespace {

std::atomic<int> chosen_workers{0};

// Below this many rows a band is not worth a thread.
constexpr int RowsABand = 32;

}  // namespace

int worker_count() {
    const int chosen = chosen_workers.load();
    return chosen > 0 ? chosen : int(std::max(1u, std::thread::hardware_concurrency()));
}

void set_worker_count(int count) {
    chosen_workers = std::max(0, count);
}

void in_bands(int rows, const std::function<void(int, int)>& body) {
    const int bands = std::clamp(rows / RowsABand, 1, worker_count());
    if (bands == 1) {
        body(0, rows);
        return;
    }
    std::vector<std::thread> threads;
    threads.reserve(std::size_t(bands - 1));
    for (int band = 1; band < bands; ++band)
        threads.emplace_back(body, int(long(rows) * band / bands),
                             int(long(rows) * (band + 1) / bands));
    body(0, int(rows / bands));
    for (std::thread& thread : threads) thread.join();
}

}  // namespace kernels
