#!/bin/bash
# Removes what the default preset has built, then builds everything again.
set -euo pipefail
cd "$(dirname "$(realpath "$0")")/../.."
if [ -d build ]; then cmake --build --preset default --target clean; fi
exec scripts/build.sh default
