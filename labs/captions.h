#pragma once

#include <QString>

#include "canny.h"
#include "operation_value.h"
#include "pane_role.h"

// The captions above the panes of the windows beyond the design, from the tables their
// operations keep (imaging/), so that the windows, their windowless Results and the command
// line's captions are one.
namespace captions {

// A caption in the language in use, its numbers in the language's own digits.
QString text(const kernels::Caption& caption);

// The caption above a kernel lab pane of `role`.
QString of_lab(Role role);
// The caption above an edge pipeline stage's pane: the magnitudes' scale is given by the largest
// magnitude.
QString of_canny(Role role, const kernels::CannySetup& setup, double largest);

}  // namespace captions
