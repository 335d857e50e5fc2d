#!/usr/bin/python3
"""Makes the browser game's site from the linked page, for serving as it is.

Reads PAGE_DIR (index.html, index.js, index.wasm, index.data, the icons and any late
package: late.js, late.data) and writes SITE_DIR:
- every file but the page itself under a name with its content's hash (index.1a2b3c4d5e.wasm),
  so a server may let browsers keep them for good;
- index.html, told the hashed names, their sizes and which of them must arrive before
  the title (it fetches those in parallel from the start and shows their progress);
- manifest.webmanifest (the installable app) and sw.js (the offline cache, named after
  the hash of all files: a new build is a new cache, taken whole);
- a .gz copy of each compressible file and, where Python's brotli module is, a .br one.
Files of an earlier build left in SITE_DIR are removed.
Usage: make_site.py PAGE_DIR SITE_DIR
"""
import gzip
import hashlib
import json
import os
import re
import sys

try:
    import brotli
except ImportError:  # Debian's python3-brotli; without it the site has .gz copies only
    brotli = None

HERE = os.path.dirname(os.path.abspath(__file__))
TEMPLATES = os.path.join(HERE, "..", "..", "app", "web")
# What the title needs; the rest (late.*) follows after it.
FIRST = ["index.js", "index.wasm", "index.data"]
LATE = ["late.js", "late.data"]
ICONS = ["icon-192.png", "icon-512.png", "icon-maskable-512.png", "apple-touch-icon.png", "favicon.png"]
COMPRESSIBLE = {".html", ".js", ".wasm", ".data", ".webmanifest", ".json", ".svg"}
LIST = "site-files.txt"  # what the last run wrote, so the next one can clear it


def digest(data):
    return hashlib.sha256(data).hexdigest()[:10]


def hashed(name, data):
    stem, ext = os.path.splitext(name)
    return f"{stem}.{digest(data)}{ext}"


def fill(template, values):
    with open(os.path.join(TEMPLATES, template), encoding="utf-8") as f:
        text = f.read()
    for key, value in values.items():
        text = text.replace("@" + key + "@", value)
    left = re.findall(r"@KH_[A-Z_]+@", text)
    if left:
        raise SystemExit(f"make_site: {template} has unfilled {', '.join(sorted(set(left)))}")
    return text


def compress(path, data):
    written = []
    if os.path.splitext(path)[1] not in COMPRESSIBLE:
        return written
    with open(path + ".gz", "wb") as f:
        f.write(gzip.compress(data, 9, mtime=0))  # the same bytes for the same input
    written.append(path + ".gz")
    if brotli:
        with open(path + ".br", "wb") as f:
            f.write(brotli.compress(data, quality=11))
        written.append(path + ".br")
    return written


def main(argv):
    if len(argv) != 3:
        print("usage: make_site.py PAGE_DIR SITE_DIR", file=sys.stderr)
        return 2
    page, site = argv[1], argv[2]
    os.makedirs(site, exist_ok=True)
    files = {}  # name in PAGE_DIR -> (hashed name, bytes)
    for name in FIRST + LATE + ICONS:
        path = os.path.join(page, name)
        if not os.path.exists(path):
            if name in LATE:
                continue
            raise SystemExit(f"make_site: {path} is missing")
        with open(path, "rb") as f:
            data = f.read()
        files[name] = (hashed(name, data), data)

    def url(name):
        return files[name][0]

    manifest = fill("manifest.webmanifest", {
        "KH_ICON_192": url("icon-192.png"), "KH_ICON_512": url("icon-512.png"),
        "KH_ICON_MASKABLE": url("icon-maskable-512.png")}).encode()
    site_info = {
        "first": [{"name": n, "url": url(n), "size": len(files[n][1])} for n in FIRST],
        "late": [{"name": n, "url": url(n), "size": len(files[n][1])} for n in LATE if n in files],
    }
    # The page and its service worker name the build after everything it serves.
    version = digest(b"".join(hashed_name.encode() for hashed_name, _ in sorted(files.values())) + manifest)
    site_info["version"] = version
    with open(os.path.join(page, "index.html"), encoding="utf-8") as f:
        html = f.read()
    # The linker's own script tag goes: the page's loader fetches index.js itself.
    html, n = re.subn(r'<script[^>]*\bsrc="index\.js"[^>]*>\s*</script>', "", html)
    if n != 1:
        raise SystemExit("make_site: the linked page has no index.js script tag to replace")
    preload = "\n".join(f'<link rel="preload" href="{f["url"]}" as="fetch" crossorigin>' for f in site_info["first"])
    html = (html.replace("@KH_PRELOAD@", preload)
                .replace("@KH_SITE@", json.dumps(site_info, separators=(",", ":")))
                .replace("@KH_APPLE_ICON@", url("apple-touch-icon.png"))
                .replace("@KH_FAVICON@", url("favicon.png")))
    html_bytes = html.encode()
    cached = ["./", "manifest.webmanifest"] + sorted(h for h, _ in files.values())
    worker = fill("service_worker.js", {"KH_VERSION": version, "KH_FILES": json.dumps(cached)}).encode()

    out = {"index.html": html_bytes, "manifest.webmanifest": manifest, "sw.js": worker}
    out.update({h: data for h, data in files.values()})
    written = []
    for name, data in out.items():
        path = os.path.join(site, name)
        with open(path + ".tmp", "wb") as f:
            f.write(data)
        os.replace(path + ".tmp", path)
        written.append(path)
        written += compress(path, data)
    # The earlier build's hashed files and copies, unless this one wrote them again.
    list_path = os.path.join(site, LIST)
    if os.path.exists(list_path):
        keep = {os.path.basename(p) for p in written}
        with open(list_path, encoding="utf-8") as f:
            for old in f.read().split():
                if old not in keep and os.path.exists(os.path.join(site, old)):
                    os.remove(os.path.join(site, old))
    with open(list_path, "w", encoding="utf-8") as f:
        f.write("\n".join(sorted(os.path.basename(p) for p in written)) + "\n")
    first = sum(len(files[n][1]) for n in FIRST) + len(html_bytes)
    print(f"web: site {version} in {site}: {first} bytes before the title, uncompressed")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
