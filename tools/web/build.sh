#!/usr/bin/env bash
# Builds the game for the browser into build/web (the page is build/web/app/). The libraries come
# from build-libs.sh, built once per machine into the user's cache folder.
set -euo pipefail
cd "$(dirname "$0")/../.."
prefix=$(tools/web/build-libs.sh | tail -n1)
# A step of its own with its own key, so it never makes the libraries above rebuild.
tools/web/build-unibreak.sh "$prefix"
tools/web/build-zlib.sh "$prefix"
if [ ! -f build/web/CMakeCache.txt ] || ! grep -q "$prefix/fellwood-web.cmake" build/web/CMakeCache.txt; then
    rm -rf build/web
    cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release \
          -DCMAKE_TOOLCHAIN_FILE="$prefix/fellwood-web.cmake" >/dev/null
fi
cmake --build build/web -j "${FELLWOOD_JOBS:-6}" >&2
echo "$PWD/build/web/app"
