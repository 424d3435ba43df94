#!/usr/bin/env bash
# Installs what is missing, builds Murgo and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build/release --target murgo
exec build/release/app/murgo "$@"
