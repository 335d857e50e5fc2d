#!/usr/bin/env python3
"""Serves the browser game's site (tools/build-web.sh writes it into build-web/).

Sends the build's precompressed copies (FILE.br, FILE.gz) to browsers that take them,
with the matching Content-Encoding; lets browsers keep files whose names carry a
content hash (index.1a2b3c4d5e.wasm) for a year and asks them to check everything else
(the page, its manifest, its service worker) on every visit. Only the site's own files
are served (those its site-files.txt lists, when there is one: the build folder holds
much else), and no listing of the folder.
Usage: serve-web.py [--port N] [--bind ADDRESS] [DIR]   (defaults: 8000, 127.0.0.1, build-web)
"""
import argparse
import http.server
import os
import re
import sys

TYPES = {
    ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".wasm": "application/wasm",
    ".data": "application/octet-stream", ".webmanifest": "application/manifest+json", ".png": "image/png",
}
HASHED = re.compile(r"\.[0-9a-f]{10}\.[a-z]+$")
ENCODINGS = [("br", ".br"), ("gzip", ".gz")]  # the better one first


def accepted(header):
    """The content codings a request's Accept-Encoding allows (q=0 refuses one)."""
    taken = set()
    for part in (header or "").split(","):
        fields = part.strip().split(";")
        name = fields[0].strip().lower()
        q = 1.0
        for field in fields[1:]:
            key, _, value = field.strip().partition("=")
            if key == "q":
                try:
                    q = float(value)
                except ValueError:
                    q = 0.0
        if name and q > 0:
            taken.add(name)
    return taken


def site_files(root, cache={}):
    """The names site-files.txt lists (read again when a new build writes it), or None."""
    listing = os.path.join(root, "site-files.txt")
    try:
        stamp = os.stat(listing).st_mtime_ns
    except OSError:
        return None
    if cache.get("stamp") != stamp:
        with open(listing, encoding="utf-8") as f:
            cache["names"], cache["stamp"] = set(f.read().split()), stamp
    return cache["names"]


class SiteHandler(http.server.BaseHTTPRequestHandler):
    root = "."
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):  # quiet: a test or a benchmark reads its own output
        pass

    def resolve(self):
        """The file a request names, or None when it names nothing inside the folder."""
        path = self.path.split("?", 1)[0].split("#", 1)[0]
        if path.endswith("/"):
            path += "index.html"
        parts = [p for p in path.split("/") if p]
        if any(p in ("..", ".") or p.startswith(".") or "\\" in p or "\0" in p for p in parts):
            return None
        full = os.path.realpath(os.path.join(self.root, *parts))
        if os.path.commonpath([full, self.root]) != self.root or not os.path.isfile(full):
            return None
        listed = site_files(self.root)
        if listed is not None and os.path.relpath(full, self.root) not in listed:
            return None
        return full

    def send_file(self, head):
        full = self.resolve()
        ext = os.path.splitext(full or "")[1]
        if full is None or ext in (".gz", ".br") or ext not in TYPES:
            self.send_error(404, "Not found")
            return
        body_path, encoding = full, None
        taken = accepted(self.headers.get("Accept-Encoding"))
        for name, suffix in ENCODINGS:
            if name in taken and os.path.isfile(full + suffix):
                body_path, encoding = full + suffix, name
                break
        size = os.path.getsize(body_path)
        self.send_response(200)
        self.send_header("Content-Type", TYPES[ext])
        self.send_header("Content-Length", str(size))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        immutable = HASHED.search(os.path.basename(full))
        self.send_header("Cache-Control", "public, max-age=31536000, immutable" if immutable else "no-cache")
        if os.path.basename(full) == "sw.js":
            self.send_header("Service-Worker-Allowed", "/")
        self.end_headers()
        if head:
            return
        with open(body_path, "rb") as f:
            while True:
                chunk = f.read(1 << 16)
                if not chunk:
                    break
                self.wfile.write(chunk)

    def do_GET(self):
        self.send_file(head=False)

    def do_HEAD(self):
        self.send_file(head=True)


def main():
    parser = argparse.ArgumentParser(description="Serves the browser game's site.")
    parser.add_argument("dir", nargs="?", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "build-web"))
    parser.add_argument("--port", type=int, default=8000)
    parser.add_argument("--bind", default="127.0.0.1")
    args = parser.parse_args()
    root = os.path.realpath(args.dir)
    if not os.path.isfile(os.path.join(root, "index.html")):
        print(f"serve-web: no site in {root} (build it with tools/build-web.sh)", file=sys.stderr)
        return 1
    SiteHandler.root = root
    server = http.server.ThreadingHTTPServer((args.bind, args.port), SiteHandler)
    print(f"serve-web: http://{args.bind}:{server.server_address[1]}/ serves {root}", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
