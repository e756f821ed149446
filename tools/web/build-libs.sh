#!/usr/bin/env bash
# Builds the C libraries the game links against (SDL2, FreeType, SDL2_ttf, SDL2_image,
# SQLite) as static WebAssembly libraries, from Debian's own sources, with
# Debian's emscripten. Nothing is downloaded from anywhere but the Debian archive:
# emscripten's ports would fetch from the internet, so they are never used.
#
# Usage: build-libs.sh [--threads]
#   --threads   build every library with -pthread (shared memory, atomics); a program linked
#               against that prefix must itself be built and linked with -pthread and served
#               cross-origin isolated. Also FELLWOOD_WEB_THREADS=1.
#
# The prefix is "${XDG_CACHE_HOME:-$HOME/.cache}/fellwood/web/<key>", where <key> changes
# whenever a source version, emcc's version, the variant or this script changes. A second
# run finds the finished prefix and only prints it. The last line printed is the prefix.
set -euo pipefail

threads="${FELLWOOD_WEB_THREADS:-0}"
for arg in "$@"; do
    case "$arg" in
        --threads) threads=1 ;;
        -h|--help) sed -n '2,14p' "$0"; exit 0 ;;
        *) echo "build-libs.sh: unknown argument: $arg" >&2; exit 2 ;;
    esac
done

log() { printf '[build-libs] %s\n' "$*" >&2; }
die() { printf '[build-libs] error: %s\n' "$*" >&2; exit 1; }

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"
    elif command -v sudo >/dev/null 2>&1; then sudo "$@"
    else die "need root for: $*"
    fi
}

# --- Debian packages -------------------------------------------------------------------------
# emscripten brings clang/lld/binaryen; node-acorn is what its optimiser needs for -O2 links;
# dpkg-dev is what unpacks `apt-get source`; tcl and gcc make SQLite's amalgamation natively.
packages=(emscripten node-acorn dpkg-dev cmake ninja-build make gcc tcl pkg-config xz-utils
          nlohmann-json3-dev)
missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [ "$status" = "install ok installed" ] || missing+=("$p")
done
apt_updated=0
if [ "${#missing[@]}" -gt 0 ]; then
    log "installing: ${missing[*]}"
    as_root apt-get update -qq >&2
    apt_updated=1
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >&2
fi

# --- deb-src ---------------------------------------------------------------------------------
# Source entries mirror the binary ones already configured: same archives, suites, components
# and keys. Disabled stanzas and files apt does not read are left out.
have_deb_src() {
    local f
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -r "$f" ] && grep -Eq '^[[:space:]]*deb-src[[:space:]]' "$f" && return 0
    done
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -r "$f" ] && grep -Eiq '^[[:space:]]*Types:.*(^|[[:space:]])deb-src([[:space:]]|$)' "$f" && return 0
    done
    return 1
}

if ! have_deb_src; then
    src822=$(mktemp); srclist=$(mktemp)
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -r "$f" ] || continue
        # One deb822 stanza per blank-line-separated block: keep the stanzas whose Types has
        # "deb", rewrite Types to deb-src, drop comments and Enabled: no stanzas.
        awk '
            function flush() {
                if (n && isdeb && !disabled) {
                    print "Types: deb-src"
                    for (i = 1; i <= n; i++) print lines[i]
                    print ""
                }
                n = 0; isdeb = 0; disabled = 0
            }
            /^[ \t]*#/ { next }
            /^[ \t]*$/ { flush(); next }
            tolower($1) == "types:" {
                for (i = 2; i <= NF; i++) if ($i == "deb") isdeb = 1
                next
            }
            tolower($1) == "enabled:" && tolower($2) == "no" { disabled = 1 }
            { lines[++n] = $0 }
            END { flush() }
        ' "$f" >>"$src822"
    done
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -r "$f" ] || continue
        sed -nE 's/^[[:space:]]*deb[[:space:]]+/deb-src /p' "$f" >>"$srclist"
    done
    [ -s "$src822" ] || [ -s "$srclist" ] || die "no deb entries found in /etc/apt to mirror as deb-src"
    if [ -s "$src822" ]; then
        log "adding /etc/apt/sources.list.d/fellwood-deb-src.sources"
        as_root install -m 0644 "$src822" /etc/apt/sources.list.d/fellwood-deb-src.sources
    fi
    if [ -s "$srclist" ]; then
        log "adding /etc/apt/sources.list.d/fellwood-deb-src.list"
        as_root install -m 0644 "$srclist" /etc/apt/sources.list.d/fellwood-deb-src.list
    fi
    rm -f "$src822" "$srclist"
    as_root apt-get update -qq >&2
    apt_updated=1
