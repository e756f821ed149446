#!/usr/bin/env bash
# The CPU share of one core the game's window takes standing at a tree and in play (a tap every
# 0.35 s: swings, felled trees, runs to the next), side by side with the floor: a minimal SDL
# window that sleeps until an event comes. Each on the default renderer (OpenGL, under Xvfb
# Mesa's software rasteriser) and on SDL's software renderer drawing straight into the window.
# Usage: bench/idle_cpu.sh [BUILD_DIR] [SECONDS]   (default build/release, 10 s a measurement)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
seconds=${2:-10}
. bench/common.sh
work=$(mktemp -d)
ticks=$(getconf CLK_TCK)

# CPU time of process $1 so far, in nanoseconds: the scheduler's own count summed over its threads
# (the clock ticks of /proc/PID/stat come in hundredths of a second, too coarse for a share under
# one percent: 8 s at 0.6 % is five ticks), or the ticks where the kernel keeps no such count.
cpu_ns() {
  if [ -r "/proc/$1/schedstat" ]; then
    cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ sum += $1 } END { printf "%.0f", sum }'
  else
    awk -v t="$ticks" '{ printf "%.0f", ($14 + $15) * 1e9 / t }' "/proc/$1/stat"
  fi
}

# Percent of one core used by process $1 over the time measured, while $2 (a command) runs beside it.
measure() {
  local pid=$1 feed=${2:-} before after start stop
  before=$(cpu_ns "$pid")
  start=$(date +%s.%N)
  if [ -n "$feed" ]; then
    local end=$((SECONDS + seconds))
    while [ "$SECONDS" -lt "$end" ]; do eval "$feed"; done
  else
    sleep "$seconds"
  fi
  after=$(cpu_ns "$pid")
  stop=$(date +%s.%N)
  awk -v a="$after" -v b="$before" -v s="$start" -v e="$stop" 'BEGIN { printf "%.2f", 100 * (a - b) / 1e9 / (e - s) }'
}

# Prints "standing% playing%" for the game under the environment given as arguments.
game_shares() {
  local fifo="$work/in" save="$work/save.db"
  rm -f "$fifo" "$save" "$save"-wal "$save"-shm
  mkfifo "$fifo"
  env "$@" "$game" --automation --mute --seed 1 --save "$save" <"$fifo" >/dev/null 2>"$work/err" &
  local pid=$!
  exec 4>"$fifo"
  echo "advance 4" >&4  # the hero reaches the first tree and stands there
  sleep 2
  local standing playing
  standing=$(measure "$pid")
  playing=$(measure "$pid" 'echo "click Canvas/HUD/AttackButton" >&4; sleep 0.35')
  echo quit >&4
  exec 4>&-
  wait "$pid" || true
  echo "$standing $playing"
}

floor_share() {
  env "$@" "$minimal" --wait >/dev/null &
  local pid=$!
  sleep 1
  measure "$pid"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

printf '%-34s %10s %10s %16s\n' "renderer" "standing" "in play" "waiting window"
for path in default software; do
  if [ "$path" = software ]; then
    envs=(SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0)
    label="SDL software renderer"
  else
    envs=(FELLWOOD_BENCH=1)
    label="default (OpenGL; Mesa under Xvfb)"
  fi
  read -r standing playing < <(game_shares "${envs[@]}")
  floor=$(floor_share "${envs[@]}")
  printf '%-34s %9s%% %9s%% %15s%%\n' "$label" "$standing" "$playing" "$floor"
done
echo "(percent of one core over ${seconds} s each; the waiting window is the floor)"
rm -rf "$work"
