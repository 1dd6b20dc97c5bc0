#!/usr/bin/env bash
# The edit keys and the Edit menu on a real window (see own_display.sh). With the design's N objects:
# Ctrl+A and Ctrl+C with nothing selected, a click on empty space, "붙여넣기" from the Edit menu,
# Ctrl+V (3N objects), Ctrl+A and Delete (none), a click on empty space, "취소" from the Edit menu
# (3N again), Ctrl+A, Delete, a click and Ctrl+Z (3N again). A menu item acts only when it is
# enabled, so the saved design holds 3N objects only when menu and keys agree throughout. The Edit
# menu is shot open after the copy.
# Usage: run_keys.sh ORAVIX DESIGN NEW_NAME MENU_SCREENSHOT.png WORK_FOLDER
set -euo pipefail
oravix=$1 design=$2 saved=$3 shot=$4 work=$5
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/session.sh"

# Empty space: the surface's bottom right corner, away from the centred label.
eval "$(xdotool getwindowgeometry --shell "$main")"
click_empty() {
  xdotool mousemove --window "$main" $((WIDTH - 40)) $((HEIGHT - 60)) click 1
  sleep 0.2
}
keys() {
  for k in "$@"; do
    xdotool key --clearmodifiers "$k"
    sleep 0.2
  done
}
edit_menu() {
  keys alt+e
  sleep 0.3
  keys "$1"
}

click_empty
keys ctrl+a ctrl+c
click_empty
before=$(windows_shown)
keys alt+e
menu_open() { [ "$(windows_shown)" -gt "$before" ]; }
wait_until menu_open || fail "the Edit menu did not open"
screenshot "$shot"
keys Escape Escape
edit_menu p
click_empty
keys ctrl+v
click_empty
keys ctrl+a Delete
click_empty
edit_menu u
click_empty
keys ctrl+a Delete
click_empty
keys ctrl+z
save_as "$saved"
quit_designer
