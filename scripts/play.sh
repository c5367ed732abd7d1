#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it (--web: in a browser instead).
set -euo pipefail
cd "$(dirname "$0")/.."
# --web [PORT]: build the browser build and serve its page on this machine's network.
if [ "${1:-}" = "--web" ]; then
  port="${2:-8080}"
  bash scripts/build-web.sh
  echo "play.sh: the game's page is at http://localhost:$port/"
  for ip in $(hostname -I 2>/dev/null); do
    case "$ip" in *:*) ;; *) echo "play.sh: a phone on the same network opens http://$ip:$port/" ;; esac
  done
  echo "play.sh: (offline play and installing need the page on localhost or behind https; Ctrl-C stops the server)"
  exec node web/node_modules/http-server/bin/http-server build/web/site -a 0.0.0.0 -p "$port" -c-1 --silent
fi
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target skiffmelee
bin=build/release/skiffmelee
# Runs without a window, and the save commands, go straight through.
case " $* " in *" --headless "* | *" save "* | *" --help "* | *" --version "*) exec "$bin" "$@" ;; esac
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || [ "${SDL_VIDEODRIVER:-}" = offscreen ]; then
  status=0
  "$bin" "$@" || status=$?
  # 3: no window could be opened; anything else is the game's own result.
  [ "$status" -ne 3 ] && exit "$status"
  echo "play.sh: no window could be opened (see above; a machine without a desktop needs bash scripts/install-deps.sh --display); running without one" >&2
else
  echo "play.sh: no display (DISPLAY and WAYLAND_DISPLAY are unset): running without a window: the autopilot plays and each event is printed" >&2
fi
exec "$bin" --headless --autopilot "$@"
