#pragma once

#include <functional>

// Work on a whole picture split into bands of rows, one band a core, for the results computed
// without a recorder. Each band writes its own rows only.
namespace kernels {

// Calls body(first_row, end_row) for bands covering 0 … rows, on up to worker_count() threads;
// a small picture stays on the calling thread.
void in_bands(int rows, const std::function<void(int first, int end)>& body);

// How many threads the bands use: the machine's cores unless set (0 goes back to that).
int worker_count();
void set_worker_count(int count);

}  // namespace kernels
