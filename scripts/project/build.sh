#!/bin/bash
# Usage: build.sh [BOTH|DEBUG|RELEASE] [BUILD|REBUILD], in the folder of one target (Libraries/BVCore, ...).
# Builds that target with the default preset; the output also goes to buildlog_Release.txt in the folder, which ends
# in "Build successful" or "Build failed".
set -uo pipefail
folder=$PWD
target=$(basename "$folder")
cd "$(dirname "$(realpath "$0")")/../.."
{
    cmake --preset default --log-level=WARNING >/dev/null &&
        cmake --build --preset default --target "$target" ${2:+$([ "$2" = REBUILD ] && echo --clean-first)}
} 2>&1 | tee "$folder/buildlog_Release.txt"
code=${PIPESTATUS[0]}
if [ "$code" -eq 0 ]; then echo "Build successful"; else echo "Build failed"; fi | tee -a "$folder/buildlog_Release.txt"
exit "$code"
