#!/usr/bin/env bash
# Adds zlib (the carried save's compression) to a prefix made by build-libs.sh, as a static
# WebAssembly library with its headers and zlib.pc.
#
# Usage: build-zlib.sh PREFIX
#
# A step of its own, with its own key, so adding or changing it never rebuilds SDL2 and the rest.
# The source is the one Debian builds its zlib1g from (zlib_1.2.13.dfsg.orig.tar.bz2 in Debian's
# pool), the version the desktop links; the tarball is checked against the hash below and
# refused on any mismatch. emscripten's own zlib port would fetch from the internet instead.
set -euo pipefail

version=1.2.13.dfsg
url=http://deb.debian.org/debian/pool/main/z/zlib/zlib_${version}.orig.tar.bz2
sha256=71feb7947e3c00ef125f83b79a4e529bde31171e5babe48b391f06758d1ab0a1

log() { printf '[build-zlib] %s\n' "$*" >&2; }
die() { printf '[build-zlib] error: %s\n' "$*" >&2; exit 1; }

[ "$#" -eq 1 ] || die "usage: build-zlib.sh PREFIX"
prefix=$1
[ -f "$prefix/fellwood-web.cmake" ] || die "$prefix is not a finished build-libs.sh prefix"
command -v curl >/dev/null 2>&1 || die "curl is needed to fetch $url (tools/deps.sh installs it)"

# The prefix knows whether it is the threaded variant; the objects must match it.
threads=$(sed -nE 's/^set\(FELLWOOD_WEB_THREADS ([01])\)$/\1/p' "$prefix/fellwood-web.cmake")
# FreeType's gzip support brings a copy of zlib's inflate of its own, under zlib's own names, into
# the same link: this build gives every name of the library zlib's z_ prefix, and the installed
# zconf.h asks for it, so the game's calls reach this one (z_errmsg, which the prefix leaves as
# it is, gets a name of its own).
cflags="-O2 -DNDEBUG -DZ_PREFIX -Dz_errmsg=z_fellwood_errmsg"
[ "$threads" = 1 ] && cflags="$cflags -pthread"
script_hash=$(sha256sum "${BASH_SOURCE[0]}" | cut -c1-64)
key=$(printf '%s\n' "$sha256" "$(emcc --version | head -n1)" "$cflags" "$script_hash" |
    sha256sum | cut -c1-16)
stamp="$prefix/.zlib-$key"
if [ -f "$stamp" ]; then
    log "up to date ($version)"
    exit 0
fi

export EMSDK_PYTHON=/usr/bin/python3 NODE_PATH=/usr/share/nodejs
cache_root="${XDG_CACHE_HOME:-$HOME/.cache}/fellwood/web/src"
tarball="$cache_root/zlib_${version}.orig.tar.bz2"
mkdir -p "$cache_root"
if [ ! -f "$tarball" ] || ! printf '%s  %s\n' "$sha256" "$tarball" | sha256sum -c --status; then
    log "downloading $url"
    curl -fsSL --retry 2 -o "$tarball.part" "$url" || die "could not download $url"
    got=$(sha256sum "$tarball.part" | cut -c1-64)
    if [ "$got" != "$sha256" ]; then
        rm -f "$tarball.part"
        die "zlib_${version}.orig.tar.bz2 has sha256 $got, expected $sha256; refusing it"
    fi
    mv "$tarball.part" "$tarball"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/fellwood-zlib.XXXXXX")
trap 'rm -rf "$work"' EXIT
tar -xjf "$tarball" -C "$work"
src=$(find "$work" -mindepth 2 -maxdepth 2 -name zlib.h -printf '%h\n' | head -n1)
[ -n "$src" ] || die "the tarball has no zlib.h"

# The in-memory half of the library; the gz* file functions are not needed in a page.
log "building zlib $version"
objects=()
for f in adler32 compress crc32 deflate infback inffast inflate inftrees trees uncompr zutil; do
    # shellcheck disable=SC2086
    emcc $cflags -c "$src/$f.c" -o "$work/$f.o" -I"$src" || die "compiling $f.c failed"
    objects+=("$work/$f.o")
done
rm -f "$prefix/lib/libz.a"
emar rcs "$prefix/lib/libz.a" "${objects[@]}"
install -m 0644 "$src/zlib.h" "$prefix/include/zlib.h"
{
    printf '#ifndef Z_PREFIX\n#define Z_PREFIX\n#endif\n'
    cat "$src/zconf.h"
} >"$prefix/include/zconf.h"
cat >"$prefix/lib/pkgconfig/zlib.pc" <<PC
prefix=$prefix
exec_prefix=\${prefix}
libdir=\${exec_prefix}/lib
includedir=\${prefix}/include

Name: zlib
Description: zlib compression library (static, WebAssembly)
Version: 1.2.13
Libs: \${libdir}/libz.a
Cflags: -I\${includedir}
PC
rm -f "$prefix"/.zlib-*
touch "$stamp"
log "installed into $prefix"
