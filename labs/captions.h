#pragma once

#include <QString>

#include "canny.h"
#include "pane_role.h"

// The captions above the panes of the windows beyond the design, in one table that the windows
// and their windowless Results read alike, so that the command line's captions are the windows'.
namespace captions {

// The caption above a kernel lab pane of `role`.
QString of_lab(Role role);
// The caption above an edge pipeline stage's pane: the magnitudes' scale is given by the largest
// magnitude.
QString of_canny(Role role, const kernels::CannySetup& setup, double largest);

}  // namespace captions
