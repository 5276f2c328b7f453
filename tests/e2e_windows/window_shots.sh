#!/usr/bin/env bash
# End to end: the window pictures program under a virtual X server of its own, with the pointer
# parked in the corner; every picture it promises must be there and show more than one colour,
# and the pictures become one contact page. Every wait is bounded.
# Usage: window_shots.sh <program> <run folder> <scratch folder> <contact page> <label font>
set -euo pipefail

if [ "${1:-}" != "--inner" ]; then
  [ $# -eq 5 ] || { echo "usage: $0 <program> <run folder> <scratch folder> <contact page> <label font>"; exit 2; }
  here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
  exec timeout 170 "$here/../support/with-xserver.sh" 800x600 bash "$0" --inner "$@"
fi
shift
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
program=$1
run=$2
work=$3
page=$4
font=$5

rm -rf "$work"
mkdir -p "$work/shots" "$work/home"
cd "$work"
xdotool mousemove 799 599 || true
status=0
HOME="$work/home" XDG_DATA_HOME="$work/home" LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy \
  BRANNOX_REPORT_ANSWER=ok \
  LSAN_OPTIONS="suppressions=$here/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}" \
  timeout 150 "$program" "$run" "$work/shots" >program.out 2>&1 || status=$?
[ "$status" -eq 0 ] || { echo "the program ended with status $status"; cat program.out; exit 1; }
[ ! -e Assert.txt ] || { echo "failure reports:"; cat Assert.txt; exit 1; }

promised=$(sed -n 's/^\([0-9][0-9]*\) pictures$/\1/p' program.out | tail -n1)
shopt -s nullglob
shots=(shots/*.ppm)
[ -n "$promised" ] && [ "$promised" -gt 0 ] || { echo "no pictures promised"; cat program.out; exit 1; }
[ "${#shots[@]}" -eq "$promised" ] || { echo "${#shots[@]} pictures, $promised promised"; cat program.out; exit 1; }
for shot in "${shots[@]}"; do
  colours=$(convert "$shot" -format '%k' info:)
  [ "$colours" -gt 16 ] || { echo "$shot shows $colours colours"; exit 1; }
done

montage -label '%t' -font "$font" -pointsize 18 -tile 5x -geometry 800x600+6+6 -background '#202020' -fill white \
  "${shots[@]}" "$page"
[ -s "$page" ] || { echo "no contact page"; exit 1; }
echo "${#shots[@]} windows on $page"
