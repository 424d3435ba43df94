#!/usr/bin/env bash
# Installs what is missing, builds every test under AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs them all. Debug information is kept to line tables
# (enough for the sanitizers' reports): with full information the ~150 test programs need
# several gigabytes of disk.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --tests
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMURGO_TESTS=ON -DMURGO_BENCH=ON -DMURGO_SANITIZE=ON -DCMAKE_CXX_FLAGS_DEBUG=-g1
cmake --build build/test
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1
ctest --test-dir build/test --output-on-failure -j "$(nproc)"
