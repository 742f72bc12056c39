#pragma once

#include "picture.h"

// "Fit to 226 × 226" on the page: the picture's centred square made the size the designed
// windows work on, without Qt. A larger square is shrunk by averaging the area each new pixel
// covers; a smaller one is grown by repeating pixels, so that a small drawn pattern keeps its
// sharp edges, as the desktop grows it.
namespace web {

inline constexpr int FittedSide = 226;

kernels::Picture fitted(const kernels::Picture& picture);

}  // namespace web
