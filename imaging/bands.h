#pragma once

#include <functional>

// The row loops are built twice on x86-64, for its baseline (SSE2) and for AVX2, and the
// processor's best is taken when the program starts; elsewhere (a WebAssembly or ARM build) once,
// for the target's own vectors.
#if defined(__x86_64__) && defined(__ELF__) && defined(__GNUC__) && \
    !defined(EDGELAB_NO_VECTOR_CLONES)
#define EDGELAB_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define EDGELAB_VECTOR_CLONES
#endif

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
