#!/usr/bin/env bash
# The arithmetic's check built with emscripten and run under node, its every digest compared with
# the native run's: the page computes what the desktop computes.
# Usage: tests/web/imaging.sh NATIVE_IMAGING_CHECK BUILD_DIR
# Exits 77 (skipped) where emscripten or node is not installed.
set -euo pipefail
native=$1
build_dir=$2
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

if ! command -v emcmake >/dev/null || ! command -v node >/dev/null; then
    echo "emscripten or node not found: the WebAssembly build is not checked"
    exit 77
fi
# Debian's emscripten finds its JavaScript parser where Debian's node keeps modules.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

if [[ ! -f $build_dir/CMakeCache.txt ]]; then
    emcmake cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DEDGELAB_WERROR=ON >"$build_dir.configure.log" 2>&1 ||
        { cat "$build_dir.configure.log"; exit 1; }
fi
cmake --build "$build_dir" --target imaging_check -- -j6

wasm_out=$(mktemp) native_out=$(mktemp)
trap 'rm -f "$wasm_out" "$native_out"' EXIT
node "$build_dir/tests/web/imaging_check.js" >"$wasm_out"
"$native" >"$native_out"
if ! diff -u "$native_out" "$wasm_out"; then
    echo "the WebAssembly build computes other panes than the native one"
    exit 1
fi
echo "$(wc -l <"$wasm_out") digests alike, native and WebAssembly"
