"""Headless Chromium over its DevTools protocol, with Debian's python3-websocket.

Run under /usr/bin/python3: another Python on PATH may not see Debian's websocket module.
"""
import json
import os
import subprocess
import sys
import tempfile
import time
import urllib.request

import websocket  # Debian: python3-websocket

HERE = os.path.dirname(os.path.abspath(__file__))


class Cdp:
    """One DevTools session over a WebSocket: commands wait for their answer, events queue."""

    def __init__(self, url):
        # Chromium refuses DevTools connections that carry an Origin it does not allow.
        self.ws = websocket.create_connection(url, timeout=90, suppress_origin=True)
        self.next_id = 0
        self.events = []

    def call(self, method, **params):
        self.next_id += 1
        mid = self.next_id
        self.ws.send(json.dumps({"id": mid, "method": method, "params": params}))
        while True:
            msg = json.loads(self.ws.recv())
            if msg.get("id") == mid:
                if "error" in msg:
                    raise RuntimeError(f"{method}: {msg['error']}")
                return msg.get("result", {})
            self.on_event(msg)

    def on_event(self, msg):
        method = msg.get("method", "")
        p = msg.get("params", {})
        if method == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in p.get("args", []))
            print(f"  [console.{p.get('type')}] {text}")
        elif method == "Runtime.exceptionThrown":
            print(f"  [exception] {p.get('exceptionDetails', {}).get('exception', {}).get('description')}")
        self.events.append(msg)

    def eval(self, expr, await_promise=False):
        r = self.call("Runtime.evaluate", expression=expr, returnByValue=True, awaitPromise=await_promise)
        if "exceptionDetails" in r:
            raise RuntimeError(f"{expr}: {r['exceptionDetails'].get('exception', {}).get('description')}")
        return r["result"].get("value")

    def wait_for(self, expr, timeout=30.0, what=None):
        end = time.monotonic() + timeout
        seen = len(self.events)
        while time.monotonic() < end:
            if any(e.get("method") == "Runtime.exceptionThrown" for e in self.events[seen:]):
                raise RuntimeError(f"the page threw while waiting for {what or expr}")
            try:
                if self.eval(expr, await_promise=True):
                    return
            except RuntimeError:
                pass
            time.sleep(0.1)
        raise TimeoutError(f"timed out waiting for {what or expr}")


def check(cond, what):
    print(("ok   " if cond else "FAIL ") + what)
    if not cond:
        sys.exit(1)


def launch_chromium(profile):
    args = [
        "/usr/bin/chromium", "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
        "--disable-background-networking", "--disable-component-update", "--disable-sync",
        f"--user-data-dir={profile}", "--remote-debugging-port=0", "--window-size=720,1280",
        "--autoplay-policy=no-user-gesture-required", "about:blank",
    ]
    if os.geteuid() == 0:
        args.insert(1, "--no-sandbox")  # the sandbox cannot start as root
    proc = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    port_file = os.path.join(profile, "DevToolsActivePort")
    end = time.monotonic() + 30
    while not os.path.exists(port_file) or os.path.getsize(port_file) == 0:
        if proc.poll() is not None or time.monotonic() > end:
            raise RuntimeError("chromium did not open its DevTools port")
        time.sleep(0.05)
    port = int(open(port_file).read().split()[0])
    return proc, port


def page_socket(port):
    with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list") as r:
        targets = json.load(r)
    return next(t["webSocketDebuggerUrl"] for t in targets if t["type"] == "page")


