#!/usr/bin/env bash
# End to end: the GUI program shows one button in a window under a virtual X server of its own
# (tests/support/with-xserver.sh picks a free display); one real click on it, sent through X by xdotool, gives
# exactly one clicked message. Every wait is bounded.
# Usage: gui_click.sh <program> <scratch folder>
set -euo pipefail

if [ "${1:-}" != "--inner" ]; then
  [ $# -eq 2 ] || { echo "usage: $0 <program> <scratch folder>"; exit 2; }
  here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
  exec timeout 100 "$here/../support/with-xserver.sh" 1024x768 bash "$0" --inner "$@"
fi
shift
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
program=$1
work=$2
title="Brannox GUI E2E $$"

rm -rf "$work"
mkdir -p "$work"
cd "$work"
# The button covers (300, 250) to (500, 350) of the 800 x 600 game area.
cat >click.gui <<'LAYOUT'
ClickWindow = {
  Image = "empty", Pos = {400, 300}, SrcRect = {0, 0, 400, 300}, HAlign = "center", VAlign = "center",
  { Type = "button", Name = "Click_Me", Image = "empty", Pos = {100, 100},
    Normal = {0, 0, 200, 100}, Over = {0, 0, 200, 100}, Pressed = {0, 0, 200, 100} },
}
LAYOUT

BRANNOX_GUI_TITLE="$title" BRANNOX_REPORT_ANSWER=cancel SDL_AUDIODRIVER=dummy \
  LSAN_OPTIONS="suppressions=$here/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}" \
  timeout 60 "$program" >program.out 2>&1 &
pid=$!
window=""
for _ in $(seq 1 200); do
  window=$(xdotool search --name "^$title\$" 2>/dev/null | head -n1 || true)
  [ -n "$window" ] && break
  kill -0 "$pid" 2>/dev/null || { echo "program ended before its window appeared"; cat program.out; exit 1; }
  sleep 0.1
done
[ -n "$window" ] || { echo "no window titled '$title'"; kill "$pid"; exit 1; }

# A few frames first, then the pointer onto the button, one press and one release.
sleep 0.5
xdotool windowfocus "$window" || true
xdotool mousemove --window "$window" 400 300
sleep 0.3
xdotool click 1

status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || { echo "program ended with status $status"; cat program.out; cat log.log 2>/dev/null; exit 1; }
grep -q "Window read with 1 controls" log.log || { echo "the window was not read"; cat log.log; exit 1; }
clicks=$(grep -c "Clicked Click_Me" log.log || true)
[ "$clicks" -eq 1 ] || { echo "$clicks click messages, expected 1"; cat log.log; exit 1; }
grep -q "Program closing" log.log || { echo "OnDestroy did not run"; cat log.log; exit 1; }
echo "one click, one message"