fi

# --- source versions and the key -------------------------------------------------------------
sources=(libsdl2 freetype libsdl2-ttf libsdl2-image sqlite3)
declare -A dsc
resolve_sources() {  # one apt-get call for all: each call costs about a second
    local s name list
    list=$(cd /tmp && apt-get source --print-uris -qq "${sources[@]}" 2>/dev/null | awk '$2 ~ /\.dsc$/ {print $2}') || return 1
    for s in "${sources[@]}"; do
        name=$(printf '%s\n' "$list" | grep -m1 "^${s}_" || true)
        [ -n "$name" ] || return 1
        dsc[$s]=$name
    done
}
if ! resolve_sources; then
    [ "$apt_updated" -eq 1 ] && die "apt-get source cannot find the sources (is deb-src set up?)"
    log "source indexes missing; running apt-get update"
    as_root apt-get update -qq >&2
    resolve_sources || die "apt-get source cannot find the sources (is deb-src set up?)"
fi

emcc_version=$(emcc --version | head -n1)
json_version=$(dpkg-query -W -f='${Version}' nlohmann-json3-dev)
script_hash=$(sha256sum "${BASH_SOURCE[0]}" | cut -c1-64)
variant=st; [ "$threads" = 1 ] && variant=mt
key_input=$(printf '%s\n' "$variant" "$emcc_version" "json=$json_version" "$script_hash" \
    "${dsc[@]}" | sort)
key="$variant-$(printf '%s' "$key_input" | sha256sum | cut -c1-16)"

cache_root="${XDG_CACHE_HOME:-$HOME/.cache}/fellwood/web"
prefix="$cache_root/$key"
if [ -f "$prefix/.complete" ]; then
    log "up to date ($variant)"
    echo "$prefix"
    exit 0
fi

# --- build -----------------------------------------------------------------------------------
export NODE_PATH=/usr/share/nodejs
# emcc is a shell wrapper that runs "python3" from PATH; a version manager's shim there costs
# a fifth of a second per call, and CMake's checks make hundreds of calls.
[ -x /usr/bin/python3 ] && export EMSDK_PYTHON=/usr/bin/python3
jobs=$(nproc)
work=$(mktemp -d "${TMPDIR:-/tmp}/fellwood-web-build.XXXXXX")
trap 'rc=$?; if [ $rc -eq 0 ]; then rm -rf "$work"; else echo "[build-libs] logs kept in $work" >&2; fi' EXIT
rm -rf "$prefix"
mkdir -p "$prefix/include" "$prefix/lib/pkgconfig" "$cache_root/src"
printf '%s\n' "$key_input" >"$prefix/.key-input"
timings="$prefix/build-times.txt"
: >"$timings"

cflags="-O2"
if [ "$threads" = 1 ]; then cflags="$cflags -pthread"; fi

# Unpacked trees are kept under the cache, one per Debian source version, so a change of this
# script rebuilds without downloading again.
fetch() {
    local s=$1 dir="$cache_root/src/${dsc[$1]%.dsc}"
    if [ ! -f "$dir/.unpacked" ]; then
        rm -rf "$dir" "$dir.tmp"
        mkdir -p "$dir.tmp"
        log "apt-get source $s"
        (cd "$dir.tmp" && apt-get source -qq "$s" >/dev/null 2>"$dir.tmp/apt-get.log") ||
            { cat "$dir.tmp/apt-get.log" >&2; die "apt-get source $s failed"; }
        local tree
        tree=$(find "$dir.tmp" -mindepth 1 -maxdepth 1 -type d | head -n1)
        [ -n "$tree" ] || die "apt-get source $s unpacked nothing"
        mv "$tree" "$dir"
        rm -rf "$dir.tmp"
        touch "$dir/.unpacked"
    fi
    printf '%s' "$dir"
}

