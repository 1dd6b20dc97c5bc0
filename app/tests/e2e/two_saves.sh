#!/usr/bin/env bash
# Two designers of one user on two X displays open one design. The first pastes a copy of every
# object and saves with Ctrl+S; the second deletes every object and saves with Ctrl+S: it finds the
# file written by the first, asks before replacing it (the question names the file), and Enter keeps
# the first's file; the save dialog that follows is cancelled. Then the second saves again and says
# 예, and the file is its own. Each step waits for the file or the window it brings.
# Usage (on an X server, see own_display.sh; a second one is started here):
#   two_saves.sh ORAVIX DESIGN WORK_FOLDER
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
if [ -z "${FIRST_DISPLAY:-}" ]; then
  FIRST_DISPLAY=$DISPLAY exec bash "$here/own_display.sh" 1024x768x24 bash "$0" "$@"
fi
oravix=$1 design=$2 work=$3
source "$here/own_user.sh"
source "$here/waiting.sh"
started=()
trap 'for p in "${started[@]}"; do kill -9 "$p" 2>/dev/null || true; done' EXIT
fail() {
  echo "$(basename "$0"): $*" >&2
  for log in "$work"/*.log; do echo "--- $log" >&2; cat "$log" >&2; done
  exit 1
}
# The first visible window on display $1 whose caption matches $2.
shown_on() {
  found=$( { DISPLAY=$1 xdotool search --onlyvisible --name "$2" 2>/dev/null || true; } | head -1)
  [ -n "$found" ]
}
gone_on() { ! shown_on "$1" "$2"; }
changed() { ! cmp -s "$design" "$1"; }
keys() {
  local display=$1
  shift
  for k in "$@"; do
    DISPLAY=$display xdotool key --clearmodifiers "$k"
    sleep 0.2
  done
}
# Starts a designer on display $1 and leaves its main window in $main_of[$1].
declare -A main_of=()
splash_closed_on() { DISPLAY=$1 splash_closed "$2"; }
start() {
  DISPLAY=$1 "$oravix" "$design" >"$work/$2.log" 2>&1 &
  local pid=$!
  started+=("$pid")
  wait_until shown_on "$1" '^Velmora Ora Vix \[' || fail "the designer on $1 did not show the design"
  main_of[$1]=$found
  # The splash closes on its own.
  wait_until splash_closed_on "$1" "$pid" || fail "the splash on $1 did not close"
  DISPLAY=$1 focus "${main_of[$1]}"
  eval "$(DISPLAY=$1 xdotool getwindowgeometry --shell "${main_of[$1]}")"
  DISPLAY=$1 xdotool mousemove --window "${main_of[$1]}" $((WIDTH - 40)) $((HEIGHT - 60)) click 1
}
first=$FIRST_DISPLAY second=$DISPLAY
start "$first" first
start "$second" second

cp "$design" "$work/as read"
keys "$first" ctrl+a ctrl+c ctrl+v ctrl+s
first_saved() { ! cmp -s "$work/as read" "$design"; }
wait_until first_saved || fail "the first designer did not save"
cp "$design" "$work/first saved"

DISPLAY=$second focus "${main_of[$second]}"
keys "$second" ctrl+a Delete ctrl+s
wait_until shown_on "$second" '^질의$' || fail "the second save did not ask"
question=$found
DISPLAY=$second focus "$question"
keys "$second" Return
wait_until shown_on "$second" '^디자인 파일 저장$' || fail "아니요 did not lead to the save dialog"
DISPLAY=$second focus "$found"
keys "$second" Escape
wait_until gone_on "$second" '^디자인 파일 저장$' || fail "the save dialog did not close"
cmp -s "$work/first saved" "$design" || fail "the second designer replaced the first's save unasked"

# Asked again, 예 (Alt+Y) replaces it.
DISPLAY=$second focus "${main_of[$second]}"
keys "$second" ctrl+s
wait_until shown_on "$second" '^질의$' || fail "the second save did not ask again"
DISPLAY=$second focus "$found"
keys "$second" alt+y
second_saved() { ! cmp -s "$work/first saved" "$design"; }
wait_until second_saved || fail "예 did not save"
echo "two saves asked as they should"
