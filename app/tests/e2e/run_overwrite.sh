#!/usr/bin/env bash
# Saves onto another design's file as a hurried user does, Enter after Enter (see own_display.sh).
# 클립파일 저장 of everything onto VICTIM: the question names the file, Enter keeps it and the save
# dialog comes again, Escape ends it. File > Save As onto VICTIM, Enter on the dialog and Enter on
# the question: VICTIM keeps its bytes and the dialog comes again; the question's window is shot
# (question.png in WORK_FOLDER). Then Save As onto a new name writes it, the screen is shot, and
# Alt+X ends the designer.
# Usage: run_overwrite.sh ORAVIX DESIGN VICTIM SCREENSHOT.png WORK_FOLDER
set -euo pipefail
oravix=$1 design=$2 victim=$3 shot=$4 work=$5
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/session.sh"

keys() {
  for k in "$@"; do
    xdotool key --clearmodifiers "$k"
    sleep 0.2
  done
}
cp "$victim" "$work/victim as it was"
kept() { cmp -s "$work/victim as it was" "$victim" || fail "$1 replaced the victim"; }
# Types the victim's name into the save dialog titled $1 and presses Enter.
onto_victim() {
  local dialog
  dialog=$(window_named "$1") || fail "the dialog $1 did not open"
  focus "$dialog"
  xdotool key ctrl+a
  xdotool type --delay 5 "$victim"
  xdotool key Return
}
# The window $1 has drawn itself: its dump ($work/window.xwd) shows its buttons over its background
# and is the same picture as the dump before it (see painted.py). Dumped on its own: the root
# window's dump shows a message box black under Xvfb.
painted() {
  xwd -silent -id "$1" >"$work/window.xwd" 2>/dev/null || return 1
  python3 "$here/painted.py" "$work/window.xwd" "$work/window.before.xwd"
}
# The question names the victim; Enter answers it. The save dialog titled $1 comes again and
# Escape closes it.
enter_keeps() {
  local question
  question=$(window_named '^알림$') || fail "nothing asked before replacing the victim"
  focus "$question"
  if [ -n "${2:-}" ]; then
    rm -f "$work/window.before.xwd"
    wait_until painted "$question" || fail "the question did not draw itself"
    python3 "$here/xwd2png.py" "$work/window.xwd" "$2"
  fi
  keys Return
  window_named "$1" >/dev/null || fail "the save dialog did not come again after Enter"
  dialog_closed() { ! first_window_named "$1"; }
  keys Escape
  wait_until dialog_closed "$1" || fail "the save dialog did not close"
}

# 클립파일 저장: the eighth item of the File menu.
focus "$main"
keys ctrl+a alt+f Down Down Down Down Down Down Down Return
onto_victim '^클립파일 저장$'
enter_keeps '^클립파일 저장$'
kept "클립파일 저장"

# Save As: the sixth item.
focus "$main"
keys alt+f Down Down Down Down Down Return
onto_victim '^디자인 파일 저장$'
enter_keeps '^디자인 파일 저장$' "$work/question.png"
kept "Save As"

save_as "$work/new name.dgo"
kept "a save onto a new name"
screenshot "$shot"
quit_designer
