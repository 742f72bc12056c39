#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <thread>
#include <vector>

// What the benchmarks measure with.

// The processor time this process has had, in seconds.
inline double cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

struct InChild {
    double value;  // what the work returned; -1 if the child gave nothing
    long peak_kb;  // the child's peak resident memory
};

// Runs `work` (returning a double) in a child process of its own, so that its memory peak and
// its start are its own.
template <class Work>
InChild in_child(Work work) {
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) return {-1, -1};
    const pid_t child = fork();
    if (child == 0) {
        close(pipe_ends[0]);
        const double value = work();
        (void)!write(pipe_ends[1], &value, sizeof value);
        _exit(0);
    }
    close(pipe_ends[1]);
    double value = -1;
    (void)!read(pipe_ends[0], &value, sizeof value);
    close(pipe_ends[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    return {value, usage.ru_maxrss};
}

// The median of several runs of `work`, in milliseconds, after one run that warms it (pages
// touched, threads started). Threads that wait spinning after a job (a library's, or edgelab's
// own) are let settle first, so that no job is measured while another's threads take the cores.
inline double median_ms(const std::function<void()>& work, int runs,
                        std::chrono::milliseconds settle = std::chrono::milliseconds(200)) {
    std::vector<double> times;
    std::this_thread::sleep_for(settle);
    work();
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// How long one run of `work` takes, in milliseconds.
inline double ms(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// The value below which a share `p` (0 … 1) of `values` lies, between neighbours linearly.
inline double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const double at = p * double(values.size() - 1);
    const auto below = std::size_t(at);
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (at - double(below)) * (values[above] - values[below]);
}

// Two sides of a comparison run in turn, their order swapped every repetition, after a warming
// run of each, with time for the other side's spinning threads to settle first.
struct Alternated {
    std::vector<double> ours, theirs, ratios;  // milliseconds, and ours ÷ theirs a repetition
};
// `settle`, where given, is a pause before each side: a library's threads spin a while after its
// job (OpenCV's far longer than edgelab's 50 µs), and would take the cores from the other side's
// next repetition.
inline Alternated alternate(int runs, const std::function<void()>& ours,
                            const std::function<void()>& theirs,
                            std::chrono::milliseconds settle = std::chrono::milliseconds(0)) {
    const auto settled = [settle](const std::function<void()>& side) {
        if (settle.count() > 0) std::this_thread::sleep_for(settle);
        return ms(side);
    };
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ours();
    theirs();
    Alternated times;
    for (int i = 0; i < runs; ++i) {
        double a = 0, b = 0;
        if (i % 2 == 0) {
            a = settled(ours);
            b = settled(theirs);
        } else {
            b = settled(theirs);
            a = settled(ours);
        }
        times.ours.push_back(a);
        times.theirs.push_back(b);
        times.ratios.push_back(a / b);
    }
    return times;
}
