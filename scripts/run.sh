#!/usr/bin/env bash
# Installs what is missing, builds Murgo and starts it in its working folder ~/Murgo (made when
# missing), where it writes TheLog.RTF and TheList.RTF. The examples are copied into
# ~/Murgo/examples, each file only when it is missing there: the student works on those copies,
# never on the checkout's, and a copy the student changed is never replaced. When the packages
# cannot be installed (no network, the archive unreachable) a program built before is started
# all the same.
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
mkdir -p "$work/examples"
for example in "$repo"/examples/*; do
  copy="$work/examples/$(basename "$example")"
  if [ -f "$example" ] && [ ! -e "$copy" ] && [ ! -L "$copy" ]; then
    # Through a temporary name, so that a copy cut short is never taken for the student's own.
    if ! { cp "$example" "$copy.part" && chmod u+w "$copy.part" && mv "$copy.part" "$copy"; }; then
      rm -f "$copy.part"
      echo "run.sh: could not copy $example into $work/examples" >&2
    fi
  fi
done
cd "$work"
exec "$program" "$@"
