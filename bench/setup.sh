#!/usr/bin/env bash
# Installs what the benchmarks measure with and against, beside what the program needs: the
# photographs (python3-skimage), OpenCV's C++ library, libdeflate (one of the PNG encoders
# compared), OpenCV-Python (what an export is compared with, bench/export_opencv.py), a virtual
# display, and GNU time for an export's peak memory. Then builds the
# benchmarks with the rest. Usage: bench/setup.sh [BUILD_DIR]
set -euo pipefail

cd "$(dirname "$0")/.."
scripts/setup.sh "${1:-build}" python3-skimage libopencv-imgproc-dev libdeflate-dev python3-opencv xvfb xauth time
