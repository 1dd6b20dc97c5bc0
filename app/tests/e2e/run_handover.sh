#!/usr/bin/env bash
# A design opened from the file manager while the designer runs (see own_display.sh): with the
# designer running on DESIGN, a second start on the same desktop given SECOND ends at once and the
# running designer shows SECOND; a third start given a file that is no design ends too, and the
# running designer says it cannot open it, as it says of a named pipe handed over. The screenshot
# shows the design handed over; the designer then ends by Alt+X. Started again with a named pipe on
# its command line, the designer says it is no file, instead of waiting on the pipe.
# Usage: run_handover.sh ORAVIX DESIGN SECOND SCREENSHOT.png WORK_FOLDER
set -euo pipefail
oravix=$1 design=$2 second=$3 shot=$4 work=$5
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/session.sh"

# Starts the designer on $1 beside the running one; it must end well by itself.
later_start() {
  "$oravix" "$1" >>"$work/later.log" 2>&1 &
  later=$!
  later_ended() { ! kill -0 "$later" 2>/dev/null; }
  wait_until later_ended || fail "the later start on $1 did not end"
  local status=0
  wait "$later" || status=$?
  [ "$status" -eq 0 ] || fail "the later start on $1 ended with status $status"
}

later_start "$second"
window_named "^Velmora Ora Vix \[$(basename "$second")\]$" >/dev/null ||
  fail "the running designer did not open the design handed over"
screenshot "$shot"

# A picture renamed to a design's name.
printf '\x89PNG\r\n\x1a\n\0\0\0\rIHDR' >"$work/photo.dgo"
later_start "$work/photo.dgo"
box=$(window_named '^안내$') || fail "no message for a file that is no design"
focus "$box"
xdotool key Return
box_closed() { [ -z "$( { xdotool search --onlyvisible --name '^안내$' 2>/dev/null || true; } | head -1)" ]; }
wait_until box_closed || fail "the message did not close"
window_named "^Velmora Ora Vix \[$(basename "$second")\]$" >/dev/null ||
  fail "the design handed over before did not stay open"

# A named pipe handed over: it is said to be no file, and nothing waits on it.
mkfifo "$work/pipe.dgo"
later_start "$work/pipe.dgo"
box=$(window_named '^안내$') || fail "no message for a named pipe handed over"
focus "$box"
xdotool key Return
wait_until box_closed || fail "the message on the pipe did not close"
quit_designer

# A named pipe on the command line: the window shows and says so instead of waiting on the pipe.
"$oravix" "$work/pipe.dgo" >>"$work/oravix.log" 2>&1 &
pid=$!
box=$(window_named '^안내$') || fail "no message for a named pipe on the command line"
focus "$box"
xdotool key Return
wait_until box_closed || fail "the message on the pipe did not close"
main=$(window_named '^Velmora Ora Vix$') || fail "the main window did not show"
quit_designer
