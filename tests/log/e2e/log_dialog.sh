#!/usr/bin/env bash
# End to end: the log windows on the real backend under an X server of their own. They open at
# their places and sizes, the log window shows its lines with the newest selected, and each
# closes on its own: by a close request, by Escape, by Return.
# Usage: log_dialog.sh <dialog program> <X window tool> <scratch folder>
set -euo pipefail

if [ "${1:-}" != "--inner" ]; then
  [ $# -eq 3 ] || { echo "usage: $0 <dialog program> <X window tool> <scratch folder>"; exit 2; }
  exec "$(dirname "$0")/../../support/with-xserver.sh" 1024x768 timeout 90 bash "$0" --inner "$@"
fi
shift
program=$1
xtool=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
cd "$work"

"$program" >program.out 2>&1 &
pid=$!
for _ in $(seq 1 200); do
  grep -q '^ready$' program.out && break
  kill -0 "$pid" 2>/dev/null || { echo "program ended early"; cat program.out; exit 1; }
  sleep 0.1
done
grep -q '^ready$' program.out || { echo "program not ready"; cat program.out; kill "$pid"; exit 1; }

# Place and size in pixels: dialog units of an 8-point font, 6 x 13 pixels per 4 x 8 units.
check_geometry() {
  local id x width height info
  id=$("$xtool" find "$1") || { echo "no window '$1'"; return 1; }
  info=$(xwininfo -id "$id")
  x=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
  width=$(awk '/Width:/ {print $2}' <<<"$info")
  height=$(awk '/Height:/ {print $2}' <<<"$info")
  [ "$x $width $height" = "$2 $3 $4" ] || { echo "'$1' at x $x, ${width}x${height}; expected x $2, $3x$4"; return 1; }
}
check_geometry "Log Dialog" 0 285 373
check_geometry "Output Dialog" 300 285 373
check_geometry "Trace Dialog" 600 286 373

# The newest line is selected, so the log window shows the selection colour; the empty output
# window does not.
sleep 0.3
import -window "$("$xtool" find "Log Dialog")" log.png
import -window "$("$xtool" find "Output Dialog")" output.png
# The colour lists are read whole first: grep -q stops at its first match, and a list cut short
# would fail the pipeline.
log_colours=$(convert log.png -format %c histogram:info:-)
output_colours=$(convert output.png -format %c histogram:info:-)
grep -qi '#3366CC' <<<"$log_colours" || { echo "no selected line in the log window"; exit 1; }
if grep -qi '#3366CC' <<<"$output_colours"; then
  echo "the output window shows a selection"; exit 1
fi
# Black text in the log window's list.
grep -qi '#000000' <<<"$log_colours" || { echo "no text in the log window"; exit 1; }

wait_closed() {
  for _ in $(seq 1 100); do
    grep -q "^$1 closed" program.out && return 0
    sleep 0.1
  done
  echo "'$1' did not close"; cat program.out; return 1
}
"$xtool" close "Log Dialog"
wait_closed "Log Dialog"
out=$("$xtool" find "Output Dialog")
xdotool windowfocus --sync "$out"
xdotool key Escape
wait_closed "Output Dialog"
trace=$("$xtool" find "Trace Dialog")
xdotool windowfocus --sync "$trace"
xdotool key Return
wait_closed "Trace Dialog"

status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || { echo "program ended with status $status"; cat program.out; exit 1; }
grep -q '^Log Dialog closed with 3 lines$' program.out || { cat program.out; exit 1; }
grep -q '^Output Dialog closed with 0 lines$' program.out || { cat program.out; exit 1; }
grep -q '^Trace Dialog closed with 0 lines$' program.out || { cat program.out; exit 1; }
for line in "first line" "second line" "after Log Dialog" "after Trace Dialog"; do
  grep -q ": $line"$'\r'"\$" log.log || { echo "log.log lacks '$line'"; cat log.log; exit 1; }
done
# The Windows-1252 line reaches the file byte for byte.
LC_ALL=C grep -q $': third line: caf\xe9 \x80 5 Gr\xf6\xdfe\r$' log.log || { echo "log.log lacks the Windows-1252 line"; cat log.log; exit 1; }
echo "log windows: placed, painted and closed"
