#!/usr/bin/env bash
# The page built with emscripten and opened from disk in headless Chromium, its panes, words and
# files checked against the desktop program's (tests/web/test_page.py).
# Usage: tests/web/page.sh BUILD_DIR EDGELAB_PROGRAM
# Exits 77 (skipped) where emscripten, node, Chromium, its driver or Debian's selenium is missing.
set -euo pipefail
build_dir=$1
program=$2
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

for tool in emcmake node chromium chromedriver; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool not found: the page is not checked"
        exit 77
    fi
done
if ! /usr/bin/python3 -c "import selenium" 2>/dev/null; then
    echo "python3-selenium not installed: the page is not checked"
    exit 77
fi
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

if [[ ! -f $build_dir/CMakeCache.txt ]]; then
    emcmake cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DEDGELAB_WERROR=ON >"$build_dir.configure.log" 2>&1 ||
        { cat "$build_dir.configure.log"; exit 1; }
fi
cmake --build "$build_dir" --target edgelab_page -- -j6
/usr/bin/python3 "$source_dir/tests/web/test_page.py" "$build_dir/edgelab.html" "$program"
