#!/bin/bash
# Installs what is missing, builds, and starts Bravine's back end.
#
#   ./run.sh [OPTION...]     the options of "scripts/backend start"
#   ./run.sh --example      starts the back end and solves the first example in it, without a window
#   ./run.sh --toolkit      starts the back end and opens the developer toolkit beside it
#   ./run.sh --status
#   ./run.sh --stop
set -euo pipefail

scripts=$(dirname "$(realpath "$0")")/scripts
case ${1:-} in
--status | --stop) exec "$scripts/backend" "${1#--}" "${@:2}" ;;
--example)
    "$scripts/build.sh" default deployment
    "$scripts/backend" start "${@:2}"
    exec "$scripts/example" "${@:2}"
    ;;
--toolkit)
    "$scripts/build.sh" default deployment
    "$scripts/backend" start "${@:2}"
    if [[ -z ${DISPLAY:-}${WAYLAND_DISPLAY:-} ]]; then
        echo "There is no display, so the toolkit was not opened." >&2
        exit 1
    fi
    exec "$scripts/backend" toolkit "${@:2}"
    ;;
esac

"$scripts/build.sh" default deployment
"$scripts/backend" start "$@"
if [[ -n ${DISPLAY:-}${WAYLAND_DISPLAY:-} ]]; then
    "$scripts/backend" client "$@"
else
    echo "There is no display, so no client was opened. Start build/bin/DesktopClient where there is one."
fi
echo "The back end keeps running until \"$0 --stop\"."
