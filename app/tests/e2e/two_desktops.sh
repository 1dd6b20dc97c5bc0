#!/usr/bin/env bash
# Two designers of one user started at the same instant on two X displays, $runs times: exactly one
# works in the data folder's Temp folder (the one that holds its lock), the other in a folder of its
# own ("Temp-" and six letters), their label files never mix, and neither one's close empties the
# other's folder. Then later programs ended by SIGKILL leave their folders, which the next start
# removes, while the running program's folders stay.
# Design A holds label files $labels_a, design B $labels_b (names as "00_000.$$$ 00_001.$$$").
# Usage (on an X server, see own_display.sh; a second one is started here):
#   two_desktops.sh ORAVIX DESIGN_A LABELS_A DESIGN_B LABELS_B WORK_FOLDER RUNS
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
if [ -z "${FIRST_DISPLAY:-}" ]; then
  FIRST_DISPLAY=$DISPLAY exec bash "$here/own_display.sh" 1024x768x24 bash "$0" "$@"
fi
oravix=$1 design_a=$2 labels_a=$3 design_b=$4 labels_b=$5 work=$6 runs=$7
source "$here/own_user.sh"
source "$here/waiting.sh"
data="$ORAVIX_DOCUMENTS_DIR/Velmora/Oravix"
lock_name=.oravix-owner.lock
declare -A display_of=()
started=()
trap 'for p in "${started[@]}"; do kill -9 "$p" 2>/dev/null || true; done' EXIT

