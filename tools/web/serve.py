#!/usr/bin/env python3
"""Serves a folder on 127.0.0.1 with the headers a WebAssembly build needs.

Cross-origin isolation (COOP same-origin + COEP require-corp) is what lets the page use
SharedArrayBuffer, which a build with threads cannot start without. The first line printed is
the address, e.g. http://127.0.0.1:41234/ (port 0, the default, takes a free one).

    serve.py DIR [--port N] [--no-isolation]
"""
import argparse
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    isolate = True

    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".mjs": "text/javascript",
        ".data": "application/octet-stream",
        ".html": "text/html; charset=utf-8",
        ".svg": "image/svg+xml",
    }

    def end_headers(self):
        if self.isolate:
            self.send_header("Cross-Origin-Opener-Policy", "same-origin")
            self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
            self.send_header("Cross-Origin-Resource-Policy", "same-origin")
        # Every reload must see the build just made.
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, fmt, *args):
        sys.stderr.write("[serve] " + (fmt % args) + "\n")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("dir")
    ap.add_argument("--port", type=int, default=0)
    ap.add_argument("--no-isolation", action="store_true", help="leave out COOP/COEP")
    a = ap.parse_args()
    handler = functools.partial(Handler, directory=a.dir)
    Handler.isolate = not a.no_isolation
    server = http.server.ThreadingHTTPServer(("127.0.0.1", a.port), handler)
    print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
