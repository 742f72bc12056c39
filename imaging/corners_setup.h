#pragma once

#include "harris.h"
#include "kernel.h"

namespace kernels {

// The corners' window's setup: Harris' arithmetic, and how the products' panes are shown. The
// mapping stands beside HarrisSetup rather than in it: no corner depends on it.
struct CornersSetup {
    HarrisSetup harris;
    // Ixx, Iyy and Ixy as bytes, as the lab maps a sum; stretched by default, as the products
    // run to a million.
    Mapping mapping = Mapping::Stretch;
    friend bool operator==(const CornersSetup&, const CornersSetup&) = default;
};

}  // namespace kernels
