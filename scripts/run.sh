#!/usr/bin/env bash
# Installs what is missing, builds Murgo and starts it in its working folder ~/Murgo (made when
# missing), where it writes TheLog.RTF and TheList.RTF. When the packages cannot be installed
# (no network, the archive unreachable) a program built before is started all the same.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
cd "$repo"
program="$repo/build/release/app/murgo"
if scripts/install-deps.sh; then
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
  cmake --build build/release --target murgo
elif [ -x "$program" ]; then
  echo "run.sh: the missing packages could not be installed; starting the program built before" >&2
else
  echo "run.sh: the missing packages could not be installed and no program is built yet" >&2
  exit 1
fi
work="$HOME/Murgo"
mkdir -p "$work"
cd "$work"
exec "$program" "$@"
