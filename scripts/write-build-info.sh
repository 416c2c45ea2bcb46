#!/bin/bash
# Usage: write-build-info.sh VERSION FILE
# Writes the version and the checkout's revision to FILE, which is left alone when it already says so.
set -euo pipefail

revision=$(git -C "$(dirname "$0")" log -1 --format='%h, %cs' 2>/dev/null || true)
text="Bravine $1${revision:+ ($revision)}"
mkdir -p "$(dirname "$2")"
[[ -f $2 && $(<"$2") == "$text" ]] || echo "$text" >"$2"
