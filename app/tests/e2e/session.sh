# Sourced by the end-to-end scripts: a user of its own (settings, documents, desktop data, and a
# temporary folder, so a designer that runs elsewhere for the same user is not taken for this one),
# the designer started on $design, and helpers to wait for windows.
# Every wait is for a state (a window shown, a file written, the program ended), never for a time: a
# busy machine may take long to start the designer or open a dialog. The bound, $patience seconds,
# only ends a run that hung. The short pauses between keys only pace the input; the designer handles
# its events in order, so what the keys do does not depend on them.
# Needs: oravix, design, work.
source "$here/own_user.sh"

"$oravix" "$design" >"$work/oravix.log" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT

fail() { echo "$(basename "$0"): $*" >&2; cat "$work/oravix.log" >&2; exit 1; }
source "$here/waiting.sh"
# The designer's windows on the screen (menus included).
windows_shown() { { xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true; } | wc -l; }
designer_ended() { ! kill -0 "$pid" 2>/dev/null; }
screenshot() {
  xwd -root -silent >"$work/screen.xwd"
  python3 "$here/xwd2png.py" "$work/screen.xwd" "$1"
}

main=$(window_named '^Velmora Ora Vix \[') || fail "the main window did not show the design"
# The splash closes itself after a second and a half (of its own clock: it may show late).
wait_until splash_closed "$pid" || fail "the splash did not close"
focus "$main"

# File > Save As under the name $1; waits until the file is written and the caption shows it.
save_as() {
  focus "$main"
  xdotool key --clearmodifiers alt+f
  sleep 0.3
  xdotool key a
  local dialog
  dialog=$(window_named '디자인 파일 저장') || fail "the save dialog did not open"
  focus "$dialog"
  xdotool key ctrl+a
  xdotool type --delay 5 "$1"
  xdotool key Return
  wait_until test -s "$1" || fail "nothing was saved"
  window_named "^Velmora Ora Vix \[$(basename "$1")\]" >/dev/null || fail "the caption does not show the new name"
}

# Waits until the designer has ended; $1 says on what.
designer_ends() {
  wait_until designer_ended || fail "the designer did not end $1"
  local status=0
  wait $pid || status=$?
  [ "$status" -eq 0 ] || fail "the designer ended $1 with status $status"
}

# Alt+X; the designer must end.
quit_designer() {
  focus "$main"
  xdotool key --clearmodifiers alt+x
  designer_ends "on Alt+X"
}
