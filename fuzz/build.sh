#!/bin/sh
# Builds the libFuzzer targets (not part of the CMake build). Usage:
#   fuzz/build.sh && build/fuzz/io_file_fuzz -max_total_time=180 build/fuzz/io_corpus
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
out=${OUT:-$root/build/fuzz}
mkdir -p "$out"
clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I"$root" \
  "$root/fuzz/io_file_fuzz.cpp" "$root/iodevices/io_file.cpp" "$root/iodevices/io_slots.cpp" \
  "$root/platform/archive.cpp" -o "$out/io_file_fuzz"
clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I"$root" \
  "$root/fuzz/board_link_fuzz.cpp" "$root/board/c9s12_link.cpp" "$root/platform/serial_port.cpp" \
  "$root/platform/serial_port_names.cpp" "$root/platform/serial_custom_rate.cpp" \
  "$root/platform/monotonic_clock.cpp" -o "$out/board_link_fuzz"
echo "$out/io_file_fuzz"
echo "$out/board_link_fuzz"
clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I"$root" \
  "$root/fuzz/ir_pattern_fuzz.cpp" "$root/iodevices/ir_pattern.cpp" -o "$out/ir_pattern_fuzz"
echo "$out/ir_pattern_fuzz"
clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I"$root" \
  "$root/fuzz/plot_file_fuzz.cpp" "$root/iodevices/plot_file.cpp" "$root/platform/archive.cpp" \
  -o "$out/plot_file_fuzz"
echo "$out/plot_file_fuzz"
clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I"$root" \
  "$root/fuzz/robot_map_fuzz.cpp" "$root/iodevices/robot_map.cpp" -o "$out/robot_map_fuzz"
echo "$out/robot_map_fuzz"
