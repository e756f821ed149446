#!/usr/bin/env bash
# Builds the game for the browser into build/web (the page is build/web/app/). The libraries come
# from build-libs.sh, built once per machine into the user's cache folder.
set -euo pipefail
cd "$(dirname "$0")/../.."
prefix=$(tools/web/build-libs.sh | tail -n1)
# A step of its own with its own key, so it never makes the libraries above rebuild.
tools/web/build-unibreak.sh "$prefix"
tools/web/build-zlib.sh "$prefix"
# The CJK font the page fetches is cut down with fontTools (see app/CMakeLists.txt).
if ! dpkg-query -W -f='${Status}' python3-fonttools 2>/dev/null | grep -q 'install ok installed'; then
    as_root=(); [ "$(id -u)" -eq 0 ] || as_root=(sudo)
    [ "$(id -u)" -eq 0 ] || command -v sudo >/dev/null 2>&1 ||
        { echo "fellwood: python3-fonttools is missing and neither root nor sudo is here to install it" >&2; exit 1; }
    echo "fellwood: installing python3-fonttools" >&2
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
        --no-install-recommends python3-fonttools >&2 ||
        { "${as_root[@]}" apt-get update -qq >&2 && "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
          apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends python3-fonttools >&2; }
fi
if [ ! -f build/web/CMakeCache.txt ] || ! grep -q "$prefix/fellwood-web.cmake" build/web/CMakeCache.txt; then
    rm -rf build/web
    cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release \
          -DCMAKE_TOOLCHAIN_FILE="$prefix/fellwood-web.cmake" >/dev/null
fi
cmake --build build/web -j "${FELLWOOD_JOBS:-6}" >&2
echo "$PWD/build/web/app"
