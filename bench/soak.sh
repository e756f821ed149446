#!/usr/bin/env bash
# Soak: a simulated week (or DAYS days) under AddressSanitizer and UndefinedBehaviorSanitizer with
# leak detection (the debug build), then the same week on the optimised build, the resident memory
# of both sampled after every session.
#
# Passes when the sanitizers report nothing (no error, no leak), both runs end cleanly, and the
# optimised build's memory is flat: its last half of the sessions may not grow by more than SLACK_KB
# (default 256) over the first half's peak. The sanitized build's memory is shown but not judged:
# the sanitizer keeps freed memory and its own records, so it climbs with every game built and
# thrown away (each session opens the game anew), and leaks are what its leak detection is for.
# Usage: bench/soak.sh [DAYS] [STRATEGY]   (default 7 greedy). Kept out of ./check: it is long.
set -euo pipefail
cd "$(dirname "$0")/.."
days=${1:-7}
strategy=${2:-greedy}
slack_kb=${SLACK_KB:-256}
for preset in debug release; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" --target fellwood >/dev/null
done
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Runs the simulation with program $1 into $out/$2, sampling its memory each time the progress
# line moves (once a session); sets `samples`, `status` and `wall`.
sample() {
  local game=$1 name=$2 seen=0 done_now rss start
  mkdir -p "$out/$name"
  samples=()
  start=$(date +%s%N)
  "$game" --simulate "$days" --strategy "$strategy" --seed 1 --out "$out/$name" 2> "$out/$name/progress" &
  local pid=$!
  while kill -0 "$pid" 2>/dev/null; do
    done_now=$(grep -o '[0-9]*/[0-9]* sessions' "$out/$name/progress" 2>/dev/null | tail -1 | cut -d/ -f1 || true)
    if [ -n "$done_now" ] && [ "$done_now" -gt "$seen" ]; then
      rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
      [ -n "$rss" ] && samples+=("$rss")
      seen=$done_now
    fi
    sleep 0.01
  done
  status=0
  wait "$pid" || status=$?
  wall=$(( ($(date +%s%N) - start) / 1000000 ))
  echo "soak: $name: exit status $status, $wall ms; $(grep -h 'times real time' "$out/$name/progress" | sed 's/^fellwood: //')"
  echo "soak: $name: resident memory after each session (kB): ${samples[*]}"
}

# Prints the growth in kB from the first half of the samples' peak to the second half's.
growth() {
  local n=${#samples[@]} half first last
  half=$((n / 2))
  first=$(printf '%s\n' "${samples[@]:0:half}" | sort -n | tail -1)
  last=$(printf '%s\n' "${samples[@]:half}" | sort -n | tail -1)
  echo $((last - first))
}

export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:log_path=$out/asan
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:log_path=$out/ubsan
echo "soak: $days days, $strategy player"
sample build/debug/app/fellwood sanitized
reports=$(cat "$out"/asan.* "$out"/ubsan.* 2>/dev/null || true)
if [ -n "$reports" ]; then
  echo "soak: the sanitizers reported:"
  echo "$reports" | head -60
  exit 1
fi
[ "$status" -eq 0 ] || { echo "soak: the sanitized simulation failed"; tail -5 "$out/sanitized/progress"; exit 1; }
[ "${#samples[@]}" -ge 4 ] && echo "soak: sanitized: growth $(growth) kB (the sanitizer's own, not judged)"
unset ASAN_OPTIONS UBSAN_OPTIONS

sample build/release/app/fellwood optimised
[ "$status" -eq 0 ] || { echo "soak: the optimised simulation failed"; tail -5 "$out/optimised/progress"; exit 1; }
cmp -s "$out/sanitized/week.csv" "$out/optimised/week.csv" ||
  { echo "soak: the two builds played different weeks"; diff "$out/sanitized/week.csv" "$out/optimised/week.csv" | head; exit 1; }
if [ "${#samples[@]}" -lt 4 ]; then
  echo "soak: too few samples (${#samples[@]}) to judge the memory"
  exit 1
fi
g=$(growth)
echo "soak: optimised: growth $g kB from the first half of the sessions to the second"
if [ "$g" -gt "$slack_kb" ]; then
  echo "soak: memory grows through the week (more than $slack_kb kB)"
  exit 1
fi
echo "soak: flat, no sanitizer report, both builds played the same week"