timed() {  # timed NAME COMMAND...
    local name=$1 start=$EPOCHREALTIME
    shift
    "$@"
    awk -v n="$name" -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%-12s %6.1f s\n", n, b - a }' >>"$timings"
}

# Node runs what CMake try_run()s and what tests run. emcmake would add a flag current node
# refuses (--experimental-wasm-threads), and emscripten 3.1.6's output, seeing node 18+'s
# global fetch, fetches its .wasm by a file path and fails unless fetch is switched off.
node_emulator=/usr/bin/node
if /usr/bin/node --no-experimental-fetch -e 0 >/dev/null 2>&1; then
    node_emulator="/usr/bin/node;--no-experimental-fetch"
fi

# Every CMake build: static, Release, found through the prefix.
em_cmake() {  # em_cmake SRC BUILD ARGS...
    local src=$1 bld=$2 start=$EPOCHREALTIME
    shift 2
    emcmake cmake -S "$src" -B "$bld" -G Ninja \
        -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_C_FLAGS="$cflags" -DCMAKE_CXX_FLAGS="$cflags" \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
        -DCMAKE_FIND_ROOT_PATH="$prefix" \
        -DCMAKE_CROSSCOMPILING_EMULATOR="$node_emulator" \
        -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF \
        "$@" >"$bld.configure.log" 2>&1 || { tail -n 40 "$bld.configure.log" >&2; die "configure of $src failed"; }
    local mid=$EPOCHREALTIME
    cmake --build "$bld" -j "$jobs" >"$bld.build.log" 2>&1 || { tail -n 40 "$bld.build.log" >&2; die "build of $src failed"; }
    cmake --install "$bld" >"$bld.install.log" 2>&1 || { tail -n 40 "$bld.install.log" >&2; die "install of $src failed"; }
    # Configuring dominates: every CMake check is a full emcc link of its own (about 0.7 s).
    awk -v n="${bld##*/}" -v a="$start" -v m="$mid" -v b="$EPOCHREALTIME" \
        'BEGIN { printf "  %s: configure %.1f s, build and install %.1f s\n", n, m - a, b - m }' >>"$timings.detail"
}

