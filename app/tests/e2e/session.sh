# Sourced by the end-to-end scripts: a user of its own (settings, documents, desktop data, and a
# temporary folder, so a designer that runs elsewhere for the same user is not taken for this one),
# the designer started on $design, and helpers to wait for windows.
# Needs: oravix, design, work.
export ORAVIX_DOCUMENTS_DIR="$work/docs" ORAVIX_SETTINGS_DIR="$work/settings"
export XDG_DATA_HOME="$work/share" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run" TMPDIR="$work/tmp"
export QT_QPA_PLATFORM=xcb
mkdir -p "$ORAVIX_DOCUMENTS_DIR" "$ORAVIX_SETTINGS_DIR" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" "$TMPDIR"
chmod 700 "$XDG_RUNTIME_DIR"

"$oravix" "$design" >"$work/oravix.log" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT

fail() { echo "$(basename "$0"): $*" >&2; cat "$work/oravix.log" >&2; exit 1; }
window_named() { timeout 30 xdotool search --sync --onlyvisible --name "$1" | head -1; }
screenshot() {
  xwd -root -silent >"$work/screen.xwd"
  python3 "$here/xwd2png.py" "$work/screen.xwd" "$1"
}

main=$(window_named '^Velmora Ora Vix \[') || fail "the main window did not show the design"
# The splash closes itself after a second and a half.
for _ in $(seq 1 50); do
  [ -z "$(xdotool search --onlyvisible --name '^$' 2>/dev/null | head -1)" ] && break
  sleep 0.1
done
xdotool windowfocus --sync "$main"

# File > Save As under the name $1; waits until the file is written and the caption shows it.
save_as() {
  xdotool windowfocus --sync "$main"
  xdotool key --clearmodifiers alt+f
  sleep 0.3
  xdotool key a
  local dialog
  dialog=$(window_named '디자인 파일 저장') || fail "the save dialog did not open"
  xdotool windowfocus --sync "$dialog"
  xdotool key ctrl+a
  xdotool type --delay 5 "$1"
  xdotool key Return
  for _ in $(seq 1 100); do
    [ -s "$1" ] && break
    sleep 0.1
  done
  [ -s "$1" ] || fail "nothing was saved"
  timeout 30 xdotool search --sync --onlyvisible --name "^Velmora Ora Vix \[$(basename "$1")\]" >/dev/null ||
    fail "the caption does not show the new name"
}

# Waits until the designer has ended; $1 says on what.
designer_ends() {
  for _ in $(seq 1 600); do
    kill -0 $pid 2>/dev/null || break
    sleep 0.1
  done
  kill -0 $pid 2>/dev/null && fail "the designer did not end $1"
  wait $pid
}

# Alt+X; the designer must end.
quit_designer() {
  xdotool windowfocus --sync "$main"
  xdotool key --clearmodifiers alt+x
  designer_ends "on Alt+X"
}
