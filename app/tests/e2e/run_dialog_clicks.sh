#!/usr/bin/env bash
# The buttons of a dialog and of a question act on a click where they are drawn, under a window
# manager (openbox) that frames the windows. Draws a postal barcode (its dialog opens; "취소" at its
# drawn centre closes it, then a second one is drawn and "확인" keeps it), asks to end (Alt+X: the
# "저장하시겠습니까?" question; "취소" keeps the designer), asks again and answers "예", which saves.
# Positions inside a window come from the window itself (xdotool --window), never from the frame.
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
source "$here/session.sh"
trap 'kill $pid $wm 2>/dev/null || true' EXIT

window_gone() { ! xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
# Clicks at a point of a window's client area and waits until the window has gone.
click_closes() {
  local window=$1 x=$2 y=$3 what=$4
  xdotool mousemove --window "$window" "$x" "$y"
  sleep 0.2
  xdotool click 1
  wait_until window_gone "$5" || fail "$what did not act on a click at its drawn centre"
}
# Draws a postal barcode at height $1 of the window; its dialog (310 x 244) has OK at 136,210 and
# Cancel at 222,210, each 80 x 22.
zip_dialog() {
  xdotool windowfocus --sync "$main"
  # The postal barcode tool of the palette, then a frame drawn on the label.
  xdotool mousemove --window "$main" 213 539 click 1
  sleep 0.3
  xdotool mousemove --window "$main" 650 "$1" mousedown 1 mousemove --window "$main" 700 $(($1 + 30)) \
    mousemove --window "$main" 750 $(($1 + 50)) mouseup 1
  window_named '우편번호 바코드 등록정보' || fail "the postal barcode dialog did not open"
}

dialog=$(zip_dialog 300)
screenshot "$shot"
click_closes "$dialog" 262 221 "Cancel of the postal barcode dialog" '우편번호 바코드 등록정보'
dialog=$(zip_dialog 500)
click_closes "$dialog" 176 221 "OK of the postal barcode dialog" '우편번호 바코드 등록정보'

question() {
  xdotool windowfocus --sync "$main"
  xdotool key --clearmodifiers alt+x
  window_named '^알림$' || fail "the question did not open"
}
# The question's buttons: 예, 아니요, 취소 from left to right along the bottom.
box=$(question)
eval "$(xdotool getwindowgeometry --shell "$box")"
click_closes "$box" $((WIDTH - 45)) $((HEIGHT - 24)) "Cancel of the question" '^알림$'
kill -0 $pid 2>/dev/null || fail "the designer ended on Cancel"
box=$(question)
eval "$(xdotool getwindowgeometry --shell "$box")"
click_closes "$box" $((WIDTH / 2 - 92)) $((HEIGHT - 24)) "Yes of the question" '^알림$'
designer_ends "after Yes"
cp "$design" "$saved"