# "2.6.3" from the SDL_<NAME>_MAJOR_VERSION, _MINOR_VERSION and _PATCHLEVEL lines of a header.
header_version() {  # header_version HEADER NAME
    local part out=()
    for part in MAJOR_VERSION MINOR_VERSION PATCHLEVEL; do
        out+=("$(sed -nE "s/^#define SDL_${2}_${part}[[:space:]]+([0-9]+).*/\1/p" "$1")")
    done
    (IFS=.; printf '%s' "${out[*]}")
}

# The satellite libraries install a .pc file only when built shared, so it is written here.
# Libs names the archive by its path: emcc reads -lSDL2_ttf as -sUSE_SDL_TTF=2, which would
# pull in emscripten's downloaded ports.
write_sdl_pc() {  # write_sdl_pc NAME DESCRIPTION VERSION REQUIRES
    cat >"$prefix/lib/pkgconfig/$1.pc" <<EOF
prefix=$prefix
exec_prefix=\${prefix}
libdir=\${exec_prefix}/lib
includedir=\${prefix}/include

Name: $1
Description: $2 (static, WebAssembly)
Version: $3
Requires: $4
Libs: \${libdir}/lib$1.a
Cflags: -I\${includedir}/SDL2
EOF
}

build_sdl2() {
    local src; src=$(fetch libsdl2)
    local thr=(-DSDL_THREADS=ON -DSDL_PTHREADS=OFF)
    [ "$threads" = 1 ] && thr=(-DSDL_THREADS=ON -DSDL_PTHREADS=ON)
    em_cmake "$src" "$work/sdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF "${thr[@]}"
    # SDL's audio and main loop call emscripten JS helpers from EM_ASM, which the linker cannot
    # see; emscripten's own SDL port asks for them, so a library file does the same here. It is
    # linked through sdl2.pc, so everything that links SDL2 through pkg-config gets it.
    cat >"$prefix/lib/sdl2-web.js" <<'EOF'
// Helpers SDL2 calls from EM_ASM blocks, which the JS linker cannot see on its own.
DEFAULT_LIBRARY_FUNCS_TO_INCLUDE.push('$autoResumeAudioContext', '$dynCall');
EOF
    sed -i -E 's|^(Libs:.*)$|\1 --js-library=${libdir}/sdl2-web.js|' "$prefix/lib/pkgconfig/sdl2.pc"
}

build_freetype() {
    local src; src=$(fetch freetype)
    em_cmake "$src" "$work/freetype" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

# SDL_ttf's own CMake wants vendored copies that Debian strips, and it is one C file: compile it
# directly against SDL2 and FreeType from the prefix.
build_sdl2_ttf() {
    local src; src=$(fetch libsdl2-ttf)
    mkdir -p "$work/ttf"
    # shellcheck disable=SC2086
    emcc $cflags -DNDEBUG -c "$src/SDL_ttf.c" -o "$work/ttf/SDL_ttf.o" \
        -I"$prefix/include/SDL2" -I"$prefix/include/freetype2"
    emar rcs "$prefix/lib/libSDL2_ttf.a" "$work/ttf/SDL_ttf.o"
    install -m 0644 "$src/SDL_ttf.h" "$prefix/include/SDL2/SDL_ttf.h"
    write_sdl_pc SDL2_ttf "TrueType font library for SDL2" "$(header_version "$src/SDL_ttf.h" TTF)" \
        "sdl2 >= 2.0.10 freetype2"
}

# PNG through stb_image for loading and miniz for saving, so no libpng/zlib is needed; SVG
# through the built-in nanosvg. Every other format is left out.
build_sdl2_image() {
    local src; src=$(fetch libsdl2-image)
    local off=() f
    for f in AVIF BMP GIF JPG JXL LBM PCX PNM QOI TGA TIF WEBP XCF XPM XV; do off+=("-DSDL2IMAGE_$f=OFF"); done
    em_cmake "$src" "$work/image" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF \
        -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
        -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON -DSDL2IMAGE_SVG=ON "${off[@]}"
    write_sdl_pc SDL2_image "image loading library for SDL2: PNG, SVG" \
        "$(header_version "$src/SDL_image.h" IMAGE)" "sdl2 >= 2.0.9"
}

# Debian ships SQLite's full tree; its amalgamation is generated natively (tclsh, lemon), then
# the one file is compiled with emcc. No extension loading in the browser.
build_sqlite() {
    local src; src=$(fetch sqlite3)
    local version; version=$(cat "$src/VERSION")
    mkdir -p "$work/sqlite-native" "$work/sqlite"
    (cd "$work/sqlite-native" && "$src/configure" --disable-tcl --disable-readline >configure.log 2>&1 &&
        make -j "$jobs" sqlite3.c sqlite3.h >make.log 2>&1) ||
        { tail -n 40 "$work/sqlite-native"/*.log >&2; die "sqlite amalgamation failed"; }
    local ts=0; [ "$threads" = 1 ] && ts=1
    # shellcheck disable=SC2086
    emcc $cflags -DNDEBUG -DSQLITE_THREADSAFE=$ts -DSQLITE_OMIT_LOAD_EXTENSION \
        -DSQLITE_DEFAULT_FOREIGN_KEYS=0 -c "$work/sqlite-native/sqlite3.c" -o "$work/sqlite/sqlite3.o"
    emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite/sqlite3.o"
    install -m 0644 "$work/sqlite-native/sqlite3.h" "$prefix/include/"
    cat >"$prefix/lib/pkgconfig/sqlite3.pc" <<EOF
prefix=$prefix
exec_prefix=\${prefix}
libdir=\${exec_prefix}/lib
includedir=\${prefix}/include

Name: SQLite
Description: SQL database engine (static, WebAssembly, threadsafe=$ts)
Version: $version
Libs: -L\${libdir} -lsqlite3
Cflags: -I\${includedir}
EOF
}

# Header-only: the installed Debian package is copied in so find_package(nlohmann_json) works
# under emscripten's find root.
install_json() {
    cp -a /usr/include/nlohmann "$prefix/include/"
    mkdir -p "$prefix/share/cmake" "$prefix/share/pkgconfig"
    cp -a /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
    sed "s|^prefix=.*|prefix=$prefix|" /usr/share/pkgconfig/nlohmann_json.pc >"$prefix/share/pkgconfig/nlohmann_json.pc"
}

# A toolchain file for projects built against this prefix.
write_toolchain() {
    cat >"$prefix/fellwood-web.cmake" <<EOF
# Emscripten toolchain pointed at this prefix of static WebAssembly libraries ($variant).
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
set(FELLWOOD_WEB_PREFIX "$prefix")
set(FELLWOOD_WEB_THREADS $threads)
list(PREPEND CMAKE_FIND_ROOT_PATH "\${FELLWOOD_WEB_PREFIX}")
list(PREPEND CMAKE_PREFIX_PATH "\${FELLWOOD_WEB_PREFIX}")
# try_run() and ctest run the .js under node; see build-libs.sh for the flag.
set(CMAKE_CROSSCOMPILING_EMULATOR "$node_emulator" CACHE STRING "" FORCE)
# pkg-config must see only this prefix, never the host's .pc files.
set(ENV{PKG_CONFIG_LIBDIR} "\${FELLWOOD_WEB_PREFIX}/lib/pkgconfig:\${FELLWOOD_WEB_PREFIX}/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
# Optimised links run emscripten's JS optimiser, which needs Debian's acorn; node finds it only
# through NODE_PATH unless it is Debian's own node. The link steps run later, from the build
# tool, so the variable goes on their command line.
# emcc runs "python3" from PATH unless EMSDK_PYTHON names one: Debian's own is the one it is
# packaged for, and skips any version manager's slow shim.
set(ENV{NODE_PATH} /usr/share/nodejs)
set(ENV{EMSDK_PYTHON} /usr/bin/python3)
set(CMAKE_C_COMPILER_LAUNCHER env EMSDK_PYTHON=/usr/bin/python3)
set(CMAKE_CXX_COMPILER_LAUNCHER env EMSDK_PYTHON=/usr/bin/python3)
set(CMAKE_C_LINKER_LAUNCHER env EMSDK_PYTHON=/usr/bin/python3 NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER env EMSDK_PYTHON=/usr/bin/python3 NODE_PATH=/usr/share/nodejs)
if(FELLWOOD_WEB_THREADS)
  set(CMAKE_C_FLAGS_INIT "-pthread")
  set(CMAKE_CXX_FLAGS_INIT "-pthread")
  set(CMAKE_EXE_LINKER_FLAGS_INIT "-pthread")
endif()
EOF
}

log "building into $prefix ($variant, $jobs jobs)"
# SDL2's configure is long and serial, so FreeType and SQLite, which need nothing from it, are
# built beside it; the rest need SDL2 (and SDL2_ttf FreeType) installed first.
for s in "${sources[@]}"; do fetch "$s" >/dev/null; done
timed freetype   build_freetype & ft_pid=$!
timed sqlite     build_sqlite & sq_pid=$!
timed sdl2       build_sdl2
wait "$ft_pid" || die "FreeType failed"
wait "$sq_pid" || die "SQLite failed"
timed sdl2_ttf   build_sdl2_ttf
timed sdl2_image build_sdl2_image
install_json
write_toolchain
[ -f "$timings.detail" ] && cat "$timings.detail" >>"$timings" && rm -f "$timings.detail"

# Only the static libraries are wanted; CMake may have installed tools or docs beside them.
rm -rf "$prefix/bin" "$prefix/share/doc" "$prefix/share/licenses"
for lib in libSDL2.a libfreetype.a libSDL2_ttf.a libSDL2_image.a libsqlite3.a; do
    [ -f "$prefix/lib/$lib" ] || die "missing $prefix/lib/$lib"
done
(cd "$prefix/lib" && ls -l ./*.a | awk '{printf "%-22s %10d bytes\n", $9, $5}') >"$prefix/lib-sizes.txt"
cat "$timings" >&2
touch "$prefix/.complete"
echo "$prefix"
