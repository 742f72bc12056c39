#include "bands.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "portable.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sched.h>
#endif

namespace kernels {

namespace {

std::atomic<int> chosen_workers{0};

// Below this many rows a band is not worth a thread.
constexpr int RowsABand = 32;

// A short wait for another thread's step, spinning: a stage's passes follow each other within
// microseconds, and putting a thread to sleep and waking it costs more than that. After a while
// it returns false, and the caller sleeps.
template <typename Ready>
bool spin_until(Ready ready) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(50);
    for (int turn = 0;; ++turn) {
        if (ready()) return true;
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#else
        std::this_thread::yield();
#endif
        if (turn % 64 == 63 && std::chrono::steady_clock::now() > until) return ready();
    }
}

// Threads started once and kept: a picture's stages are several passes of bands each, and at a
// megapixel starting a thread for every band of every pass costs as much as the arithmetic.
// Every thread of the crew answers every round, working its band if the round has one, so that
// none is still in one round when the next begins.
class Crew {
public:
    static Crew& shared() {
        static Crew crew;
        return crew;
    }

    // Runs the bands 1 … bands − 1 on the crew and band 0 here; false, having run nothing, when
    // the crew is busy with another caller's bands or the caller is one of the crew.
    bool run(int rows, int bands, const std::function<void(int, int)>& body) {
        if (on_crew) return false;
        std::unique_lock taking(taking_, std::try_to_lock);
        if (!taking.owns_lock()) return false;
        while (int(threads_.size()) < bands - 1)
            threads_.emplace_back(
                [this, place = int(threads_.size()), seen = round_.load()] { serve(place, seen); });
        body_ = &body;
        rows_ = rows;
        bands_ = bands;
        waiting_.store(int(threads_.size()));
        {
            const std::lock_guard lock(mutex_);
            round_.fetch_add(1);
        }
        wake_.notify_all();
        body(0, rows / bands);
        if (!spin_until([this] { return waiting_.load() == 0; })) {
            std::unique_lock lock(mutex_);
            done_.wait(lock, [this] { return waiting_.load() == 0; });
        }
        return true;
    }

    ~Crew() {
        {
            const std::lock_guard lock(mutex_);
            ending_ = true;
        }
        wake_.notify_all();
        for (std::thread& thread : threads_) thread.join();
    }

private:
    void serve(int place, long seen) {
        on_crew = true;
        for (;;) {
            if (!spin_until([&] { return round_.load() != seen; })) {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [&] { return ending_ || round_.load() != seen; });
                if (ending_) return;
            }
            seen = round_.load();
            const int band = place + 1;
            if (band < bands_)
                (*body_)(int(long(rows_) * band / bands_), int(long(rows_) * (band + 1) / bands_));
            if (waiting_.fetch_sub(1) == 1) {
                const std::lock_guard lock(mutex_);
                done_.notify_one();
            }
        }
    }

    static thread_local bool on_crew;
    std::mutex taking_;  // one caller's bands at a time
    std::mutex mutex_;   // for the sleepers only
    std::condition_variable wake_, done_;
    std::vector<std::thread> threads_;
    // Written by the caller before the round begins, read by the crew after: the round's atomic
    // orders them.
    const std::function<void(int, int)>* body_ = nullptr;
    int rows_ = 0, bands_ = 0;
    std::atomic<int> waiting_{0};
    std::atomic<long> round_{0};
    bool ending_ = false;
};

thread_local bool Crew::on_crew = false;

// The processors this process may run on: a program held to a few (by taskset, a container's
// quota of processors or a school's shared machine) runs no more bands than that, as the machine's
// count would have its threads wait for each other.
int processors_allowed() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0)
        return std::max(1, CPU_COUNT(&allowed));
#endif
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace

int worker_count() {
    if constexpr (!portable::Threads) return 1;
    const int chosen = chosen_workers.load();
    static const int allowed = processors_allowed();
    return chosen > 0 ? chosen : allowed;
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
    if (Crew::shared().run(rows, bands, body)) return;
    // Bands within bands, or two pictures at once: threads of their own, as many.
    std::vector<std::thread> threads;
    threads.reserve(std::size_t(bands - 1));
    for (int band = 1; band < bands; ++band)
        threads.emplace_back(body, int(long(rows) * band / bands),
                             int(long(rows) * (band + 1) / bands));
    body(0, int(rows / bands));
    for (std::thread& thread : threads) thread.join();
}

}  // namespace kernels
