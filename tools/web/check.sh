#!/usr/bin/env bash
# The browser's part of ./check: builds the page and plays it in headless Chromium, against the
# desktop build given (its --headless screenshot of the same moment).
#   tools/web/check.sh NATIVE-FELLWOOD
set -euo pipefail
cd "$(dirname "$0")/../.."
native=$1
# The font cut's cache keeps only the current copy of each font: older ones (about a megabyte each)
# go, other fonts' copies and a half-written copy another build may be writing stay.
/usr/bin/python3 - <<'PY'
import os, runpy, sys, tempfile, time
prune = runpy.run_path("tools/web/cjk-font.py")["prune"]
with tempfile.TemporaryDirectory() as cache:
    names = ["A.ttc-00000000000000aa", "A.ttc-00000000000000bb", "A.ttc-00000000000000cc.part",
             "A.ttc-00000000000000dd.part", "B.ttc-00000000000000bb", "A.ttc-notes.txt"]
    for name in names:
        open(os.path.join(cache, name), "w").close()
    old = time.time() - 7200
    os.utime(os.path.join(cache, "A.ttc-00000000000000dd.part"), (old, old))
    prune(cache, "A.ttc", "00000000000000aa")
    left = sorted(os.listdir(cache))
    want = ["A.ttc-00000000000000aa", "A.ttc-00000000000000cc.part", "A.ttc-notes.txt", "B.ttc-00000000000000bb"]
    if left != want:
        sys.exit(f"fellwood: the font cache kept {left}, not {want}")
PY
have() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
if ! have emscripten || ! have chromium; then
    if [ "$(id -u)" -ne 0 ] && ! command -v sudo >/dev/null 2>&1; then
        echo "fellwood: SKIPPED the browser test: emscripten and chromium are not installed, and neither root nor sudo is here to install them" >&2
        exit 0
    fi
fi
page=$(tools/web/build.sh | tail -n1)
# The page's CJK collection is cut down to the game's characters: every one a key file holds must
# be in it, or a new translation would show empty boxes in the browser alone.
for font in "$page"/fonts/*.ttc; do
    /usr/bin/python3 tools/web/cjk-font.py check "$font" data/translations/*.txt
    # and the check itself sees a character the cut lacks, naming it and its file
    if said=$(/usr/bin/python3 tools/web/cjk-font.py check "$font" tests/web/key-file-rare-kanji.txt 2>&1) ||
        ! grep -q "key-file-rare-kanji.txt: the character '龘' (U+9F98)" <<<"$said" ||
        [ "$(grep -c 'is not in' <<<"$said")" -ne 1 ]; then
        echo "fellwood: the font check did not name the one missing character of tests/web/key-file-rare-kanji.txt:" >&2
        echo "$said" >&2
        exit 1
    fi
done
/usr/bin/python3 tools/web/web-test.py "$page" "$native" --out build/web/test-output
