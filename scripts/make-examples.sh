#!/usr/bin/env bash
# Writes the microcomputer (.uc) and I/O-device (.io) files of examples/ through the program's
# own documents. Usage: scripts/make-examples.sh [BUILD_FOLDER] (default build/release).
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
cd "$repo"
build="${1:-build/release}"
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --target murgo-make-examples
# Run in a scratch folder: attaching a terminal makes the terminal's file in the current one.
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
"$(cd "$repo" && realpath "$build")/tools/examples/murgo-make-examples" "$repo/examples"
