#pragma once

// What the arithmetic needs of the machine it is compiled for, where a browser's differs from a
// desktop's. Included before every file of core/ and imaging/ in the WebAssembly build only, so
// that the files themselves keep their GCC and x86 forms.

#if defined(__EMSCRIPTEN__)
// GCC's two bodies of a function, AVX2 and plain, chosen when the program starts, mean nothing
// in WebAssembly: the one body, vectorised for its SIMD where the compiler can. The attribute's
// list is left empty, which the compiler accepts.
#define target_clones(...)
#endif

namespace portable {

// Whether other threads can be started: not in a page built without them, where the bands run
// one after the other on the calling thread.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool Threads = false;
#else
inline constexpr bool Threads = true;
#endif

}  // namespace portable
