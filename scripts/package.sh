#!/usr/bin/env bash
# Makes the Debian package on a Debian or Ubuntu machine: installs what is missing, builds, and
# writes build/edgelab_VERSION_ARCH.deb (with the browser's page, /usr/share/edgelab/edgelab.html),
# then shows what lintian says of it.
#   scripts/package.sh            then: sudo apt-get install ./build/edgelab_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."

# The page for a browser first (it installs emscripten where missing): the package ships it.
scripts/web.sh
export EDGELAB_CMAKE_ARGS="${EDGELAB_CMAKE_ARGS:-} -DEDGELAB_WEB_PAGE=$PWD/build-web/edgelab.html"
scripts/setup.sh build dpkg-dev lintian
cd build
rm -f edgelab_*.deb
cpack -G DEB
if command -v lintian >/dev/null; then
    lintian --tag-display-limit 0 edgelab_*.deb || true
fi
echo "package: $(ls "$PWD"/edgelab_*.deb)"
