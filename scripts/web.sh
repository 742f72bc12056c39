#!/usr/bin/env bash
# The lab and the pipeline as one page: installs what is missing on a Debian or Ubuntu machine,
# then builds build-web/edgelab.html, one file with the WebAssembly inside that opens from disk.
#   scripts/web.sh           builds the page
#   scripts/web.sh --serve   builds it, then serves it on 127.0.0.1 (PORT, 8226 unless set)
#   scripts/web.sh --test    builds it, then checks the arithmetic under node against the native
#                            build's and the page in headless Chromium against `edgelab --export`
set -euo pipefail
cd "$(dirname "$0")/.."

action=${1:-build}
build_dir=build-web
native_dir=${EDGELAB_NATIVE_BUILD:-build}
largest=$((4 * 1024 * 1024))

packages=(emscripten nodejs cmake ninja-build)
[[ $action == --test ]] && packages+=(chromium chromium-driver python3-selenium)
missing=()
for package in "${packages[@]}"; do
    # nodejs may come from elsewhere than Debian: a node on the path will do.
    [[ $package == nodejs ]] && command -v node >/dev/null && continue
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
# Debian's emscripten finds its JavaScript parser where Debian's node keeps modules, which
# another node does not look in.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

if [[ ! -f $build_dir/CMakeCache.txt ]]; then
    emcmake cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DEDGELAB_WERROR=ON
fi
cmake --build "$build_dir" --parallel
page=$build_dir/edgelab.html
size=$(stat -c %s "$page")
if ((size > largest)); then
    echo "edgelab: $page is $size bytes, more than the $largest a page may be" >&2
    exit 1
fi
echo "edgelab: $page, $size bytes"

case $action in
build) ;;
--serve)
    port=${PORT:-8226}
    echo "edgelab: http://127.0.0.1:$port/edgelab.html"
    exec /usr/bin/python3 -m http.server --bind 127.0.0.1 --directory "$build_dir" "$port"
    ;;
--test)
    # The desktop's program is what the page is compared with.
    [[ -x $native_dir/edgelab && -x $native_dir/tests/imaging_check ]] ||
        EDGELAB_TARGET="" scripts/setup.sh "$native_dir"
    cmake --build "$native_dir" --parallel --target edgelab imaging_check
    (cd "$build_dir" && ctest --output-on-failure)
    tests/web/imaging.sh "$native_dir/tests/imaging_check" "$build_dir"
    # Debian's python, which python3-selenium is installed for, whatever python3 is first on the path.
    /usr/bin/python3 tests/web/test_page.py "$page" "$native_dir/edgelab"
    ;;
*)
    echo "usage: scripts/web.sh [--serve | --test]" >&2
    exit 2
    ;;
esac
