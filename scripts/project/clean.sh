#!/bin/bash
# In the folder of one target: removes what the default preset has built for it.
set -euo pipefail
target=$(basename "$PWD")
cd "$(dirname "$(realpath "$0")")/../.."
exec cmake --build --preset default -- -t clean "$target"
