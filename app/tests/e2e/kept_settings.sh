#!/usr/bin/env bash
# A settings file past its bound (the user's values among 64 MiB of comment lines): the designer says
# once that it runs on the defaults, opens the design, ends on Alt+X, and the file is as it was, byte
# for byte.
# Usage: kept_settings.sh ORAVIX DESIGN UNUSED SCREENSHOT.png WORK_FOLDER
set -euo pipefail
oravix=$1 design=$2 shot=$4 work=$5
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/own_user.sh"
settings="$ORAVIX_SETTINGS_DIR/user.reg"
python3 - "$settings" <<'PY'
import sys
values = b'[Software\\Velmora\\Ora Vix]\n"ShowRuler"=int:0\n"HomePath"=str:"/opt/oravix/"\n'
comment = b'; ' + b'c' * 68 + b'\n'
size = (64 << 20) + 1420
with open(sys.argv[1], 'wb') as f:
    f.write(values)
    f.write(comment * ((size - len(values)) // len(comment)))
    f.write(b';' * ((size - len(values)) % len(comment)))
PY
cp "$settings" "$work/user.reg.before"

"$oravix" "$design" >"$work/oravix.log" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
fail() { echo "$(basename "$0"): $*" >&2; cat "$work/oravix.log" >&2; exit 1; }
source "$here/waiting.sh"
screenshot() {
  xwd -root -silent >"$work/screen.xwd"
  python3 "$here/xwd2png.py" "$work/screen.xwd" "$1"
}
notices() { { xdotool search --all --onlyvisible --pid "$pid" --name '^안내$' 2>/dev/null || true; } | wc -l; }

notice=$(window_named '^안내$') || fail "the designer did not say that it could not read the settings"
screenshot "$work/notice.png"
focus "$notice"
xdotool key Return
main=$(window_named '^Velmora Ora Vix \[') || fail "the main window did not show the design"
wait_until splash_closed "$pid" || fail "the splash did not close"
[ "$(notices)" -eq 0 ] || fail "the settings file was named more than once"
focus "$main"
screenshot "$shot"
xdotool key --clearmodifiers alt+x
designer_ended() { ! kill -0 "$pid" 2>/dev/null; }
wait_until designer_ended || fail "the designer did not end on Alt+X"
status=0
wait $pid || status=$?
[ "$status" -eq 0 ] || fail "the designer ended with status $status"
cmp "$settings" "$work/user.reg.before" || fail "the settings file changed"
