#!/usr/bin/env bash
# Installs what is missing, builds Murgo and starts it in its working folder ~/Murgo (made when
# missing), where it writes TheLog.RTF and TheList.RTF.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
cd "$repo"
scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build/release --target murgo
work="$HOME/Murgo"
mkdir -p "$work"
cd "$work"
exec "$repo/build/release/app/murgo" "$@"
