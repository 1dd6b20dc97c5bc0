# Sourced by the end-to-end scripts: waits for a state (a window shown, a file written, a program
# ended), never for a time. The bound, $patience seconds, only ends a run that hung.
patience=180
# Polls the command until it succeeds; false after $patience seconds.
wait_until() {
  local end=$((SECONDS + patience))
  until "$@"; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.1
  done
}
# The first visible window whose caption matches. xdotool is asked again until one shows: a search
# also fails outright when a window goes away under it (a menu closing, a dialog ending).
first_window_named() {
  found=$( { xdotool search --onlyvisible --name "$1" 2>/dev/null || true; } | head -1)
  [ -n "$found" ]
}
window_named() { wait_until first_window_named "$1" && echo "$found"; }
focus() { wait_until timeout "$patience" xdotool windowfocus --sync "$1" 2>/dev/null; }
# The main window of the program pid once it shows its design (the caption names the file). --all:
# xdotool otherwise takes any window that meets one of the conditions, such as the splash.
main_window_of() {
  found=$( { xdotool search --all --onlyvisible --pid "$1" --name '^Velmora Ora Vix \[' 2>/dev/null || true; } | head -1)
  [ -n "$found" ]
}
# The splash is the program's window without a caption. Qt names such a window after the program in
# _NET_WM_NAME only, which xdotool's search does not match but getwindowname reads.
splash_closed() {
  local window
  for window in $( { xdotool search --all --onlyvisible --pid "$1" 2>/dev/null || true; }); do
    [ "$(xdotool getwindowname "$window" 2>/dev/null)" = oravix ] && return 1
  done
  return 0
}
