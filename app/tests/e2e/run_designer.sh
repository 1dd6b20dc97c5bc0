#!/usr/bin/env bash
# One run of the designer on an X server (under xvfb-run): it opens a design given on the command
# line, saves it under a new name through File > Save As, takes a screenshot and ends by Alt+X.
# Usage: run_designer.sh ORAVIX DESIGN NEW_NAME SCREENSHOT.png WORK_FOLDER
set -euo pipefail
oravix=$1 design=$2 saved=$3 shot=$4 work=$5
here="$(cd "$(dirname "$0")" && pwd)"

# A user of its own: settings, documents, desktop data.
export ORAVIX_DOCUMENTS_DIR="$work/docs" ORAVIX_SETTINGS_DIR="$work/settings"
export XDG_DATA_HOME="$work/share" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run"
export QT_QPA_PLATFORM=xcb
mkdir -p "$ORAVIX_DOCUMENTS_DIR" "$ORAVIX_SETTINGS_DIR" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

"$oravix" "$design" >"$work/oravix.log" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT

fail() { echo "run_designer: $*" >&2; cat "$work/oravix.log" >&2; exit 1; }
window_named() { timeout 30 xdotool search --sync --onlyvisible --name "$1" | head -1; }

main=$(window_named '^Velmora Ora Vix \[') || fail "the main window did not show the design"
# The splash closes itself after a second and a half.
for _ in $(seq 1 50); do
  [ -z "$(xdotool search --onlyvisible --name '^$' 2>/dev/null | head -1)" ] && break
  sleep 0.1
done
xdotool windowfocus --sync "$main"
xdotool key --clearmodifiers alt+f
sleep 0.3
xdotool key a
dialog=$(window_named '디자인 파일 저장') || fail "the save dialog did not open"
xdotool windowfocus --sync "$dialog"
xdotool key ctrl+a
xdotool type --delay 5 "$saved"
xdotool key Return
for _ in $(seq 1 100); do
  [ -s "$saved" ] && break
  sleep 0.1
done
[ -s "$saved" ] || fail "nothing was saved"
timeout 30 xdotool search --sync --onlyvisible --name "^Velmora Ora Vix \[$(basename "$saved")\]" >/dev/null ||
  fail "the caption does not show the new name"

xwd -root -silent >"$work/screen.xwd"
python3 "$here/xwd2png.py" "$work/screen.xwd" "$shot"

xdotool windowfocus --sync "$main"
xdotool key --clearmodifiers alt+x
for _ in $(seq 1 100); do
  kill -0 $pid 2>/dev/null || break
  sleep 0.1
done
kill -0 $pid 2>/dev/null && fail "the designer did not end on Alt+X"
wait $pid
