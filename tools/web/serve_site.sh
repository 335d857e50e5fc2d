# Sourced by the browser checks and the web benchmark: serve_site DIR serves the site in
# DIR (tools/serve-web.py) on a free loopback port until the calling script ends, and sets
# site_url once it answers.
serve_site() {
  local port
  port="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
  python3 "$(dirname "${BASH_SOURCE[0]}")/../serve-web.py" --port "$port" --bind 127.0.0.1 "$1" >/dev/null &
  site_server=$!
  trap 'kill "$site_server" 2>/dev/null || true' EXIT
  site_url="http://127.0.0.1:$port/"
  for _ in $(seq 50); do
    python3 -c "import urllib.request; urllib.request.urlopen('$site_url')" 2>/dev/null && return 0
    sleep 0.1
  done
  echo "web: the site server did not answer at $site_url" >&2
  return 1
}
