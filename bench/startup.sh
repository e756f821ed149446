#!/usr/bin/env bash
# Start-up time (process start to the first shown frame, then exit) and peak memory of the game,
# side by side with the least an SDL program can do: open a window and present one frame. The
# game starts twice over: with an empty sprite folder (a first start rasterises its pictures) and
# with the folder a first start left (a second start reads them).
# Usage: bench/startup.sh [BUILD_DIR] [RUNS]   (default build/release, 15 runs)
set -euo pipefail
export LC_NUMERIC=C  # the wall clock's decimal point
cd "$(dirname "$0")/.."
build=${1:-build/release}
runs=${2:-15}
. bench/common.sh
work=$(mktemp -d)
save=$work/startup.db
export XDG_CACHE_HOME=$work/cache
fresh=""  # set: the sprite folder is emptied before each run

# Prints "median-ms max-kB max-kB-after-the-first" over the runs of one command: the milliseconds
# from just before the process is started (so the loading of its libraries counts) to the first
# shown frame, by the wall clock the program prints then, and the peak resident memory, of all runs
# and of the runs after the first. The first run of a program in a folder compiles the shaders the
# graphics driver then keeps in its cache there (some 4 MB more for that run): a player meets that
# once, on the first start after an update of the game or the driver, not on every start.
measure() {
  local times=() peak=0 later=0 out=$(mktemp) run=0
  for _ in $(seq "$runs"); do
    rm -f "$save"
    [ -n "$fresh" ] && rm -rf "$XDG_CACHE_HOME"
    local said launched
    launched=$EPOCHREALTIME
    said=$(/usr/bin/time -o "$out" -f '%M' "$@" 2>/dev/null)
    local shown
    shown=$(grep -o -E 'wall clock [0-9]+\.[0-9]+' <<<"$said" | head -n 1 | cut -d' ' -f3)
    times+=("$(awk -v a="$launched" -v b="$shown" 'BEGIN { printf "%.1f", (b - a) * 1000 }')")
    local kb
    kb=$(tail -n 1 "$out")
    (( kb > peak )) && peak=$kb
    (( ++run > 1 && kb > later )) && later=$kb
  done
  rm -f "$out"
  (( later == 0 )) && later=$peak
  local median
  median=$(printf '%s\n' "${times[@]}" | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }')
  echo "$median $peak $later"
}

fresh=1
# Each first start empties the whole cache folder, the driver's shader cache with it, so every
# run compiles alike and all of them count.
read -r first_ms first_kb _ < <(measure "$game" --first-frame --save "$save")
fresh=""
# The second start's folder: what a first start leaves once it has run a few seconds.
rm -rf "$XDG_CACHE_HOME" "$save"
{ echo "advance 1"; sleep 5; echo quit; } | timeout 30 "$game" --automation --mute --save "$save" >/dev/null 2>&1 || true
read -r game_ms game_all_kb game_kb < <(measure "$game" --first-frame --save "$save")
read -r min_ms min_all_kb min_kb < <(measure "$minimal")
awk -v fm="$first_ms" -v fk="$first_kb" -v gm="$game_ms" -v gk="$game_kb" -v mm="$min_ms" -v mk="$min_kb" \
    -v ga="$game_all_kb" -v ma="$min_all_kb" 'BEGIN {
  printf "start-up to first frame: first start %.0f ms, second start %.0f ms, minimal SDL program %.0f ms, ratios %.2f and %.2f\n", fm, gm, mm, (mm > 0 ? fm / mm : 0), (mm > 0 ? gm / mm : 0)
  printf "peak memory:             first start %.1f MB, second start %.1f MB, minimal SDL program %.1f MB, ratios %.2f and %.2f\n", fk / 1024, gk / 1024, mk / 1024, fk / mk, gk / mk
  printf "  with each program'"'"'s first run in the folder (the driver fills its shader cache): second start %.1f MB, minimal SDL program %.1f MB, ratio %.2f\n", ga / 1024, ma / 1024, ga / ma
}'
rm -rf "$work"
