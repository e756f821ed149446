#!/usr/bin/env bash
# Adds libunibreak (line breaking) to a prefix made by build-libs.sh, as a static WebAssembly
# library with its headers and libunibreak.pc.
#
# Usage: build-unibreak.sh PREFIX
#
# It is a step of its own, with its own key, so adding or changing it never rebuilds SDL2 and
# the rest. The desktop links Debian's libunibreak 1.1, but that version's source is no longer
# served by the Debian archive; the 6.1 source in Debian's pool is, so that is what is built
# here. The tarball is checked against the hash below and refused on any mismatch.
set -euo pipefail

version=6.1
url=http://deb.debian.org/debian/pool/main/libu/libunibreak/libunibreak_${version}.orig.tar.gz
sha256=890674996168ef5ba143d80d49ab8b61594a4eb70198dcac76caf6e1bd264a41

log() { printf '[build-unibreak] %s\n' "$*" >&2; }
die() { printf '[build-unibreak] error: %s\n' "$*" >&2; exit 1; }

[ "$#" -eq 1 ] || die "usage: build-unibreak.sh PREFIX"
prefix=$1
[ -f "$prefix/fellwood-web.cmake" ] || die "$prefix is not a finished build-libs.sh prefix"
command -v curl >/dev/null 2>&1 || die "curl is needed to fetch $url (tools/deps.sh installs it)"

# The prefix knows whether it is the threaded variant; the objects must match it.
threads=$(sed -nE 's/^set\(FELLWOOD_WEB_THREADS ([01])\)$/\1/p' "$prefix/fellwood-web.cmake")
cflags="-O2 -DNDEBUG"
[ "$threads" = 1 ] && cflags="$cflags -pthread"
script_hash=$(sha256sum "${BASH_SOURCE[0]}" | cut -c1-64)
key=$(printf '%s\n' "$sha256" "$(emcc --version | head -n1)" "$cflags" "$script_hash" |
    sha256sum | cut -c1-16)
stamp="$prefix/.unibreak-$key"
if [ -f "$stamp" ]; then
    log "up to date ($version)"
    exit 0
fi

export EMSDK_PYTHON=/usr/bin/python3 NODE_PATH=/usr/share/nodejs
cache_root="${XDG_CACHE_HOME:-$HOME/.cache}/fellwood/web/src"
tarball="$cache_root/libunibreak_${version}.orig.tar.gz"
mkdir -p "$cache_root"
if [ ! -f "$tarball" ] || ! printf '%s  %s\n' "$sha256" "$tarball" | sha256sum -c --status; then
    log "downloading $url"
    curl -fsSL --retry 2 -o "$tarball.part" "$url" || die "could not download $url"
    got=$(sha256sum "$tarball.part" | cut -c1-64)
    if [ "$got" != "$sha256" ]; then
        rm -f "$tarball.part"
        die "libunibreak_${version}.orig.tar.gz has sha256 $got, expected $sha256; refusing it"
    fi
    mv "$tarball.part" "$tarball"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/fellwood-unibreak.XXXXXX")
trap 'rm -rf "$work"' EXIT
tar -xzf "$tarball" -C "$work"
src=$(find "$work" -mindepth 2 -maxdepth 2 -type d -name src | head -n1)
[ -n "$src" ] || die "the tarball has no src/ folder"

# The library's own source list (src/Makefile.am); the *data.c files are included by these.
log "building libunibreak $version"
objects=()
for f in unibreakbase unibreakdef linebreak linebreakdata linebreakdef eastasianwidthdef \
         emojidef graphemebreak wordbreak; do
    # shellcheck disable=SC2086
    emcc $cflags -c "$src/$f.c" -o "$work/$f.o" -I"$src" || die "compiling $f.c failed"
    objects+=("$work/$f.o")
done
rm -f "$prefix/lib/libunibreak.a"
emar rcs "$prefix/lib/libunibreak.a" "${objects[@]}"
for h in unibreakbase unibreakdef linebreak linebreakdef eastasianwidthdef graphemebreak wordbreak; do
    install -m 0644 "$src/$h.h" "$prefix/include/$h.h"
done
cat >"$prefix/lib/pkgconfig/libunibreak.pc" <<EOF
prefix=$prefix
exec_prefix=\${prefix}
libdir=\${exec_prefix}/lib
includedir=\${prefix}/include

Name: libunibreak
Description: Unicode line, word and grapheme breaking (static, WebAssembly)
Version: $version
Libs: \${libdir}/libunibreak.a
Cflags: -I\${includedir}
EOF
rm -f "$prefix"/.unibreak-*
touch "$stamp"
log "installed into $prefix"
