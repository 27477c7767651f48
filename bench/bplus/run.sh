#!/usr/bin/env bash
# run.sh: times a 4 MB download at a nominal 115200 bit/s through the relay, with B Plus (the
# program's transfer against the simulated service) and with ZMODEM (lrzsz's sz/rz), and prints
# both efficiencies (bytes per second over the nominal rate of rate/10 characters per second).
# Usage: bench/bplus/run.sh [BUILD_DIR] (default: build). Not part of the test run.
# Without zephyn-hostsim the B Plus side's host is the small built-in one.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
bin=$(cd "$build/bin" && pwd)
rate=${RATE:-115200}
size=${SIZE:-4194304}
work=$(mktemp -d)
hostsim_pid=
cleanup() {
  [ -n "$hostsim_pid" ] && kill "$hostsim_pid" 2>/dev/null && wait "$hostsim_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Random bytes, so every byte value and runs of the control codes occur.
head -c "$size" /dev/urandom >"$work/BENCH.BIN"

now() { date +%s.%N; }
efficiency() { awk -v b="$1" -v s="$2" -v r="$rate" 'BEGIN { printf "%.1f", 100 * b / s / (r / 10) }'; }

mkdir "$work/bplus"
if [ -x "$bin/zephyn-hostsim" ]; then
  # The simulated service with the file in library 1 of the WRITERS forum; the relay sits on its line.
  cp -r "$here/../../tools/hostsim/world" "$work/world"
  mkdir -p "$work/world/forums/WRITERS/files"
  cp "$work/BENCH.BIN" "$work/world/forums/WRITERS/files/"
  printf '\nName: BENCH.BIN\nLibrary: 1\nOwner: 76701,250\nType: Bin\nDate: 02-Jan-95\nChanged: 15-Mar-95\nCount: 1\nTitle: Benchmark file\nKeywords: BENCH\nContent: file BENCH.BIN\n\nRandom bytes.\n.\n' \
    >>"$work/world/forums/WRITERS/library.txt"
  "$bin/zephyn-hostsim" --pty "$work/ttySIM" --world "$work/world" --password demo-secret --dial-ms 10 \
    >"$work/hostsim.log" 2>&1 &
  hostsim_pid=$!
  for _ in $(seq 100); do [ -e "$work/ttySIM" ] && break; sleep 0.05; done
  host="zephyn-hostsim"
  "$bin/zephyn-bench-relay" --rate "$rate" --line "$work/ttySIM" \
    -- "$bin/zephyn-bench-bplus-get" --dir "$work/bplus" --rate "$rate" \
       --chat "" 'ATDT555-0100\r' --chat CONNECT '\x03' --chat "Host Name:" 'CIS\r' \
       --chat "User ID:" '71234,567\r' --chat "Password:" 'demo-secret\r' --chat "OK" 'GO WRITERS\r' \
       --chat "Forum !" 'LIB 1\r' --chat "LIB 1 !" 'DOW BENCH.BIN PROTO:QB\r' \
       --chat "COMPUTER:" 'BENCH.BIN\r' 2>"$work/bplus.log" || { cat "$work/bplus.log"; exit 1; }
else
  host="the built-in host"
  "$bin/zephyn-bench-relay" --rate "$rate" \
    -- "$bin/zephyn-bench-bplus-host" "$work/BENCH.BIN" \
    -- "$bin/zephyn-bench-bplus-get" --dir "$work/bplus" --rate "$rate" 2>"$work/bplus.log" \
    || { cat "$work/bplus.log"; exit 1; }
fi
cat "$work/bplus.log"
cmp "$work/BENCH.BIN" "$work/bplus/BENCH.BIN"
bplus=$(sed -n 's/.* in \([0-9.]*\) s,.*/\1/p' "$work/bplus.log" | head -1)

mkdir "$work/zmodem"
start=$(now)
(cd "$work/zmodem" && "$bin/zephyn-bench-relay" --rate "$rate" -- sz -b -q "$work/BENCH.BIN" -- rz -b -q -y)
zmodem=$(awk -v a="$start" -v b="$(now)" 'BEGIN { print b - a }')
cmp "$work/BENCH.BIN" "$work/zmodem/BENCH.BIN"

eb=$(efficiency "$size" "$bplus")
ez=$(efficiency "$size" "$zmodem")
echo "B Plus (host: $host): $size bytes in ${bplus} s at $rate bit/s: efficiency $eb %"
echo "ZMODEM (lrzsz):        $size bytes in ${zmodem} s at $rate bit/s: efficiency $ez %"
awk -v b="$eb" -v z="$ez" 'BEGIN {
  ok = (b >= 90 && b >= z - 10)
  printf "target (>= 90 %%, within 10 points of ZMODEM): %s\n", ok ? "met" : "NOT met"
  exit ok ? 0 : 1 }'
