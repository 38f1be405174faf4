#!/usr/bin/env bash
# Installs what the build needs and is missing (Debian 12), then configures and
# builds into build/. Sourced by run.sh and test.sh; extra packages may be
# named in QUIZMELT_EXTRA_PACKAGES.
set -euo pipefail

packages=(g++ cmake ninja-build qt6-base-dev qt6-svg-dev qt6-tools-dev qt6-l10n-tools
          libgtest-dev googletest libxml2-utils fonts-dejavu-core fonts-wine
          qt6-translations-l10n help2man desktop-file-utils appstream file dpkg-dev ${QUIZMELT_EXTRA_PACKAGES:-})

# Node and npm for gift-pegjs, the independent GIFT reader the tests hold our
# GIFT against; a Node.js that brings its own npm is kept.
command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
        || missing+=("$package")
done
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cmake -S "$root" -B "$root/build" -G Ninja ${QUIZMELT_CMAKE_ARGS:-} >/dev/null
if [ ! -f "$root/build/npm/node_modules/gift-pegjs/package.json" ]; then
    npm install --prefix "$root/build/npm" --no-audit --no-fund --loglevel=error gift-pegjs@1.0.2 >/dev/null
fi
cmake --build "$root/build" --parallel "$(nproc)"
