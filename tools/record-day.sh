#!/usr/bin/env bash
# Re-records the simulated day that ./check replays (tests/app/expected/simulation-day1-seed1.csv).
# Run it only on purpose, after a change to a rule or a tuning number whose new curve you have
# looked at and want: the diff it leaves is the change in the balance, for the commit message.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
build/release/app/fellwood --simulate 1 --seed 1 --out "$out"
cp "$out/week.csv" tests/app/expected/simulation-day1-seed1.csv
git --no-pager diff --stat -- tests/app/expected/simulation-day1-seed1.csv || true
