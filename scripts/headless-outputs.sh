#!/usr/bin/env bash
# Records every output of murgo-headless for every example, every peer program of bench/ and a
# few more programs, so that two builds can be compared byte for byte (a change that should not
# change what the program does: run it on the build before and after, then `diff -r`).
#
#   scripts/headless-outputs.sh BINARY OUTDIR [INPUTS]
#
# BINARY is a murgo-headless; INPUTS the repository whose examples/, bench/ and tests/ data are
# run (default: the one holding this script; give the same INPUTS to both builds). Each case gets
# OUTDIR/<case>/ with stdout, stderr, rc (the exit code) and work/, the folder it ran in: its
# inputs and every file the run wrote (listing, log, terminal, S19, resaved and new files). All
# names given to the program are relative to work/, so the texts do not depend on OUTDIR.
#
#   scripts/headless-outputs.sh --compare OUTDIR1 OUTDIR2
#
# compares two records: every difference, except the assembly's time stamp line of the log and
# the listing ("Assembled with Murgo - Version ..."), the one text that differs from run to run.
set -uo pipefail
if [ "${1:-}" = "--compare" ] && [ $# -eq 3 ]; then
  diff -r -I '^Assembled with Murgo - Version ' "$2" "$3"
  exit
fi
if [ $# -lt 2 ]; then
  echo "usage: $0 BINARY OUTDIR [INPUTS] | $0 --compare OUTDIR1 OUTDIR2" >&2
  exit 2
fi
binary="$(realpath "$1")"
out="$2"
inputs="$(realpath "${3:-$(dirname "$0")/..}")"
[ -x "$binary" ] || { echo "$0: $binary is not a program" >&2; exit 2; }
mkdir -p "$out"
out="$(realpath "$out")"
examples="$inputs/examples"
peers="$inputs/bench/peer_programs"
e2e="$inputs/tests/assembler/data/e2e"

# Every output a run can give, beside the ones the case asks for.
dumps=(--dump-regs --dump-mem 0000:FFFF --dump-lcd --dump-scope)

# run CASE FILES... -- ARGUMENTS...: copies FILES into OUTDIR/CASE/work and runs there.
run() {
  local name="$1"
  shift
  local dir="$out/$name"
  rm -rf "$dir"
  mkdir -p "$dir/work"
  while [ "$1" != "--" ]; do
    cp "$1" "$dir/work/"
    shift
  done
  shift
  (cd "$dir/work" && timeout 300 "$binary" "$@" >"$dir/stdout" 2>"$dir/stderr" </dev/null)
  echo $? >"$dir/rc"
  printf '%s\n' "$@" >"$dir/arguments"
}

# The part code of each example (the table of tests/app/examples_test.cpp).
declare -A code=(
  [mc68hc705j1a_leds]=705 [mc68hc05c8a_sci]=5 [mc68hc708xl36_count]=708
  [mc68hc08ab32_timer]=8 [mc68hc711e9_leds]=711 [mc68hc811e2_compare]=811
  [mc68hc11a1_overflow]=11 [mc68hc711d3_sci]=611 [mc68hc711d3_pelm_count]=411
  [mc68hc711e0_pelm_rti]=311 [mc68hc711e9_axiom_sci]=511 [mc68hc11e0_table]=211
  [mc68hc812a4_leds]=812 [mc68hc912b32_compare]=912 [mc68hc912d60_sci]=512
  [mc9s12c32_leds]=612 [mc9s12dp512_sci]=712)

for asm in "$examples"/*.asm; do
  base="$(basename "$asm" .asm)"
  files=("$asm" "$examples/$base.uc")
  [ -f "$examples/$base.io" ] && files+=("$examples/$base.io")
  io=()
  [ -f "$examples/$base.io" ] && io=(--io "$base.io")
  outputs=(--listing "$base.lst" --log "$base.log" --terminal "$base.term" --s19 "$base.s19")
  # As File/Open of the .uc (its companion .IO with it), and on a new document with the .IO.
  run "example-$base-ucfile" "${files[@]}" -- --uc-file "$base.uc" --source "$base.asm" \
    --steps 30000 "${outputs[@]}" "${dumps[@]}"
  run "example-$base-new" "${files[@]}" -- --uc "${code[$base]}" "${io[@]}" \
    --source "$base.asm" --steps 30000 "${outputs[@]}" "${dumps[@]}"
  # Typing into the terminal (the examples only send: what they never take is reported).
  if grep -q sci <<<"$base"; then
    run "example-$base-type" "${files[@]}" -- --uc-file "$base.uc" --source "$base.asm" \
      --type 'AB\r' --type '\x2Dx' --steps 30000 "${outputs[@]}" "${dumps[@]}"
  fi
  # The document files read and written again, and the default S19 beside the source.
  run "resave-$base-uc" "$examples/$base.uc" -- --uc "${code[$base]}" --resave "$base.uc" out.uc
  [ -f "$examples/$base.io" ] &&
    run "resave-$base-io" "$examples/$base.io" -- --uc "${code[$base]}" --resave "$base.io" out.io
  run "example-$base-defaults" "$asm" -- --uc "${code[$base]}" --source "$base.asm" --steps 1000
done

# The peer programs of bench/ (the step beside the other simulators), run to their end.
declare -A peer=([cpu12_loop_2m]=712 [cpu12_loop_20m]=712 [hc11_loop_2m]=711 [hc11_loop_20m]=711
                 [hc08_loop_2m]=8 [hc08_loop_20m]=8 [hc05_loop]=705)
for base in "${!peer[@]}"; do
  run "peer-$base" "$peers/$base.asm" -- --uc "${peer[$base]}" --source "$base.asm" \
    --steps 30000000 --log "$base.log" --s19 "$base.s19" "${dumps[@]}"
  run "peer-$base-listing" "$peers/$base.asm" -- --uc "${peer[$base]}" --source "$base.asm" \
    --steps 2000000 --listing "$base.lst" --log "$base.log" --s19 "$base.s19" "${dumps[@]}"
done
# An S19 file loaded in place of an assembly (the one the 2 M CPU12 case wrote).
run "load-s19-cpu12_loop_2m" "$out/peer-cpu12_loop_2m/work/cpu12_loop_2m.s19" -- --uc 712 \
  --load-s19 cpu12_loop_2m.s19 --steps 30000000 --log load.log "${dumps[@]}"

# The assembler bench's generated sources (smaller), with their listings.
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
python3 "$inputs/bench/make_assembler_sources.py" 20000 "$scratch" >/dev/null
for family in cpu12:712 hc11:711 hc08:708; do
  name="${family%%:*}-20000"
  run "generated-$name" "$scratch/$name.asm" -- --uc "${family##*:}" --source "$name.asm" \
    --listing "$name.lst" --log "$name.log" --s19 "$name.s19" --dump-mem 0000:FFFF
done

# The start-up cases of docs/performance.md and the desktop bench's loop.
printf '        org  $4000\nstart   ldaa #1\n        bra  start\n' >"$scratch/start.asm"
printf '        org  $F000\nmain    fcb  $18,$41\n        org  $FFFE\n        fdb  main\n' \
  >"$scratch/exit.asm"
run "start" "$scratch/start.asm" -- --uc 712 --source start.asm --steps 1 "${dumps[@]}"
run "exit" "$scratch/exit.asm" -- --uc 712 --source exit.asm --steps 10 --log exit.log \
  "${dumps[@]}"
declare -A e2ecode=([hc11_direct_page]=611 [hc11_hello]=711 [hc11_hello_d3]=611
                    [hc11_porte]=611 [hc11_timer]=711 [hello]=812 [indexed_loop]=812
                    [squares]=812)
for base in "${!e2ecode[@]}"; do
  run "e2e-$base" "$e2e/$base.asm" -- --uc "${e2ecode[$base]}" --source "$base.asm" \
    --steps 100000 --listing "$base.lst" --log "$base.log" --terminal "$base.term" \
    "${dumps[@]}"
done

# Every device of the kept .IO file on the MC68HC812A4, driven by a program that walks its
# ports (LEDs, switches, display, terminal, keypad, LCD, ...), with typing.
if [ -f "$inputs/tests/iodevices/data/every_device.io" ]; then
  cp "$inputs/tests/iodevices/data/every_device.io" "$scratch/"
  cat >"$scratch/walk.asm" <<'EOF'
        org  $F000
main    lds  #$0C00
        ldaa #$FF
        staa $02
        staa $03
        staa $25
        staa $AF
        clra
walk    staa $00
        staa $01
        staa $24
        staa $AE
        ldab $28
        stab $0800
        ldab $AE
        stab $0801
        ldab $6F
        stab $0802
        inca
        bra  walk
        org  $FFFE
        fdb  main
EOF
  run "devices-every_device" "$scratch/every_device.io" "$scratch/walk.asm" -- --uc 812 \
    --io every_device.io --source walk.asm --set halt-on-unimplemented-io=0 --type 'hi\r' \
    --steps 200000 --listing walk.lst --log walk.log --terminal walk.term "${dumps[@]}"
  run "resave-every_device" "$scratch/every_device.io" -- --uc 812 --resave every_device.io out.io
fi

# New documents' files, for every part's .uc.
for part in $(printf '%s\n' "${code[@]}" | sort -n); do
  run "new-uc-$part" -- --uc "$part" --new-file new.uc
done
for extension in IO Plt SCP; do
  run "new-$extension" -- --new-file "new.$extension"
done

# Help, version, a failed assembly and refused command lines.
run "help" -- --help
run "version" -- --version
printf '        org  $4000\nstart   ldaa #1,q\n        bra  nowhere\n' >"$scratch/bad.asm"
run "assembly-fails" "$scratch/bad.asm" -- --uc 812 --source bad.asm --listing bad.lst \
  --log bad.log --steps 10 --dump-regs
run "no-source" -- --uc 812 --source missing.asm
run "option-as-value" "$scratch/start.asm" -- --uc 812 --source start.asm --listing --dump-regs
run "unknown-part" "$scratch/start.asm" -- --uc 999 --source start.asm
echo "$(find "$out" -mindepth 1 -maxdepth 1 -type d | wc -l) cases in $out"
