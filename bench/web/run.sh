#!/usr/bin/env bash
# Measures the browser game's start and idle (bench/web/run.cjs) on the site that
# tools/build-web.sh built, served by tools/serve-web.py on a free loopback port, in
# Debian's Chromium through playwright-core (the same copy the browser tests use).
# With --lighthouse it also runs Lighthouse 11's installable and PWA audits and those on
# text compression, cache lifetimes, the meta description and the viewport (npm's
# lighthouse, kept in the web cache).
# Usage: bench/web/run.sh [--lighthouse] [RUNS]   (KEYHOLE_WEB_BUILD_DIR: the site's folder)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${KEYHOLE_WEB_BUILD_DIR:-$root/build-web}"
cache="${KEYHOLE_WEB_CACHE:-$HOME/.cache/keyhole-web}"
lighthouse=0
if [ "${1:-}" = "--lighthouse" ]; then lighthouse=1; shift; fi
chromium="$( [ -x /usr/lib/chromium/chromium ] && echo /usr/lib/chromium/chromium || command -v chromium)"
modules="$("$root/tools/web/node_modules.sh" playwright-core@1.66.1)"

. "$root/tools/web/serve_site.sh"
serve_site "$build"
NODE_PATH="$modules/node_modules" node "$root/bench/web/run.cjs" "$site_url" "$chromium" "${1:-5}"

if [ "$lighthouse" = 1 ]; then
  lh="$("$root/tools/web/node_modules.sh" lighthouse@11.7.1)"
  out="$(mktemp -d)"
  CHROME_PATH="$chromium" node "$lh/node_modules/lighthouse/cli/index.js" "$site_url" --quiet \
    --only-categories=pwa,performance,seo,accessibility --form-factor=mobile --chrome-flags="--headless=new --no-sandbox --use-gl=swiftshader --enable-unsafe-swiftshader" \
    --output=json --output-path="$out/report.json"
  python3 - "$out/report.json" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))
pwa = r["categories"]["pwa"]
print(f"lighthouse PWA score: {round(100 * pwa['score'])}")
for ref in pwa["auditRefs"]:
    a = r["audits"][ref["id"]]
    if a.get("scoreDisplayMode") in ("manual", "notApplicable"):
        continue
    print(f"  {'pass' if a['score'] == 1 else 'FAIL'}: {a['title']}")
for name in ("uses-text-compression", "uses-long-cache-ttl", "meta-description", "meta-viewport"):
    a = r["audits"].get(name)
    if a and a.get("score") is not None:
        print(f"  {'pass' if a['score'] >= 0.9 else 'FAIL'}: {a['title']}")
PY
  rm -rf "$out"
fi
