#pragma once

#include <random>

#include "picture.h"

// Every value at random, grey or in colour, the same for the same seed: a picture on which any
// slip between two ways of computing a pane shows somewhere.
inline kernels::Picture noisy(int w, int h, bool colour, unsigned seed) {
    using kernels::pack;
    std::mt19937 random(seed);
    kernels::Picture p(w, h);
    for (ColourValue& pixel : p.pixels) {
        const int v = int(random() % 256);
        pixel = colour ? pack({v, int(random() % 256), int(random() % 256)}) : pack({v, v, v});
    }
    return p;
}
