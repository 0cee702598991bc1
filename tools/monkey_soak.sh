#!/usr/bin/env bash
# The long monkey soak: a million seeded random events over the whole game (the suite plays 20000), then
# the events per second and the peak memory of the run.
#   tools/monkey_soak.sh [events] [build folder] [game options...]    defaults: 1000000 events, ./build
# Game options after the build folder go to the game, e.g. --ads test. TOVANIX_SOAK_SEED picks the seed
# (default: from the clock); it is printed, so a failing run can be repeated. The game's own debug lines go
# to a log file under $TMPDIR (default /tmp), named at the end.
set -euo pipefail

events="${1:-1000000}"
build="${2:-$(cd "$(dirname "$0")/.." && pwd)/build}"
shift $(($# < 2 ? $# : 2))
if [[ ! "$events" =~ ^[1-9][0-9]{0,8}$ ]]; then
    echo "monkey_soak: events must be a whole number from 1 to 999999999, not '$events'" >&2
    exit 2
fi
binary="$build/tovanix"
if [[ ! -x "$binary" ]]; then
    echo "monkey_soak: $binary is missing; build it first:" >&2
    echo "  cmake -S . -B '$build' && cmake --build '$build' --target tovanix" >&2
    exit 2
fi
if [[ ! -x /usr/bin/time ]]; then
    echo "monkey_soak: /usr/bin/time is missing (it measures the peak memory): sudo apt-get install time" >&2
    exit 2
fi
seed="${TOVANIX_SOAK_SEED:-$(date +%s)}"
if [[ ! "$seed" =~ ^[0-9]{1,19}$ ]]; then
    echo "monkey_soak: TOVANIX_SOAK_SEED must be a whole number, not '$seed'" >&2
    exit 2
fi

report="$(mktemp "${TMPDIR:-/tmp}/monkey_soak-time.XXXXXX")"
log="$(mktemp "${TMPDIR:-/tmp}/monkey_soak-$seed.XXXXXX.log")"
trap 'rm -f "$report"' EXIT

echo "monkey_soak: $events events, seed $seed${*:+, options $*}"
start=$(date +%s.%N)
status=0
/usr/bin/time -v -o "$report" "$binary" --headless --monkey "$events" --seed "$seed" "$@" 2>"$log" || status=$?
end=$(date +%s.%N)

peak_kb=$(sed -n 's/^[[:space:]]*Maximum resident set size (kbytes): *//p' "$report")
awk -v n="$events" -v s="$start" -v e="$end" -v kb="${peak_kb:-0}" -v ok="$status" 'BEGIN {
    t = e - s
    if (ok == 0) printf "monkey_soak: %d events in %.1f s: %.0f events per second\n", n, t, n / t
    printf "monkey_soak: peak memory %.1f MiB (maximum resident set size)\n", kb / 1024
}'
if [[ -s $log ]]; then
    echo "monkey_soak: the game's debug output ($(wc -l <"$log") lines) is in $log"
else
    rm -f "$log"
fi
if ((status != 0)); then
    echo "monkey_soak: FAILED (exit status $status); repeat with TOVANIX_SOAK_SEED=$seed" >&2
fi
exit "$status"
