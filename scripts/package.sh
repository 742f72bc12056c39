#!/usr/bin/env bash
# Makes the Debian package on a Debian or Ubuntu machine: installs what is missing, builds, and
# writes build/edgelab_VERSION_ARCH.deb, then shows what lintian says of it.
#   scripts/package.sh            then: sudo apt-get install ./build/edgelab_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh build dpkg-dev lintian
cd build
rm -f edgelab_*.deb
cpack -G DEB
if command -v lintian >/dev/null; then
    lintian --tag-display-limit 0 edgelab_*.deb || true
fi
echo "package: $(ls "$PWD"/edgelab_*.deb)"
