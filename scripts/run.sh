#!/usr/bin/env bash
# Sets up what is missing, builds the program (not the tests), and starts edgelab.
set -euo pipefail
cd "$(dirname "$0")/.."
EDGELAB_TARGET=edgelab scripts/setup.sh build
exec build/edgelab "$@"
