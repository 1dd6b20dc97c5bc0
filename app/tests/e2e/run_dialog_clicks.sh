#!/usr/bin/env bash
# The buttons of a dialog and of a question act on a click where they are drawn, under a window
# manager (openbox) that frames the windows. Draws a postal barcode (its dialog opens; "취소" at its
# drawn centre closes it, then a second one is drawn and "확인" keeps it), asks to end (Alt+X: the
# "저장하시겠습니까?" question; "취소" keeps the designer), asks again and answers "예", which saves.
# Each button is clicked at the centre the designer itself says it drew it at (the file named by
# ORAVIX_BUTTON_GEOMETRY, see app/buttongeometry.h), inside the window (xdotool --window, never the
# frame), so another style or font moves the clicks with the buttons.
# Usage: run_dialog_clicks.sh ORAVIX DESIGN NEW_NAME SCREENSHOT.png WORK_FOLDER
set -euo pipefail
oravix=$1 design=$2 saved=$3 shot=$4 work=$5
here="$(cd "$(dirname "$0")" && pwd)"

openbox >"$work/openbox.log" 2>&1 &
wm=$!
for _ in $(seq 1 1800); do
  xdotool get_num_desktops >/dev/null 2>&1 && break
  sleep 0.1
done
xdotool get_num_desktops >/dev/null 2>&1 || { echo "openbox did not start" >&2; exit 1; }
export ORAVIX_BUTTON_GEOMETRY="$work/buttons.txt"
source "$here/session.sh"
trap 'kill $pid $wm 2>/dev/null || true' EXIT

window_gone() { ! xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
# The centre of the button of that object name or text (a text may be followed by its key, as
# "예(Y)"), inside the window, from the newest line the designer wrote for the window at its present
# size.
centre_found() {
  local WINDOW X Y WIDTH HEIGHT SCREEN
  eval "$(xdotool getwindowgeometry --shell "$1" 2>/dev/null)"
  centre=$(awk -F '\t' -v id="$1" -v size="${WIDTH}x${HEIGHT}" -v button="$2" '
    $1 == id && $2 == size && ($3 == button || $4 == button || index($4, button "(") == 1) {
      split($5, g, " "); c = int(g[1] + g[3] / 2) " " int(g[2] + g[4] / 2)
    }
    END { if (c == "") exit 1; print c }' "$ORAVIX_BUTTON_GEOMETRY" 2>/dev/null)
}
button_centre() { wait_until centre_found "$1" "$2" && echo "$centre"; }
# Clicks a button of a window at its drawn centre and waits until the window has gone.
click_closes() {
  local window=$1 button=$2 what=$3 centre
  centre=$(button_centre "$window" "$button") || fail "the designer did not say where $what is"
  xdotool mousemove --window "$window" $centre
  sleep 0.2
  xdotool click 1
  wait_until window_gone "$4" || fail "$what did not act on a click at its drawn centre"
}
# Draws a postal barcode at height $1 of the window.
zip_dialog() {
  xdotool windowfocus --sync "$main"
  # The postal barcode tool of the palette, then a frame drawn on the label.
  local tool
  tool=$(button_centre "$main" btnZipBarcode) || fail "the designer did not say where its palette is"
  xdotool mousemove --window "$main" $tool click 1
  sleep 0.3
  xdotool mousemove --window "$main" 650 "$1" mousedown 1 mousemove --window "$main" 700 $(($1 + 30)) \
    mousemove --window "$main" 750 $(($1 + 50)) mouseup 1
  window_named '우편번호 바코드 등록정보' || fail "the postal barcode dialog did not open"
}

dialog=$(zip_dialog 300)
screenshot "$shot"
click_closes "$dialog" 취소 "Cancel of the postal barcode dialog" '우편번호 바코드 등록정보'
dialog=$(zip_dialog 500)
click_closes "$dialog" 확인 "OK of the postal barcode dialog" '우편번호 바코드 등록정보'

question() {
  xdotool windowfocus --sync "$main"
  xdotool key --clearmodifiers alt+x
  window_named '^알림$' || fail "the question did not open"
}
box=$(question)
click_closes "$box" 취소 "Cancel of the question" '^알림$'
kill -0 $pid 2>/dev/null || fail "the designer ended on Cancel"
box=$(question)
click_closes "$box" 예 "Yes of the question" '^알림$'
designer_ends "after Yes"
cp "$design" "$saved"
