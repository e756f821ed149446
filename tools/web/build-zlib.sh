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

# FreeType's gzip support brings a copy of zlib's inflate of its own, under zlib's own names, into
# the same link: this build gives every name of the library zlib's z_ prefix, and the installed
# zconf.h asks for it, so the game's calls reach this one (z_errmsg, which the prefix leaves as
# it is, gets a name of its own).
name=zlib
cflags="-O2 -DNDEBUG -DZ_PREFIX -Dz_errmsg=z_fellwood_errmsg"
# shellcheck source=tools/web/pool-source.sh
. "$(dirname "${BASH_SOURCE[0]}")/pool-source.sh"
pool_source "$@"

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
pool_done
