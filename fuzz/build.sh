#!/bin/sh
# Builds the libFuzzer targets (clang, AddressSanitizer and UndefinedBehaviorSanitizer; not part
# of the tests) in build/fuzz, with a seed corpus per target from the test fixtures. Run one:
#   fuzz/build.sh && build/fuzz/fuzz/assembler_fuzz -max_total_time=600 build/fuzz/corpus/assembler
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
out=${OUT:-$root/build/fuzz}
# Every fuzz/<name>_fuzz.cpp is a target.
targets=$(cd "$root/fuzz" && ls *_fuzz.cpp | sed 's/\.cpp$//')
CC=clang CXX=clang++ cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMURGO_FUZZ=ON >/dev/null
for target in $targets; do
  cmake --build "$out" -j "${JOBS:-4}" --target "$target"
done

# Seed corpora: the fixtures of the tests that read the same kind of input.
corpus() {  # corpus NAME PATTERN...: copies every fixture matching a pattern
  name=$1
  shift
  mkdir -p "$out/corpus/$name"
  for pattern in "$@"; do
    find "$root/tests" -path "*/data/*" -type f -iname "$pattern" \
      -exec cp {} "$out/corpus/$name/" \;
  done
}
corpus assembler "*.asm"
corpus expression "*.asm"
corpus s19 "*.s19"
corpus rtf "*.rtf"
corpus profile "*.ini"
corpus listing_import "*.lst"
corpus map_import "*.map"
corpus uc_file "*.uc"
corpus io_file "*.io"
corpus plot_file "*.plt"
for target in $targets; do mkdir -p "$out/corpus/${target%_fuzz}"; done
# Texts that the fixtures lack.
printf '1+2*(3+4)' >"$out/corpus/expression/precedence"
printf '%%101&$FF|ten-(a*3)/2' >"$out/corpus/expression/operators"
printf '[General Information]\r\nNumber of files in MRU=8\r\n[Open S19 Mode]\r\nColumn containing the address in the Map File=2\r\n' \
  >"$out/corpus/profile/murgo.ini"
printf '\002\007\000PROCEDURES:\n  C010 main\n' >"$out/corpus/map_import/procedures"
printf '\000\013\001\n0000c010 T main\n' >"$out/corpus/map_import/gcc"
printf '\005\030\002\020    5  0000 8601   start  ldaa #1\n' >"$out/corpus/listing_import/asm"
printf 'S00600004844521B\nS107F000865520FE0F\nS9030000FC\n' >"$out/corpus/s19/small.s19"
echo "targets in $out/fuzz, seed corpora in $out/corpus"
