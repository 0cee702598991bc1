#!/bin/sh
# Runs libFuzzer targets of a fuzz build side by side (at most 5 at once), each for the same time, on a copy
# of its seeds from fuzz/corpus/<target>/, and keeps each target's log, corpus and any crashing input under
# the output folder; prints each target's executions, coverage and crashes at the end.
#   fuzz/run.sh BUILD_DIR SECONDS [TARGET...]   e.g. fuzz/run.sh build-fuzz 600 wav_fuzz svg_header_fuzz
# Without targets it runs every fuzz/*_fuzz.cpp. OUT (default BUILD_DIR/fuzz-runs) is where results go.
set -eu
build=$1
seconds=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
out=${OUT:-$build/fuzz-runs}
if [ $# -eq 0 ]; then
    for src in "$here"/*_fuzz.cpp; do set -- "$@" "$(basename "$src" .cpp)"; done
fi
mkdir -p "$out"

running=""
count=0
for name in "$@"; do
    [ -x "$build/$name" ] || { echo "not built: $build/$name" >&2; exit 1; }
    if [ "$count" -ge 5 ]; then
        first=${running%% *}
        running=${running#* }
        wait "$first" || true
        count=$((count - 1))
    fi
    mkdir -p "$out/$name/corpus" "$out/$name/crashes"
    if [ -d "$here/corpus/$name" ]; then cp -n "$here/corpus/$name"/* "$out/$name/corpus/" 2>/dev/null || true; fi
    SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} "$build/$name" -max_total_time="$seconds" -print_final_stats=1 \
        -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$out/$name/crashes/" "$out/$name/corpus" \
        > "$out/$name/log" 2>&1 &
    running="$running $!"
    running=${running# }
    count=$((count + 1))
done
for p in $running; do wait "$p" || true; done

status=0
for name in "$@"; do
    log=$out/$name/log
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    cov=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1 | cut -d' ' -f2)
    crashes=$(ls "$out/$name/crashes" | wc -l)
    [ "$crashes" -eq 0 ] || status=1
    printf '%-26s executions %-10s coverage %-6s crashes %s\n' "$name" "${runs:-?}" "${cov:-?}" "$crashes"
done
exit $status
