#!/bin/bash
# Removes what the default preset has built.
set -euo pipefail
cd "$(dirname "$(realpath "$0")")/../.."
exec cmake --build --preset default --target clean
