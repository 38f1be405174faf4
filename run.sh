#!/usr/bin/env bash
# Installs what is missing, builds, and starts Quizmelt.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
if [ -x build/bin/quizmelt ]; then
    exec build/bin/quizmelt "$@"
fi
build/bin/quizmelt-convert --help
