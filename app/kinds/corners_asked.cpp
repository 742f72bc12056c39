/*
 * Holds one corners setup for the program, made on first call.
 */
#include "corners_asked.h"

kernels::CornersSetup& corners_asked() {
    static kernels::CornersSetup asked;
    return asked;
}