fail() {
  echo "$(basename "$0"): $*" >&2
  for log in "$work"/*.log; do echo "--- $log" >&2; cat "$log" >&2; done
  ls -laR "$data" >&2 || true
  exit 1
}

# The program's main window and splash, looked for on the program's display.
main_window_on_display() { DISPLAY=${display_of[$1]} main_window_of "$1"; }
splash_closed_on_display() { DISPLAY=${display_of[$1]} splash_closed "$1"; }
shows_design() {
  wait_until main_window_on_display "$1" || fail "program $1 did not show its design"
  wait_until splash_closed_on_display "$1" || fail "the splash of program $1 did not close"
}
ended() { ! kill -0 "$1" 2>/dev/null; }
# Alt+X to the program pid; waits until it has ended.
quit() {
  # Looked for again: the window found when the design showed may have been made anew since.
  wait_until main_window_on_display "$1" || fail "program $1 has no window"
  DISPLAY=${display_of[$1]} focus "$found"
  DISPLAY=${display_of[$1]} xdotool key --clearmodifiers alt+x
  wait_until ended "$1" || fail "program $1 did not end on Alt+X"
}
# Starts a designer on a display with a design, waiting for the pipe $work/go when it is given;
# sets $pid.
start() {
  local display=$1 design=$2 log=$3 barrier=${4:-}
  if [ -n "$barrier" ]; then
    (touch "$work/ready-$log"; read -r _ <"$barrier"; DISPLAY=$display exec "$oravix" "$design") >"$work/$log.log" 2>&1 &
  else
    DISPLAY=$display "$oravix" "$design" >"$work/$log.log" 2>&1 &
  fi
  pid=$!
  display_of[$pid]=$display
  started+=("$pid")
}
# The process holding the lock of the lock file in folder, or nothing: the kernel's lock table names
# it (what the file holds says nothing). Waiters ("->") hold nothing.
holder_of() {
  local file="$1/$lock_name" inode
  [ -f "$file" ] || return 0
  inode=$(stat -c %i "$file")
  awk -v inode="$inode" '$2 == "FLOCK" { n = split($6, id, ":"); if (id[n] == inode) { print $5; exit } }' /proc/locks
}
label_files() { (cd "$1" && ls -1 -- [0-9][0-9]_[0-9][0-9][0-9].\$\$\$ 2>/dev/null | sort | tr '\n' ' ' | sed 's/ $//'); }
own_folders() { find "$data" -mindepth 1 -maxdepth 1 -type d -name 'Temp-??????' | sort; }

# A first start fills the data folder, so the runs below start on a set-up folder.
start "$FIRST_DISPLAY" "$design_a" first
shows_design "$pid"
quit "$pid"

for run in $(seq 1 "$runs"); do
  rm -f "$work"/ready-* "$work/go"
  mkfifo "$work/go"
  start "$FIRST_DISPLAY" "$design_a" a "$work/go"
  a=$pid
  start "$DISPLAY" "$design_b" b "$work/go"
  b=$pid
  # Both wait on the pipe; one write lets both go. It stays open until both started, so a late
  # reader still finds its line.
  wait_until test -e "$work/ready-a" -a -e "$work/ready-b" || fail "run $run: the programs did not get ready"
  exec 3>"$work/go"
  printf 'go\ngo\n' >&3
  shows_design "$a"
  shows_design "$b"
  exec 3>&-

  holder=$(holder_of "$data/Temp")
  if [ "$holder" = "$a" ]; then
    other=$b shared_labels=$labels_a own_labels=$labels_b
  elif [ "$holder" = "$b" ]; then
    other=$a shared_labels=$labels_b own_labels=$labels_a
  else
    fail "run $run: the Temp folder is held by '$holder', neither $a nor $b"
  fi
  mapfile -t own < <(own_folders)
  [ "${#own[@]}" -eq 1 ] || fail "run $run: ${#own[@]} folders of their own: ${own[*]}"
  [ "$(holder_of "${own[0]}")" = "$other" ] || fail "run $run: ${own[0]} is not held by $other"
  [ "$(label_files "$data/Temp")" = "$shared_labels" ] ||
    fail "run $run: Temp holds '$(label_files "$data/Temp")', not '$shared_labels'"
  [ "$(label_files "${own[0]}")" = "$own_labels" ] ||
    fail "run $run: ${own[0]} holds '$(label_files "${own[0]}")', not '$own_labels'"

  # Either one closes first: the other's label files stay.
  if [ $((run % 2)) -eq 1 ]; then
    quit "$holder"
    [ "$(label_files "${own[0]}")" = "$own_labels" ] || fail "run $run: the first close emptied ${own[0]}"
    quit "$other"
  else
    quit "$other"
    [ ! -e "${own[0]}" ] || fail "run $run: ${own[0]} is still there after its program ended"
    [ "$(label_files "$data/Temp")" = "$shared_labels" ] || fail "run $run: the first close emptied Temp"
    quit "$holder"
  fi
  [ -z "$(label_files "$data/Temp")" ] || fail "run $run: label files left in Temp"
  [ -z "$(holder_of "$data/Temp")" ] || fail "run $run: the lock of Temp is still held"
  [ -z "$(own_folders)" ] || fail "run $run: folders left: $(own_folders)"
done

# Later programs killed: each one's folder stays until the next start, which removes it and keeps the
# folders of the programs that run.
start "$FIRST_DISPLAY" "$design_a" holder
holder=$pid
shows_design "$holder"
for n in 1 2 3 4; do
  start "$DISPLAY" "$design_b" "later-$n"
  later=$pid
  shows_design "$later"
  mapfile -t own < <(own_folders)
  [ "${#own[@]}" -eq 1 ] && [ "$(holder_of "${own[0]}")" = "$later" ] ||
    fail "after start $n: ${own[*]} (the program is $later)"
  [ "$(label_files "${own[0]}")" = "$labels_b" ] || fail "after start $n: ${own[0]} lacks its label files"
  [ "$n" -eq 4 ] && break
  kill -9 "$later"
  wait "$later" 2>/dev/null || true
  [ -e "${own[0]}" ] || fail "the folder of the killed program $later went with it"
done
[ "$(holder_of "$data/Temp")" = "$holder" ] || fail "the running program lost the Temp folder"
[ "$(label_files "$data/Temp")" = "$labels_a" ] || fail "the running program's label files are gone"
quit "$later"
quit "$holder"
[ -z "$(own_folders)" ] || fail "folders left at the end: $(own_folders)"
