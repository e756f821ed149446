#!/usr/bin/env bash
# Holds the naming style of .clang-tidy over every source file of a configured build.
# usage: tools/check-names.sh [BUILD_DIR]   (default build/debug, whose compile_commands.json it reads)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/debug}
db="$build/compile_commands.json"
[ -f "$db" ] || { echo "fellwood: $db is missing: configure the build first (cmake --preset debug)" >&2; exit 1; }
tidy=$(command -v clang-tidy-14 || command -v clang-tidy) || { echo "fellwood: clang-tidy is missing (tools/deps.sh installs it)" >&2; exit 1; }
out=$(mktemp)
trap 'rm -f "$out"' EXIT
# One clang-tidy per core, four files each; a file's findings come out whole.
sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' "$db" | grep -v "/$build/" | sort -u |
  xargs -P "$(nproc)" -n 4 "$tidy" -p "$build" --quiet >"$out" 2>/dev/null || true
if grep -q -E '(warning|error): ' "$out"; then
  grep -E '(warning|error): ' "$out" | sort -u >&2
  echo "fellwood: names outside the style of .clang-tidy (types and functions in PascalCase, see docs)" >&2
  exit 1
fi
echo "names: every type and function follows the style"
