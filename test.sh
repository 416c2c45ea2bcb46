#!/bin/bash
# Installs what is missing, builds, and runs every test.
#
#   ./test.sh [--preset NAME] [CTEST OPTION...]
#
# NAME is a preset of CMakePresets.json, such as "asan". "./test.sh -L BVCore" runs the tests of one target.
set -euo pipefail

cd "$(dirname "$(realpath "$0")")"
preset=default
if [[ ${1:-} == --preset ]]; then
    preset=$2
    shift 2
fi

scripts/build.sh "$preset"
echo "Running the tests"
exec ctest --preset "$preset" --parallel "$(nproc)" --no-label-summary "$@"
