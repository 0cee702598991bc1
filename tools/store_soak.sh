#!/usr/bin/env bash
# Long kill soak of the local stores: the store crash test with many more kills than ctest runs, and a fresh seed
# for the kill timings each time (printed, so a failing run can be repeated with TOVANIX_SOAK_SEED).
#   tools/store_soak.sh [rounds] [build folder]     defaults: 20000 rounds, ./build (configured with TOVANIX_TESTS=ON)
# The store folder is made under $TMPDIR (default /tmp): point it at the disk you care about, e.g. TMPDIR=$HOME/tmp.
set -euo pipefail

rounds="${1:-20000}"
build="${2:-$(cd "$(dirname "$0")/.." && pwd)/build}"
if [[ ! "$rounds" =~ ^[1-9][0-9]{0,8}$ ]]; then
    echo "store_soak: rounds must be a whole number from 1 to 999999999, not '$rounds'" >&2
    exit 2
fi
binary="$build/test_runtime"
if [[ ! -x "$binary" ]]; then
    echo "store_soak: $binary is missing; build it first:" >&2
    echo "  cmake -S . -B '$build' -DTOVANIX_TESTS=ON && cmake --build '$build' --target test_runtime" >&2
    exit 2
fi
seed="${TOVANIX_SOAK_SEED:-$(date +%s)}"
if [[ ! "$seed" =~ ^[0-9]{1,19}$ ]]; then
    echo "store_soak: TOVANIX_SOAK_SEED must be a whole number, not '$seed'" >&2
    exit 2
fi

echo "store_soak: $rounds kills, seed $seed, store folder under ${TMPDIR:-/tmp}"
start=$SECONDS
TOVANIX_SOAK_ROUNDS="$rounds" TOVANIX_SOAK_SEED="$seed" "$binary" --gtest_filter='StoreCrash.*'
echo "store_soak: passed in $((SECONDS - start)) s"
