#!/usr/bin/env bash
# Start-up time (process start to the first shown frame, then exit) and peak memory of the game,
# side by side with the least an SDL program can do: open a window and present one frame.
# Usage: bench/startup.sh [BUILD_DIR] [RUNS]   (default build/release, 15 runs)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
runs=${2:-15}
. bench/common.sh
save=$(mktemp -d)/startup.db

# Prints "median-ms max-kB" over the runs of one command: the milliseconds from process start to
# the first shown frame as the program reports them, and the peak resident memory.
measure() {
  local times=() peak=0 out=$(mktemp)
  for _ in $(seq "$runs"); do
    rm -f "$save"
    local said
    said=$(/usr/bin/time -o "$out" -f '%M' "$@" 2>/dev/null)
    times+=("$(grep -o -E '[0-9]+(\.[0-9]+)? ms' <<<"$said" | head -n 1 | cut -d' ' -f1)")
    local kb
    kb=$(tail -n 1 "$out")
    (( kb > peak )) && peak=$kb
  done
  rm -f "$out"
  local median
  median=$(printf '%s\n' "${times[@]}" | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }')
  echo "$median $peak"
}

read -r game_ms game_kb < <(measure "$game" --first-frame --save "$save")
read -r min_ms min_kb < <(measure "$minimal")
awk -v gm="$game_ms" -v gk="$game_kb" -v mm="$min_ms" -v mk="$min_kb" 'BEGIN {
  printf "start-up to first frame: game %.0f ms, minimal SDL program %.0f ms, ratio %.2f\n", gm, mm, (mm > 0 ? gm / mm : 0)
  printf "peak memory:             game %.1f MB, minimal SDL program %.1f MB, ratio %.2f\n", gk / 1024, mk / 1024, gk / mk
}'
