#!/usr/bin/env bash
# run.sh: times a 4 MB download at a nominal 115200 bit/s through the relay, with B Plus (the
# program's side) and with ZMODEM (lrzsz's sz/rz), and prints both efficiencies.
# Usage: bench/bplus/run.sh [BUILD_DIR] (default: build). Not part of the test run.
set -euo pipefail
build=${1:-build}
bin=$(cd "$build/bin" && pwd)
rate=${RATE:-115200}
size=${SIZE:-4194304}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Random bytes, so every byte value and runs of the control codes occur.
head -c "$size" /dev/urandom >"$work/BENCH.BIN"

seconds() { date +%s.%N; }
efficiency() { awk -v b="$1" -v s="$2" -v r="$rate" 'BEGIN { printf "%.1f", 100 * b / s / (r / 10) }'; }

mkdir "$work/bplus"
start=$(seconds)
"$bin/zephyn-bench-relay" --rate "$rate" \
  -- "$bin/zephyn-bench-bplus-host" "$work/BENCH.BIN" \
  -- "$bin/zephyn-bench-bplus-get" --dir "$work/bplus" --rate "$rate"
bplus=$(awk -v a="$start" -v b="$(seconds)" 'BEGIN { print b - a }')
cmp "$work/BENCH.BIN" "$work/bplus/BENCH.BIN"

mkdir "$work/zmodem"
start=$(seconds)
(cd "$work/zmodem" && "$bin/zephyn-bench-relay" --rate "$rate" \
  -- sz -b -q "$work/BENCH.BIN" \
  -- rz -b -q -y)
zmodem=$(awk -v a="$start" -v b="$(seconds)" 'BEGIN { print b - a }')
cmp "$work/BENCH.BIN" "$work/zmodem/BENCH.BIN"

eb=$(efficiency "$size" "$bplus")
ez=$(efficiency "$size" "$zmodem")
echo "B Plus: $size bytes in ${bplus} s at $rate bit/s: efficiency $eb %"
echo "ZMODEM: $size bytes in ${zmodem} s at $rate bit/s: efficiency $ez %"
awk -v b="$eb" -v z="$ez" 'BEGIN {
  ok = (b >= 90 && b >= z - 10)
  printf "target (>= 90 %%, within 10 points of ZMODEM): %s\n", ok ? "met" : "NOT met"
  exit ok ? 0 : 1 }'
