#!/bin/bash
# Installs whatever building, running and testing Bravine needs and this machine lacks.
set -euo pipefail

scripts=$(dirname "$(realpath "$0")")
qwt_recipe=$scripts/../cmake/qwt
prefix=${XDG_CACHE_HOME:-$HOME/.cache}/bravine/dependencies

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

# Debian 12 has Qwt and the docking library for Qt 5 only, so their source packages are built for Qt 6.

# Unpacks both source packages into the current folder. A private source list, made from the mirror and release that
# this machine already uses, leaves the machine's own apt configuration as it is.
fetch_sources() {
    local release mirror
    release=$(. /etc/os-release && echo "$VERSION_CODENAME")
    find_mirror() { apt-get indextargets --format '$(REPO_URI)' "Origin: Debian" "Codename: $release" | sort -u | head -1; }
    [[ -n $(find_mirror) ]] || as_root apt-get update -qq || true
    mirror=$(find_mirror)
    [[ -n $mirror ]] || { echo "This machine has no Debian $release mirror in its apt sources." >&2; return 1; }

    mkdir -p apt/lists/partial
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror $release main" >apt/sources.list
    local options=(-qq -o "Dir::Etc::SourceList=$PWD/apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
        -o "Dir::State::Lists=$PWD/apt/lists" -o "Dir::Cache=$PWD/apt" -o "APT::Sandbox::User=$(id -un)"
        -o Acquire::Retries=3)
    apt-get "${options[@]}" update
    apt-get "${options[@]}" source qwt qt-advanced-docking-system
}

build_project() {
    local name=$1 source=$2
    shift 2
    cmake -S "$source" -B "build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR=lib "$@"
    cmake --build "build-$name" --target install
}

build_sources() (
    mkdir -p "$prefix"
    exec {lock}>"$prefix/.lock"
    flock "$lock"

    recipe=$(cat "$qwt_recipe"/* | sha256sum)
    [[ -f $prefix/recipe && $(<"$prefix/recipe") == "$recipe" ]] && exit 0

    echo "Building Qwt and the docking library for Qt 6 into $prefix"
    work=$(mktemp -d)
    trap '(($?)) && tail -40 "$work/log" >&2; rm -rf "$work"' EXIT
    cd "$work"
    (
        fetch_sources
        patch -d qwt-6.1.4 -p1 <"$qwt_recipe/qt6.patch"
        build_project qwt "$qwt_recipe" -DQWT_SOURCE_DIR="$work/qwt-6.1.4"
        build_project docking qt-advanced-docking-system-3.8.3 \
            -DQT_VERSION_MAJOR=6 -DADS_VERSION=3.8.3 -DBUILD_EXAMPLES=OFF
    ) >log 2>&1
    echo "$recipe" >"$prefix/recipe"
)

# The services and their tests reach each other at "localhost". A machine made by the installer names it in /etc/hosts;
# a bare root file system, as debootstrap leaves it, has no such file, and the name would go to DNS.
name_localhost() {
    getent ahosts localhost >/dev/null && return 0
    echo "Naming localhost in /etc/hosts"
    printf '127.0.0.1\tlocalhost\n::1\t\tlocalhost ip6-localhost ip6-loopback\n' | as_root tee -a /etc/hosts >/dev/null
}

install_packages
build_sources
name_localhost
