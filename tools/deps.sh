#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, only when one is missing,
# so a machine that has everything starts at once.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libsqlite3-dev nlohmann-json3-dev libunibreak-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-14 libclang-rt-14-dev clang-tidy-14
  fonts-noto-cjk fonts-dejavu-core
  xvfb xdotool
  gnuplot-nox time
  dpkg-dev file x11-utils curl
  chromium python3-websocket python3-fonttools
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "fellwood: these packages are missing: ${missing[*]}" >&2
  echo "fellwood: install them as root (apt-get install ${missing[*]}); neither root nor sudo is available here." >&2
  exit 1
fi

echo "fellwood: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# Another install may hold the package manager's lock (an unattended upgrade, a second ./check):
# wait for it rather than fail. apt waits on the dpkg lock itself; the lists lock of an update
# it does not wait on, so that step is tried again while the lock is the reason it failed.
apt=("${as_root[@]}" apt-get -o DPkg::Lock::Timeout=600)
for attempt in $(seq 120); do
  if output=$("${apt[@]}" update -qq 2>&1); then break; fi
  if ! grep -q -i 'lock' <<<"$output" || [ "$attempt" -eq 120 ]; then echo "$output" >&2; exit 1; fi
  [ "$attempt" -eq 1 ] && echo "fellwood: waiting for another package install to finish" >&2
  sleep 5
done
"${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"
