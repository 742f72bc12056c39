#!/usr/bin/env bash
# Installs what is missing on a Debian or Ubuntu machine, then configures and builds edgelab.
# Usage: scripts/setup.sh [BUILD_DIR [extra packages...]]
set -euo pipefail

cd "$(dirname "$0")/.."
build_dir=${1:-build}
shift || true

packages=(cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools
          qt6-l10n-tools qt6-translations-l10n qt6-image-formats-plugins qt6-charts-dev qt6-svg-dev
          libqt6opengl6-dev libgl-dev libpng-dev zlib1g-dev scdoc
          fonts-noto-ui-core fonts-dejavu-core "$@")

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        missing+=("$package")
done

if ((${#missing[@]})); then
    echo "edgelab: installing ${missing[*]}"
    sudo=()
    ((EUID == 0)) || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
fi

# shellcheck disable=SC2086 # extra configure arguments are words by design
cmake -S . -B "$build_dir" -G Ninja ${EDGELAB_CMAKE_ARGS:-}
cmake --build "$build_dir" --parallel ${EDGELAB_TARGET:+--target "$EDGELAB_TARGET"}
