#!/usr/bin/env bash
# scripts/run.sh with stand-ins for dpkg-query, apt-get and cmake on the PATH and a program
# "built before": with every package installed no apt-get runs; with a package missing and the
# archive unreachable the program built before is started; without one the script fails. The
# examples are copied into ~/Murgo/examples, only those missing there.
# Usage: run_test.sh REPOSITORY
set -uo pipefail
repo="$1"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

mkdir -p "$scratch/copy/scripts" "$scratch/copy/examples" "$scratch/bin" "$scratch/home"
cp "$repo/scripts/run.sh" "$repo/scripts/install-deps.sh" "$scratch/copy/scripts/"
echo "original source" > "$scratch/copy/examples/leds.asm"
echo "original devices" > "$scratch/copy/examples/leds.io"
cat > "$scratch/bin/dpkg-query" <<'STUB'
#!/usr/bin/env bash
# The last argument is the package; MISSING names the one that reads as not installed.
for p; do :; done
if [ "$p" = "${MISSING:-}" ]; then echo -n "unknown ok not-installed"; else echo -n "install ok installed"; fi
STUB
cat > "$scratch/bin/apt-get" <<'STUB'
#!/usr/bin/env bash
echo "$*" >> "$APT_CALLS"
exit 100
STUB
cat > "$scratch/bin/cmake" <<'STUB'
#!/usr/bin/env bash
exit 0
STUB
cat > "$scratch/bin/sudo" <<'STUB'
#!/usr/bin/env bash
exec "$@"
STUB
chmod +x "$scratch/bin/"*
program="$scratch/copy/build/release/app/murgo"
run() {
  PATH="$scratch/bin:$PATH" HOME="$scratch/home" APT_CALLS="$scratch/apt-calls" MISSING="$1" \
    bash "$scratch/copy/scripts/run.sh" > "$scratch/out" 2>&1
}

# No program yet, a package missing, the archive unreachable: the script fails.
run libgl-dev && fail "run.sh succeeded without packages and without a program"

mkdir -p "$(dirname "$program")"
printf '#!/usr/bin/env bash\necho "murgo started in $PWD"\n' > "$program"
chmod +x "$program"

# Every package installed: no apt-get, the program starts in ~/Murgo.
rm -f "$scratch/apt-calls"
run "" || fail "run.sh failed with every package installed: $(cat "$scratch/out")"
[ -e "$scratch/apt-calls" ] && fail "apt-get ran with every package installed: $(cat "$scratch/apt-calls")"
grep -q "murgo started in $scratch/home/Murgo" "$scratch/out" || fail "the program did not start: $(cat "$scratch/out")"

# A package missing and the archive unreachable: apt-get fails, the program built before starts.
rm -f "$scratch/apt-calls"
run libgl-dev || fail "run.sh failed with the archive unreachable: $(cat "$scratch/out")"
[ -e "$scratch/apt-calls" ] || fail "apt-get was not tried for the missing package"
grep -q "murgo started" "$scratch/out" || fail "the program built before did not start: $(cat "$scratch/out")"

# The examples: copied when missing, the student's changed copy kept, the checkout's untouched.
examples="$scratch/home/Murgo/examples"
[ "$(cat "$examples/leds.asm" 2>/dev/null)" = "original source" ] || fail "leds.asm was not copied"
[ "$(cat "$examples/leds.io" 2>/dev/null)" = "original devices" ] || fail "leds.io was not copied"
echo "the student's source" > "$examples/leds.asm"
rm "$examples/leds.io"
run "" || fail "run.sh failed with the examples copied before: $(cat "$scratch/out")"
[ "$(cat "$examples/leds.asm")" = "the student's source" ] || fail "the student's leds.asm was replaced"
[ "$(cat "$examples/leds.io" 2>/dev/null)" = "original devices" ] || fail "the removed leds.io was not copied again"
[ "$(cat "$scratch/copy/examples/leds.asm")" = "original source" ] || fail "the checkout's leds.asm changed"
ls "$examples" | grep -q '\.part$' && fail "a partial copy was left: $(ls "$examples")"

[ "$failures" -eq 0 ] && echo "run.sh: all cases passed"
exit "$failures"
