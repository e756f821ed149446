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

name=unibreak
cflags="-O2 -DNDEBUG"
# shellcheck source=tools/web/pool-source.sh
. "$(dirname "${BASH_SOURCE[0]}")/pool-source.sh"
pool_source "$@"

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
pool_done
