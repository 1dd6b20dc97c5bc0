#!/usr/bin/env bash
# Three designers started at the same instant on one display, each given a design (a file manager
# opening three selected designs), $runs times, under a window manager (openbox) as on a desktop:
# one main window opens all three designs, and the other two starts hand theirs over and end.
# Usage (on an X server, see own_display.sh): three_starts.sh ORAVIX DESIGN WORK_FOLDER RUNS
set -euo pipefail
oravix=$1 design=$2 work=$3 runs=$4
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/own_user.sh"
source "$here/waiting.sh"
started=()
wm=""
trap 'for p in "${started[@]}" $wm; do kill -9 "$p" 2>/dev/null || true; done' EXIT

fail() {
  echo "$(basename "$0"): $*" >&2
  for log in "$work"/*.log; do echo "--- $log" >&2; cat "$log" >&2; done
  exit 1
}

openbox >"$work/openbox.log" 2>&1 &
wm=$!
wait_until xdotool get_num_desktops >/dev/null 2>&1 || fail "openbox did not start"

ended() { ! kill -0 "$1" 2>/dev/null; }
# Under the window manager the window first found may be replaced as it is framed: focusing is tried
# on the main window found anew.
focus_main() { main_window_of "$1" && timeout "$patience" xdotool windowfocus --sync "$found" 2>/dev/null; }
quit() {
  wait_until main_window_of "$1" || fail "program $1 has no window"
  wait_until splash_closed "$1" || fail "the splash of program $1 did not close"
  wait_until focus_main "$1" || fail "program $1 did not take the focus"
  xdotool key --clearmodifiers alt+x
  wait_until ended "$1" || fail "program $1 did not end on Alt+X"
}
# Starts a designer on design, waiting for the pipe $work/go when barrier is given; sets $pid.
start() {
  local design=$1 log=$2 barrier=${3:-}
  if [ -n "$barrier" ]; then
    (touch "$work/ready-$log"; read -r _ <"$barrier"; exec "$oravix" "$design") >"$work/$log.log" 2>&1 &
  else
    "$oravix" "$design" >"$work/$log.log" 2>&1 &
  fi
  pid=$!
  started+=("$pid")
}

# A first start fills the data folder, so the runs below start on a set-up folder.
start "$design" first
quit "$pid"

for run in $(seq 1 "$runs"); do
  rm -f "$work"/ready-* "$work/go"
  mkfifo "$work/go"
  pids=()
  for n in 1 2 3; do
    cp "$design" "$work/round-$run-$n.dgo"
    start "$work/round-$run-$n.dgo" "s$n" "$work/go"
    pids+=("$pid")
  done
  wait_until test -e "$work/ready-s1" -a -e "$work/ready-s2" -a -e "$work/ready-s3" ||
    fail "run $run: the starts did not get ready"
  # One write lets all three go; the pipe stays open until they are under way.
  exec 3>"$work/go"
  printf 'go\ngo\ngo\n' >&3
  windows() { local n=0 p; for p in "${pids[@]}"; do main_window_of "$p" && n=$((n + 1)); done; echo $n; }
  running() { local n=0 p; for p in "${pids[@]}"; do ended "$p" || n=$((n + 1)); done; echo $n; }
  # Settled: two starts handed over and ended, or a second program showed a window of its own. The
  # survivor's caption names no file for a moment while it opens a file handed over, so its window is
  # looked for again when it is quit, not counted here.
  two_windows=""
  settled() {
    if [ "$(windows)" -ge 2 ]; then two_windows=yes; return 0; fi
    [ "$(running)" -eq 1 ]
  }
  wait_until settled || fail "run $run: $(running) programs run, $(windows) show a design"
  exec 3>&-
  [ -z "$two_windows" ] || fail "run $run: two programs showed a design on one display"
  survivor=""
  for p in "${pids[@]}"; do
    if ended "$p"; then
      status=0
      wait "$p" || status=$?
      [ "$status" -eq 0 ] || fail "run $run: the start $p that handed over ended with status $status"
    else
      survivor=$p
    fi
  done
  quit "$survivor"
  # Every design was opened: the recent files the designer stored at its end name all three.
  for n in 1 2 3; do
    grep -rqF "round-$run-$n.dgo" "$ORAVIX_SETTINGS_DIR" ||
      fail "run $run: round-$run-$n.dgo was never opened"
  done
done
