#!/usr/bin/env python3
"""Serves a folder (the web version's site) on 127.0.0.1 for playing and testing it locally.

    python3 tools/web/serve.py FOLDER [PORT]     # PORT 0 (the default) takes any free port
    python3 tools/web/serve.py --watch-stdin FOLDER 0

The first line printed is the address, e.g. "serving http://127.0.0.1:8080/"; requests are not logged. The
page and its service worker are sent with "Cache-Control: no-cache", so a new build shows on the next load;
the game's own files are revalidated by their dates as any static host does. With --watch-stdin it ends when
its standard input closes: a test's server then ends with the test, however the test ended.
"""
import argparse
import functools
import http.server
import os
import sys
import threading

TYPES = {
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".js": "text/javascript",
    ".mjs": "text/javascript",
    ".html": "text/html; charset=utf-8",
    ".css": "text/css",
    ".json": "application/json",
    ".svg": "image/svg+xml",
    ".png": "image/png",
}

# Checked on every load: the page names the game's files and the worker names the cache they live in.
NO_CACHE = {"index.html", "sw.js"}


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def end_headers(self):
        path = self.path.split("?", 1)[0].split("#", 1)[0]
        name = "index.html" if path.endswith("/") else path.rsplit("/", 1)[-1]
        if name in NO_CACHE:
            self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def list_directory(self, path):
        # A folder without an index is not for browsing.
        self.send_error(404, "Not found")
        return None

    def log_message(self, format, *args):
        pass


class QuietServer(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # A browser closing a kept-alive connection is not worth a traceback.
        if isinstance(sys.exc_info()[1], (ConnectionError, TimeoutError)):
            return
        super().handle_error(request, client_address)


def main(argv):
    parser = argparse.ArgumentParser(description="Serve a folder on 127.0.0.1.")
    parser.add_argument("folder")
    parser.add_argument("port", nargs="?", type=int, default=0)
    parser.add_argument("--watch-stdin", action="store_true", help="end when standard input closes")
    args = parser.parse_args(argv)
    if not os.path.isdir(args.folder):
        print(f"serve.py: {args.folder} is not a folder", file=sys.stderr)
        return 2
    handler = functools.partial(SiteHandler, directory=os.path.abspath(args.folder))
    try:
        server = QuietServer(("127.0.0.1", args.port), handler)
    except OSError as e:
        print(f"serve.py: cannot listen on 127.0.0.1:{args.port}: {e.strerror}", file=sys.stderr)
        return 1
    print(f"serving http://127.0.0.1:{server.server_address[1]}/", flush=True)
    if args.watch_stdin:
        def watch():
            while sys.stdin.buffer.read(4096):
                pass
            server.shutdown()

        threading.Thread(target=watch, daemon=True).start()
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
