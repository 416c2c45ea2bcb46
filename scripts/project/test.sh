#!/bin/bash
# Usage: test.sh [CTEST OPTION...], in the folder of one target: runs the tests that carry the target's label.
set -euo pipefail
target=$(basename "$PWD")
cd "$(dirname "$(realpath "$0")")/../.."
exec ctest --preset default -L "^$target\$" "$@"
