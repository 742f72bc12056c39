#!/usr/bin/env bash
# Installs what the benchmarks measure with and against, beside what scripts/setup.sh installs for
# the program: the photographs (python3-skimage), OpenCV's C++ library, libdeflate (one of the
# PNG encoders compared), a virtual display, and GNU time for an export's peak memory. Then
# builds the benchmarks. Usage: bench/setup.sh [BUILD_DIR]
set -euo pipefail

cd "$(dirname "$0")/.."
packages=(python3-skimage libopencv-imgproc-dev libdeflate-dev xvfb xauth time)
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        missing+=("$package")
done
if ((${#missing[@]})); then
    sudo=()
    ((EUID == 0)) || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
fi
scripts/setup.sh "${1:-build}"
