#!/usr/bin/env bash
# End to end: the game as a player starts it, from its run folder, under a virtual X server of
# its own. Its window must appear, take clicks through the splash, and end with status 0 after a
# close request from X; it carries the game's icon; a second start meanwhile ends at once.
# Failure reports are answered "ok", as a player pressing on would. Every wait is bounded.
# Usage: game_run.sh <run folder> <X window tool> <scratch folder>
set -euo pipefail

if [ "${1:-}" != "--inner" ]; then
  [ $# -eq 3 ] || { echo "usage: $0 <run folder> <X window tool> <scratch folder>"; exit 2; }
  here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
  exec timeout 150 "$here/../support/with-xserver.sh" 1024x768 bash "$0" --inner "$@"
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
HOME="$work/home" XDG_DATA_HOME="$work/data" LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy \
  BRANNOX_REPORT_ANSWER=ok \
  LSAN_OPTIONS="suppressions=$here/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}" \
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

# A second start of the same user ends at once with status 0 and leaves the first running.
second=0
HOME="$work/home" XDG_DATA_HOME="$work/data" LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy \
  BRANNOX_REPORT_ANSWER=ok timeout 20 ./vellmora >"$work/second.out" 2>&1 || second=$?
[ "$second" -eq 0 ] || { echo "the second start ended with status $second"; cat "$work/second.out"; exit 1; }
kill -0 "$pid" 2>/dev/null || { echo "the first copy ended at the second start"; cat "$work/program.out"; exit 1; }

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
