#!/usr/bin/env bash
# Soak: a simulated week (or DAYS days) on the debug build, under AddressSanitizer and
# UndefinedBehaviorSanitizer with leak detection, the resident memory sampled after every session.
# Passes when the sanitizers report nothing, the run ends cleanly and memory stays flat: the last
# half of the sessions may not grow by more than SLACK_KB (default 2048) over the first half's peak.
# Usage: bench/soak.sh [DAYS] [STRATEGY]   (default 7 greedy). Kept out of ./check: it is long.
set -euo pipefail
cd "$(dirname "$0")/.."
days=${1:-7}
strategy=${2:-greedy}
slack_kb=${SLACK_KB:-2048}
cmake --preset debug >/dev/null
cmake --build --preset debug --target fellwood >/dev/null
game=${GAME:-build/debug/app/fellwood}  # GAME=build/release/app/fellwood samples the optimised build
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# The quarantine holds freed memory back to catch use after free; a small one fills within the
# first session, so what grows after that is the game's own.
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:abort_on_error=0:quarantine_size_mb=${QUARANTINE_MB:-1}:log_path=$out/asan
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:log_path=$out/ubsan
export LSAN_OPTIONS=report_objects=1

start=$(date +%s%N)
# The progress bar moves once a session: each move is the moment to sample the process's memory.
"$game" --simulate "$days" --strategy "$strategy" --seed 1 --out "$out" 2> "$out/progress" &
pid=$!
samples=()
seen=0
while kill -0 "$pid" 2>/dev/null; do
  done_now=$(grep -o '[0-9]*/[0-9]* sessions' "$out/progress" 2>/dev/null | tail -1 | cut -d/ -f1 || true)
  if [ -n "$done_now" ] && [ "$done_now" -gt "$seen" ]; then
    rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
    [ -n "$rss" ] && samples+=("$rss")
    seen=$done_now
  fi
  sleep 0.02
done
status=0
wait "$pid" || status=$?
wall=$(( ($(date +%s%N) - start) / 1000000000 ))

echo "soak: $days days, $strategy player, exit status $status, ${wall} s wall"
grep -h "times real time" "$out/progress" | sed 's/^/soak: /' || true
reports=$(cat "$out"/asan.* "$out"/ubsan.* 2>/dev/null || true)
if [ -n "$reports" ]; then
  echo "soak: the sanitizers reported:"
  echo "$reports" | head -60
  exit 1
fi
[ "$status" -eq 0 ] || { echo "soak: the simulation failed"; tail -5 "$out/progress"; exit 1; }

n=${#samples[@]}
echo "soak: resident memory after each session (kB): ${samples[*]}"
if [ "$n" -lt 4 ]; then
  echo "soak: too few samples ($n) to judge the memory"
  exit 0
fi
half=$((n / 2))
first_peak=$(printf '%s\n' "${samples[@]:0:half}" | sort -n | tail -1)
last_peak=$(printf '%s\n' "${samples[@]:half}" | sort -n | tail -1)
growth=$((last_peak - first_peak))
echo "soak: peak of the first $half sessions $first_peak kB, of the last $((n - half)) $last_peak kB, growth $growth kB"
if [ "$growth" -gt "$slack_kb" ]; then
  echo "soak: memory grows through the week (more than $slack_kb kB)"
  exit 1
fi
echo "soak: flat, no sanitizer report"
