#!/usr/bin/python3
"""The browser build in a real browser: headless Chromium over its DevTools protocol.

    web-test.py BUILD-DIR NATIVE-FELLWOOD [--out DIR]

BUILD-DIR holds the built page (index.html, fellwood.js/.wasm/.data); NATIVE-FELLWOOD is the
desktop executable, whose --headless screenshot of the same seed and moment the page's picture
must match. Exits non-zero at the first failed check and says which.
"""
import argparse
import base64
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.request
import zlib

from chromium import Cdp, check, launch_chromium

HERE = os.path.dirname(os.path.abspath(__file__))
SEED = 7
CLOCK = 1_700_000_000
AXE = (360, 1120)  # the attack button's centre on the 720x1280 canvas


def read_png(data):
    """Width, height and RGB rows of an 8-bit RGB or RGBA PNG (what SDL and Chromium write)."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        size = int.from_bytes(data[pos:pos + 4], "big")
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + size]
        if kind == b"IHDR":
            width, height, depth, colour = int.from_bytes(body[:4], "big"), int.from_bytes(body[4:8], "big"), body[8], body[9]
            assert depth == 8 and colour in (2, 6), f"PNG depth {depth} colour type {colour}"
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += size + 12
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b, c = prev[i], prev[i - channels] if i >= channels else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line) if channels == 3 else bytes(v for j, v in enumerate(line) if j % 4 != 3))
        prev = line
    return width, height, rows


def compare(a, b):
    """The mean absolute difference per channel (0-255) and the share of pixels off by more than 48."""
    wa, ha, ra = a
    wb, hb, rb = b
    assert (wa, ha) == (wb, hb), f"sizes differ: {wa}x{ha} and {wb}x{hb}"
    total, far = 0, 0
    for y in range(ha):
        la, lb = ra[y], rb[y]
        for x in range(0, len(la), 3):
            d = max(abs(la[x] - lb[x]), abs(la[x + 1] - lb[x + 1]), abs(la[x + 2] - lb[x + 2]))
            total += abs(la[x] - lb[x]) + abs(la[x + 1] - lb[x + 1]) + abs(la[x + 2] - lb[x + 2])
            far += d > 48
    return total / (wa * ha * 3), far / (wa * ha)


class Page:
    """One tab of the game: its DevTools session and the automation entry on the page."""

    def __init__(self, port, target_id=None):
        with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list") as r:
            targets = json.load(r)
        target = next(t for t in targets if t["type"] == "page" and (target_id is None or t["id"] == target_id))
        self.cdp = Cdp(target["webSocketDebuggerUrl"])
        self.cdp.call("Page.enable")
        self.cdp.call("Runtime.enable")
        self.cdp.call("Emulation.setDeviceMetricsOverride", width=720, height=1280, deviceScaleFactor=1, mobile=False)

    def open(self, url):
        self.cdp.call("Page.navigate", url=url)
        self.wait_started()

    def wait_started(self, timeout=60):
        self.cdp.wait_for("window.fellwood && (fellwood.firstFrameMs !== null || fellwood.message !== '')",
                          timeout, "the game's first frame")
        message = self.cdp.eval("fellwood.message")
        check(not message, f"the game started ({message or 'first frame after %.0f ms' % self.cdp.eval('fellwood.firstFrameMs')})")

    def reload(self):
        self.cdp.eval("window.oldPage = true")
        self.cdp.call("Page.reload", ignoreCache=True)
        self.cdp.wait_for("!window.oldPage && window.fellwood && fellwood.started", 60, "the reloaded page")
        self.wait_started()

    def do(self, line):
        answer = self.cdp.eval(f"fellwood.command({json.dumps(line)})")
        if answer.startswith("error"):
            raise RuntimeError(f"{line}: {answer}")
        return answer

    def state(self):
        return json.loads(self.do("state"))

    def tap(self, x, y, touch=False):
        """A real tap on the canvas, as the browser delivers a mouse click or a finger."""
        if touch:
            point = [{"x": x, "y": y, "id": 1}]
            self.cdp.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=point)
            self.cdp.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        else:
            for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
                extra = {} if kind == "mouseMoved" else {"button": "left", "clickCount": 1}
                self.cdp.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, **extra)
        # The tap reaches the game in the next animation frame.
        frames = self.cdp.eval("fellwood.frames")
        self.cdp.wait_for(f"fellwood.frames > {frames + 1}", 10, "a frame after the tap")

    def store(self):
        return self.cdp.eval("fellwood.store()")

    def wait_synced(self):
        """Until every save made so far has reached IndexedDB."""
        self.cdp.wait_for("!fellwood.store().syncing", 20, "the save's copy in IndexedDB")

    def screenshot(self):
        return base64.b64decode(self.cdp.call("Page.captureScreenshot", format="png")["data"])


# The paths IDBFS keeps for the /save folder, read straight from IndexedDB.
IDB_KEYS = """
new Promise((resolve, reject) => {
  const req = indexedDB.open('/save');
  req.onerror = () => reject(String(req.error));
  req.onsuccess = () => {
    const db = req.result;
    if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); resolve([]); return; }
    const keys = db.transaction('FILE_DATA').objectStore('FILE_DATA').getAllKeys();
    keys.onsuccess = () => { db.close(); resolve(keys.result.map(String)); };
    keys.onerror = () => reject(String(keys.error));
  };
})
"""


# Headless Chromium does not hold IndexedDB to an overridden quota, so the browser's refusal is
# played: every write transaction ends as a full quota ends it, aborted with QuotaExceededError
# and nothing written, until STORAGE_ROOM undoes it.
STORAGE_FULL = """
(() => {
  window.realPut = window.realPut || IDBObjectStore.prototype.put;
  IDBObjectStore.prototype.put = function (...args) {
    const req = window.realPut.apply(this, args);
    const tx = this.transaction;
    if (!tx.quotaPlayed) {
      tx.quotaPlayed = true;
      Object.defineProperty(tx, 'error', { value: new DOMException('The quota has been exceeded.', 'QuotaExceededError') });
      setTimeout(() => { try { tx.abort(); } catch (e) {} });
    }
    return req;
  };
  return true;
})()
"""
STORAGE_ROOM = "IDBObjectStore.prototype.put = window.realPut, true"


FONTS_FETCHED = "performance.getEntriesByType('resource').filter(e => e.name.includes('/fonts/')).length"


def new_tab(port, url):
    req = urllib.request.Request(f"http://127.0.0.1:{port}/json/new?{url}", method="PUT")
    with urllib.request.urlopen(req) as r:
        return json.load(r)["id"]


def close_tab(port, target_id):
    urllib.request.urlopen(f"http://127.0.0.1:{port}/json/close/{target_id}").read()


def tap_until_felled(page, count=60):
    """Taps the axe on the canvas (mouse and finger by turns) until a tree falls; the state after."""
    before = page.state()
    for i in range(count):
        page.tap(*AXE, touch=i % 2 == 1)
        page.do("advance 0.4")
        s = page.state()
        if s["hero"]["killedTrees"] > before["hero"]["killedTrees"]:
            return before, s, i + 1
    return before, s, count


def check_same_game(back, saved, when):
    check(back["currencies"] == saved["currencies"] and back["hero"]["exp"] == saved["hero"]["exp"]
          and back["hero"]["killedTrees"] == saved["hero"]["killedTrees"],
          f"{when} the game is where it was: {back['currencies']}, {back['hero']['exp']} experience, "
          f"{back['hero']['killedTrees']} trees (saved: {saved['currencies']}, {saved['hero']['exp']}, {saved['hero']['killedTrees']})")


def native_screenshot(fellwood, commands, png, workdir):
    """The desktop build's --headless picture after the same commands."""
    script = "\n".join(commands + [f"screenshot {png}", "quit"]) + "\n"
    out = subprocess.run([fellwood, "--headless", "--seed", str(SEED), "--clock", str(CLOCK), "--language", "en",
                          "--save", os.path.join(workdir, "native.db")],
                         input=script, capture_output=True, text=True, timeout=120)
    check(out.returncode == 0 and os.path.exists(png), f"the desktop build drew the same moment ({out.stderr.strip()[-200:]})")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("native")
    ap.add_argument("--out", default=None, help="where the screenshots go (default: BUILD/test-output)")
    a = ap.parse_args()
    out = a.out or os.path.join(a.build, "test-output")
    os.makedirs(out, exist_ok=True)

    server = subprocess.Popen([sys.executable, os.path.join(HERE, "serve.py"), a.build],
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    profile = tempfile.mkdtemp(prefix="fellwood-chromium-")
    chromium = None
    try:
        base = server.stdout.readline().strip()
        chromium, port = launch_chromium(profile)
        page = Page(port)
        query = f"?headless&seed={SEED}&clock={CLOCK}&language=en"

        # The same moment on both builds, drawn without real time so the pictures can agree.
        page.open(base + query)
        moment = ["advance 3"]
        for line in moment:
            page.do(line)
        frames = page.cdp.eval("fellwood.frames")
        page.cdp.wait_for(f"fellwood.frames > {frames + 1}", 10, "a frame of that moment")
        web_png = page.screenshot()
        open(os.path.join(out, "web-en.png"), "wb").write(web_png)
        native_png = os.path.join(out, "native-en.png")
        native_screenshot(a.native, moment, native_png, out)
        mean, far = compare(read_png(web_png), read_png(open(native_png, "rb").read()))
        check(mean < 4 and far < 0.02,
              f"the page's picture matches the desktop's headless one (mean difference {mean:.2f} of 255, {far:.2%} of pixels far off)")

        # Real taps on the axe, by mouse and by finger: wood and experience rise.
        before, s, taps = tap_until_felled(page)
        check(s["currencies"]["wood"] > before["currencies"]["wood"] and s["hero"]["exp"] > before["hero"]["exp"],
              f"taps on the canvas felled a tree: wood {before['currencies']['wood']} -> {s['currencies']['wood']}, "
              f"experience {before['hero']['exp']} -> {s['hero']['exp']} after {taps} taps")

        # The save lives in IndexedDB: a reload finds the game where it was.
        page.do("focus lost")
        page.wait_synced()
        saved = page.state()
        page.reload()
        check_same_game(page.state(), saved, "after a reload")

        # The site's data cleared while the game is open: its next save writes it all anew.
        origin = base.rstrip("/")
        page.cdp.call("Storage.clearDataForOrigin", origin=origin, storageTypes="all")
        # (The browser may hold the listing back while it deletes; each look gives up after a second.)
        page.cdp.wait_for("Promise.race([indexedDB.databases().then(d => !d.some(x => x.name === '/save')),"
                          " new Promise(r => setTimeout(() => r(false), 1000))])", 20, "the cleared storage")
        check(True, "clearing the site's data took the save out of IndexedDB")
        page.do("focus lost")
        page.wait_synced()
        check(page.store()["error"] == "" and "/save/save.db" in page.cdp.eval(IDB_KEYS, await_promise=True),
              f"the next save wrote the game back ({page.store()})")
        saved = page.state()
        page.reload()
        check_same_game(page.state(), saved, "after clearing the site's data and a reload")

        # A full storage quota: said once, play goes on, and the save lands once there is room.
        page.cdp.eval(STORAGE_FULL)
        page.do("focus lost")
        page.wait_synced()
        notice = page.state()["save"]["notice"]
        check(page.store()["syncFailed"] >= 1 and notice is not None,
              f"a save the browser refused is said: {notice} ({page.store()['error']})")
        page.do("click Canvas/SaveNotice/Close")
        _, played, _ = tap_until_felled(page)
        page.do("focus lost")
        page.wait_synced()
        check(page.state()["save"]["notice"] is None and page.store()["syncFailed"] >= 2,
              "play went on, and the next refused save was not said again")
        page.cdp.eval(STORAGE_ROOM)
        page.do("focus lost")
        page.wait_synced()
        check(page.store()["error"] == "", "with room again the save lands")
        saved = page.state()
        check(saved["currencies"]["wood"] >= played["currencies"]["wood"], "nothing played while the storage was full was lost")
        page.reload()
        check_same_game(page.state(), saved, "after the full quota and a reload")

        # A save carried as one line: exported, played on, imported and replaced in the page (the
        # game is made anew there); IndexedDB takes the pasted game, and a reload finds it.
        page.do("export /tmp/carried.txt")
        carried = page.state()
        _, moved, _ = tap_until_felled(page)
        check(moved["hero"]["killedTrees"] > carried["hero"]["killedTrees"], "the game moved on after the export")
        page.do("import /tmp/carried.txt")
        page.do("click Canvas/SaveCarry/Board/Replace")
        check_same_game(page.state(), carried, "after pasting the exported save")
        page.do("focus lost")
        page.wait_synced()
        page.reload()
        check_same_game(page.state(), carried, "after pasting a save and a reload")

        # The CJK faces stay out of the download until the language list opens.
        check(page.cdp.eval(FONTS_FETCHED) == 0, "an English page fetched no CJK face")
        page.do("click Canvas/HUD/SettingsButton")
        page.do("click Canvas/Settings/Board/Languages")
        page.do("advance 0.5")
        page.cdp.wait_for(f"{FONTS_FETCHED} > 0 && fellwood.frames > 0", 30, "the CJK faces for the language list")
        check(True, "opening the language list fetched the CJK face")
        frames = page.cdp.eval("fellwood.frames")
        page.cdp.wait_for(f"fellwood.frames > {frames + 1}", 10, "a frame of the language list")
        open(os.path.join(out, "web-languages.png"), "wb").write(page.screenshot())
        page.do("key escape")
        page.do("key escape")
        page.do("advance 0.5")

        # One game per save: a second tab says so and waits; closing the first (without a save
        # of its own asked for) hands it the game as the first left it.
        _, last, _ = tap_until_felled(page)
        second_id = new_tab(port, base + query)
        second = Page(port, second_id)
        second.cdp.wait_for("window.fellwood && document.getElementById('message').textContent !== ''", 30,
                            "the second tab's message")
        said = second.cdp.eval("document.getElementById('message').textContent")
        check(not second.cdp.eval("fellwood.started") and "another tab" in said,
              f"the second tab on the same save does not start: \"{said}\"")
        first_id = next(t["id"] for t in json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list"))
                        if t["type"] == "page" and t["id"] != second_id)
        close_tab(port, first_id)
        second.wait_started()
        # (The clock's energy may come back on the way, as after any pause.)
        taken = second.state()
        check(taken["currencies"]["wood"] == last["currencies"]["wood"] and taken["hero"]["exp"] == last["hero"]["exp"]
              and taken["hero"]["killedTrees"] == last["hero"]["killedTrees"],
              f"the second tab took the game over as the closed tab left it: wood {taken['currencies']['wood']}, "
              f"{taken['hero']['exp']} experience, {taken['hero']['killedTrees']} trees (left: {last['currencies']['wood']}, "
              f"{last['hero']['exp']}, {last['hero']['killedTrees']})")

        # The system language is the browser's first preferred one; a CJK page, looked at.
        second.cdp.call("Emulation.setUserAgentOverride", userAgent=second.cdp.eval("navigator.userAgent"),
                        acceptLanguage="ja-JP,ja;q=0.9,en;q=0.5")
        second.open(base + f"?headless&seed={SEED}&clock={CLOCK}&save=/save/japanese.db")
        check(second.state()["language"] == "ja", f"a first start follows navigator.languages: {second.state()['language']}")
        second.do("advance 3")
        # The inventory shows the most Japanese text: its pages' names and the items'.
        second.do("click Canvas/HUD/BagButton")
        second.do("advance 1")
        frames = second.cdp.eval("fellwood.frames")
        second.cdp.wait_for(f"fellwood.frames > {frames + 1}", 10, "a frame in Japanese")
        open(os.path.join(out, "web-ja.png"), "wb").write(second.screenshot())
        check(second.cdp.eval(FONTS_FETCHED) > 0, "a Japanese page fetched its CJK face")
        print("all browser checks passed")
    finally:
        if chromium:
            chromium.terminate()
            try:
                chromium.wait(10)
            except subprocess.TimeoutExpired:
                chromium.kill()
        server.terminate()
        server.wait(10)
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    main()
