#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <ctime>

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
