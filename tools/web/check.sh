#!/usr/bin/env bash
# The browser's part of ./check: builds the page and plays it in headless Chromium, against the
# desktop build given (its --headless screenshot of the same moment).
#   tools/web/check.sh NATIVE-FELLWOOD
set -euo pipefail
cd "$(dirname "$0")/../.."
native=$1
have() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
if ! have emscripten || ! have chromium; then
    if [ "$(id -u)" -ne 0 ] && ! command -v sudo >/dev/null 2>&1; then
        echo "fellwood: SKIPPED the browser test: emscripten and chromium are not installed, and neither root nor sudo is here to install them" >&2
        exit 0
    fi
fi
page=$(tools/web/build.sh | tail -n1)
/usr/bin/python3 tools/web/web-test.py "$page" "$native" --out build/web/test-output
