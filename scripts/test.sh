#!/usr/bin/env bash
# Sets up what is missing, builds, and runs the whole test suite (no display needed).
#   scripts/test.sh              the program as users get it
#   scripts/test.sh --sanitize   built with AddressSanitizer, UndefinedBehaviorSanitizer and leak
#                                checking; any report fails the run
set -euo pipefail
cd "$(dirname "$0")/.."

# A warning fails the build, as any other report does.
build_dir=build
export EDGELAB_CMAKE_ARGS="-DEDGELAB_WERROR=ON"
if [[ ${1:-} == --sanitize ]]; then
    build_dir=build-sanitize
    EDGELAB_CMAKE_ARGS+=" -DEDGELAB_SANITIZE=ON"
    export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1
    export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
fi

scripts/setup.sh "$build_dir" desktop-file-utils poppler-utils dpkg-dev appstream lintian \
    python3-numpy python3-pil
cd "$build_dir"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)"
