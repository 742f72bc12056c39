#pragma once

#include "corners_setup.h"

// The corners' setup the command line asks for (--window, --k, --corner-threshold), kept here
// until the kinds' requests carry each kind's setup: the corners' row reads it, the command line
// writes it. Its defaults where no option is given.
kernels::CornersSetup& corners_asked();
