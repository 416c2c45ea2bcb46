#!/bin/bash
# Installs whatever building, running and testing Bravine needs and this machine lacks.
set -euo pipefail

scripts=$(dirname "$(realpath "$0")")

as_root() {
    if ((EUID == 0)); then "$@"; else sudo "$@"; fi
}

missing_packages() {
    local package
    for package in $(sed 's/#.*//' "$scripts/packages.txt"); do
        [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || echo "$package"
    done
}

install_packages() {
    local missing
    mapfile -t missing < <(missing_packages)
    ((${#missing[@]})) || return 0

    echo "Installing ${#missing[@]} packages: ${missing[*]}"
    as_root apt-get update -qq || echo "Some package lists could not be updated; trying with those that could."
    as_root env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends -o DPkg::Lock::Timeout=600 "${missing[@]}" >/dev/null
}

install_packages
