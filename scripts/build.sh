#!/bin/bash
# Usage: build.sh PRESET [TARGET...]
# Installs what is missing and builds the targets, or everything.
set -euo pipefail

cd "$(dirname "$(realpath "$0")")/.."
preset=$1
shift

scripts/setup.sh
echo "Building Bravine ($preset)"
cmake --preset "$preset" --log-level=WARNING >/dev/null
cmake --build --preset "$preset" --parallel "$(nproc)" ${1:+--target "$@"}
