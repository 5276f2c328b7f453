#!/usr/bin/env bash
# End to end: the game as a player starts it, from its run folder, under a virtual X server of
# its own. Its window must appear, take clicks through the splash, and end with status 0 after a
# close request from X; it carries the game's icon; a second start meanwhile ends at once and
# brings the first window back on screen. A copy of the game already running for the same user
# on another X server does not keep the test's own copy from starting.
# Failure reports are answered "ok", as a player pressing on would. Every wait is bounded.
# Usage: game_run.sh <run folder> <X window tool> <scratch folder>
set -euo pipefail

game_env() {
  HOME="$1/home" XDG_DATA_HOME="$1/data" LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy \
    BRANNOX_REPORT_ANSWER=ok "${@:2}"
}

if [ "${1:-}" != "--inner" ] && [ "${1:-}" != "--other" ]; then
  [ $# -eq 3 ] || { echo "usage: $0 <run folder> <X window tool> <scratch folder>"; exit 2; }
  here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
  exec timeout 170 "$here/../support/with-xserver.sh" 1024x768 bash "$0" --other "$@"
fi

if [ "$1" = "--other" ]; then
  # Another display: a copy of the game there, then the test on an X server of its own.
  shift
  here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
  other="$3-other"
  rm -rf "$other"
  mkdir -p "$other/home" "$other/data"
  # exec: the process to stop at the end is the copy's own timeout, which ends the copy.
  (cd "$1" && game_env "$other" exec timeout 160 ./vellmora >"$other/program.out" 2>&1) &
  otherpid=$!
  trap 'kill "$otherpid" 2>/dev/null; wait "$otherpid" 2>/dev/null || true' EXIT
  shown=""
  for _ in $(seq 1 300); do
    shown=$("$2" find Vellmora 2>/dev/null || true)
    [ -n "$shown" ] && break
    kill -0 "$otherpid" 2>/dev/null || { echo "the copy on the other display ended"; cat "$other/program.out"; exit 1; }
    sleep 0.1
  done
  [ -n "$shown" ] || { echo "the copy on the other display shows no window"; exit 1; }
  status=0
  timeout 150 "$here/../support/with-xserver.sh" 1024x768 bash "$0" --inner "$@" || status=$?
  kill -0 "$otherpid" 2>/dev/null || { echo "the copy on the other display ended meanwhile"; exit 1; }
  exit "$status"
fi
shift
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
run=$1
xtool=$2
work=$3
title="Vellmora"

rm -rf "$work"
mkdir -p "$work/home" "$work/data"
cd "$run"
game_env "$work" env LSAN_OPTIONS="suppressions=$here/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}" \
  timeout 120 ./vellmora >"$work/program.out" 2>&1 &
pid=$!
window=""
for _ in $(seq 1 300); do
  window=$("$xtool" find "$title" 2>/dev/null || true)
  [ -n "$window" ] && break
  kill -0 "$pid" 2>/dev/null || { echo "the game ended before its window appeared"; cat "$work/program.out"; exit 1; }
  sleep 0.1
done
[ -n "$window" ] || { echo "no window titled '$title'"; kill "$pid"; exit 1; }

# The window carries the game's icon (set just after the window is made).
icon=""
for _ in $(seq 1 50); do
  icon=$(xprop -id "$window" _NET_WM_ICON 2>/dev/null | grep -o "Icon (64 x 64)" || true)
  [ -n "$icon" ] && break
  sleep 0.1
done
[ -n "$icon" ] || { echo "the window has no 64 x 64 icon"; exit 1; }

# A second start of the same user ends at once with status 0, leaves the first running and
# brings its window forward: taken off the screen (as minimised windows are without a window
# manager), it is back on it.
mapped() { xwininfo -id "$window" | grep -q "Map State: IsViewable"; }
for _ in $(seq 1 50); do mapped && break; sleep 0.1; done
xdotool windowunmap "$window"
for _ in $(seq 1 50); do mapped || break; sleep 0.1; done
! mapped || { echo "the window could not be taken off the screen"; exit 1; }
second=0
game_env "$work" timeout 20 ./vellmora >"$work/second.out" 2>&1 || second=$?
[ "$second" -eq 0 ] || { echo "the second start ended with status $second"; cat "$work/second.out"; exit 1; }
kill -0 "$pid" 2>/dev/null || { echo "the first copy ended at the second start"; cat "$work/program.out"; exit 1; }
# The running copy answers from its message loop, which begins once loading is done.
for _ in $(seq 1 300); do mapped && break; sleep 0.1; done
mapped || { echo "the second start did not bring the first window back"; exit 1; }

# Through the splash: each click skips one picture; the game must live through all of them.
sleep 2
xdotool windowfocus "$window" 2>/dev/null || true
xdotool mousemove 512 384
for _ in $(seq 1 8); do
  xdotool click 1
  sleep 0.5
  kill -0 "$pid" 2>/dev/null || { echo "the game ended during the splash"; cat "$work/program.out"; exit 1; }
done
sleep 1

"$xtool" close "$title"
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || { echo "the game ended with status $status"; cat "$work/program.out"; exit 1; }
echo "the game started, took the clicks and closed"
