#!/usr/bin/python3
"""The page's start and frames in headless Chromium, against the floor page beside it.

    bench.py BUILD-DIR [--runs N] [--seconds S] [--language CODE] [--throttle MBIT] [--start-only]
             [--picker]

Start: from the navigation to the first frame shown (performance.now() at the end of the first
frame), each run in a fresh browser profile, so every file is fetched and compiled anew. Frames:
S seconds of the game as a player sees it (real time, the hero running and felling with a tap
every 0.35 s), the time each frame's work takes (median, 95th and 99th percentile) and the
interval between animation frames, against the floor's frame of one clear and one rectangle.
--language starts the game in that language (a CJK one waits for its face before the first
frame); --throttle holds the page's downloads to that many megabits a second (40 ms latency), as
a player's line would; --start-only measures the start alone, with the page's memory at that
moment (the JavaScript heap and the files in its file system live there). --picker measures,
on an English page, from opening the language list (which needs the CJK faces for the names)
to its first frame.
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from chromium import Cdp, launch_chromium

HERE = os.path.dirname(os.path.abspath(__file__))


def quantile(values, q):
    values = sorted(values)
    return values[min(len(values) - 1, int(q * len(values)))]


def page_cdp(port):
    import urllib.request
    with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list") as r:
        target = next(t for t in json.load(r) if t["type"] == "page")
    cdp = Cdp(target["webSocketDebuggerUrl"])
    cdp.call("Page.enable")
    cdp.call("Runtime.enable")
    cdp.call("Emulation.setDeviceMetricsOverride", width=720, height=1280, deviceScaleFactor=1, mobile=False)
    return cdp


# The font files the page holds in its file system (in memory, outside the heap's count).
FONT_BYTES = """
(function walk(dir) {
  let sum = 0;
  for (const name of FS.readdir(dir)) {
    if (name === "." || name === "..") continue;
    const st = FS.stat(dir + "/" + name);
    sum += FS.isDir(st.mode) ? walk(dir + "/" + name) : st.size;
  }
  return sum;
})("/usr/share/fonts")
"""


# Opens the language list and notes when the next frame is shown: none is shown while the CJK
# faces it needs are still on their way.
OPEN_PICKER = """
(() => {
  fellwood.command("click Canvas/HUD/SettingsButton");
  fellwood.command("advance 0.5");
  window.pickerShown = null;
  const frames = fellwood.frames, t0 = performance.now();
  fellwood.command("click Canvas/Settings/Board/Languages");
  (function wait() {
    if (fellwood.frames > frames) window.pickerShown = performance.now() - t0;
    else requestAnimationFrame(wait);
  })();
  return true;
})()
"""


def run(url, seconds, tap, throttle=0, picker=False):
    profile = tempfile.mkdtemp(prefix="fellwood-bench-")
    chromium, port = launch_chromium(profile)
    try:
        cdp = page_cdp(port)
        if throttle:
            cdp.call("Network.enable")
            rate = throttle * 1e6 / 8
            cdp.call("Network.emulateNetworkConditions", offline=False, latency=40,
                     downloadThroughput=rate, uploadThroughput=rate)
        cdp.call("Page.navigate", url=url)
        cdp.wait_for("window.fellwood && fellwood.firstFrameMs !== null", 120, "the first frame")
        first = cdp.eval("fellwood.firstFrameMs")
        if picker:
            cdp.eval(OPEN_PICKER)
            cdp.wait_for("window.pickerShown !== null", 120, "the language list")
            first = cdp.eval("window.pickerShown")
        if not seconds:
            heap = cdp.call("Runtime.getHeapUsage")
            heap["fonts"] = cdp.eval(FONT_BYTES)
            return first, heap
        frames = None
        if seconds:
            cdp.eval("fellwood.frameTimes.length = 0; window.gaps = []; (function g(t0){requestAnimationFrame(t => {gaps.push(t - t0); g(t);});})(performance.now()); 1")
            end = time.monotonic() + seconds
            while time.monotonic() < end:
                if tap:
                    for kind in ("mousePressed", "mouseReleased"):
                        cdp.call("Input.dispatchMouseEvent", type=kind, x=360, y=1120, button="left", clickCount=1)
                time.sleep(0.35)
            frames = (cdp.eval("fellwood.frameTimes"), cdp.eval("gaps"))
        return first, frames
    finally:
        chromium.terminate()
        chromium.wait(10)
        shutil.rmtree(profile, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--seconds", type=float, default=20)
    ap.add_argument("--language", default="")
    ap.add_argument("--throttle", type=float, default=0)
    ap.add_argument("--start-only", action="store_true")
    ap.add_argument("--picker", action="store_true")
    a = ap.parse_args()
    root = tempfile.mkdtemp(prefix="fellwood-bench-site-")
    shutil.copytree(a.build, os.path.join(root, "game"), ignore=shutil.ignore_patterns("CMakeFiles", "test-output", "*.cmake"))
    shutil.copytree(os.path.join(HERE, "floor"), os.path.join(root, "floor"))
    server = subprocess.Popen([sys.executable, os.path.join(HERE, "serve.py"), root], stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, text=True)
    try:
        base = server.stdout.readline().strip()
        game = base + "game/?mute" + (f"&language={a.language}" if a.language else "")
        if a.picker:
            game = base + "game/?mute&headless&language=en"
            a.start_only = True
        pages = (("floor", base + "floor/", False), ("game", game, True))
        for name, url, tap in pages[1:] if a.start_only else pages:
            runs = [run(url, 0, tap, a.throttle, a.picker) for _ in range(a.runs)]
            starts = [first for first, _ in runs]
            print(f"{name}: {'the language list shown' if a.picker else 'first frame'} after {statistics.median(starts):.0f} ms (median of {a.runs}; "
                  f"{min(starts):.0f} to {max(starts):.0f})")
            if a.start_only:
                used = statistics.median(heap["usedSize"] for _, heap in runs) / 2**20
                total = statistics.median(heap["totalSize"] for _, heap in runs) / 2**20
                fonts = statistics.median(heap["fonts"] for _, heap in runs) / 2**20
                print(f"{name}: at the first frame, fonts in the file system {fonts:.1f} MiB; "
                      f"JavaScript heap {used:.1f} MiB used of {total:.1f} MiB")
                continue
            _, (work, gaps) = run(url, a.seconds, tap)
            print(f"{name}: frame work median {statistics.median(work):.2f} ms, p95 {quantile(work, 0.95):.2f}, "
                  f"p99 {quantile(work, 0.99):.2f} over {len(work)} frames; animation frame interval median "
                  f"{statistics.median(gaps):.2f} ms, p99 {quantile(gaps, 0.99):.2f}")
    finally:
        server.terminate()
        server.wait(10)
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    main()
