# Sourced by the build steps that add one library to a build-libs.sh prefix from a source
# tarball in Debian's pool (build-unibreak.sh, build-zlib.sh): the checks, the key and the
# download they share. Before sourcing, the step sets name, version, url, sha256 and cflags
# (its own compiler flags); then `pool_source "$@"` sets prefix and stamp and, unless the step is
# up to date (it then exits), tarball (the checked tarball in the cache) and work (a folder
# removed on exit).

log() { printf '[build-%s] %s\n' "$name" "$*" >&2; }
die() { printf '[build-%s] error: %s\n' "$name" "$*" >&2; exit 1; }

pool_source() {
    [ "$#" -eq 1 ] || die "usage: build-$name.sh PREFIX"
    prefix=$1
    [ -f "$prefix/fellwood-web.cmake" ] || die "$prefix is not a finished build-libs.sh prefix"
    command -v curl >/dev/null 2>&1 || die "curl is needed to fetch $url (tools/deps.sh installs it)"

    # The prefix knows whether it is the threaded variant; the objects must match it.
    local threads script_hash key
    threads=$(sed -nE 's/^set\(FELLWOOD_WEB_THREADS ([01])\)$/\1/p' "$prefix/fellwood-web.cmake")
    [ "$threads" = 1 ] && cflags="$cflags -pthread"
    script_hash=$(cat "$0" "${BASH_SOURCE[0]}" | sha256sum | cut -c1-64)
    key=$(printf '%s\n' "$sha256" "$(emcc --version | head -n1)" "$cflags" "$script_hash" |
        sha256sum | cut -c1-16)
    stamp="$prefix/.$name-$key"
    if [ -f "$stamp" ]; then
        log "up to date ($version)"
        exit 0
    fi

    export EMSDK_PYTHON=/usr/bin/python3 NODE_PATH=/usr/share/nodejs
    local cache_root file got
    cache_root="${XDG_CACHE_HOME:-$HOME/.cache}/fellwood/web/src"
    file=${url##*/}
    tarball="$cache_root/$file"
    mkdir -p "$cache_root"
    if [ ! -f "$tarball" ] || ! printf '%s  %s\n' "$sha256" "$tarball" | sha256sum -c --status; then
        log "downloading $url"
        curl -fsSL --retry 2 -o "$tarball.part" "$url" || die "could not download $url"
        got=$(sha256sum "$tarball.part" | cut -c1-64)
        if [ "$got" != "$sha256" ]; then
            rm -f "$tarball.part"
            die "$file has sha256 $got, expected $sha256; refusing it"
        fi
        mv "$tarball.part" "$tarball"
    fi

    work=$(mktemp -d "${TMPDIR:-/tmp}/fellwood-$name.XXXXXX")
    trap 'rm -rf "$work"' EXIT
    tar -xf "$tarball" -C "$work"
}

# Marks the step done for this key (and no other).
pool_done() {
    rm -f "$prefix/.$name"-*
    touch "$stamp"
    log "installed into $prefix"
}
