#!/usr/bin/env bash
# Runs a command on an X server of its own. Each display number is tried by starting Xvfb on it: the
# server takes a number only when its lock and socket are free, and reports it (-displayfd) once it
# accepts connections, so servers started at the same moment (parallel tests, other test runs on the
# machine) never share a display, as two xvfb-run -a started together can.
# Usage: own_display.sh SCREEN COMMAND...   (SCREEN as for Xvfb's -screen 0, such as 1280x900x24)
set -euo pipefail
screen=$1
shift
run=$(mktemp -d)
xvfb=""
stop_xvfb() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$run"
}
trap stop_xvfb EXIT
number=""
for candidate in $(seq 200 263); do
  rm -f "$run/display"
  mkfifo "$run/display"
  # -noreset: a server resets when its last client leaves, and a program connecting at that moment
  # is refused (a program ended, the next one starting on a display with no window manager).
  Xvfb ":$candidate" -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$run/display" 2>"$run/xvfb.log" &
  xvfb=$!
  # The number comes once the server is ready; a taken display ends the server without it. Three
  # minutes catch a server that hung, not a slow start.
  status=0
  read -r -t 180 number <"$run/display" || status=$?
  [ -n "$number" ] && break
  [ "$status" -gt 128 ] && break # timed out
  wait "$xvfb" 2>/dev/null || true
  xvfb=""
done
if [ -z "$number" ]; then
  echo "$(basename "$0"): Xvfb did not start" >&2
  cat "$run/xvfb.log" >&2
  exit 1
fi
DISPLAY=":$number" "$@"
