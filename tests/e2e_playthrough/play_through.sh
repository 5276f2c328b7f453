#!/usr/bin/env bash
# End to end: the game played as a person plays it, from its run folder under a virtual X server
# of its own (of the game's size: the first start fills the screen), with real X input and real
# pixels. A first player is named, the tips are turned off in the options, a new game goes
# through the story to the map; the first level is played to a win by clicks chosen from the
# pixels of the field (FieldLook), the statistics are confirmed and the second level started; a close request from X ends the game. Started again, "Continue"
# leads to the second level: its field has the same shape as when it was first started, which
# is not the first level's. Every stage saves a screenshot, and so do the scenes and first fields
# of the other locations (reached through their progress files); a contact page shows them all.
# Typed text goes in one character at a time with a pause (the game keeps one typed character
# a frame). Failure reports are answered "ok". Every wait is bounded.
# Usage: play_through.sh <run folder> <X window tool> <FieldLook> <scratch folder>
set -euo pipefail

if [ "${1:-}" != "--inner" ]; then
  [ $# -eq 4 ] || { echo "usage: $0 <run folder> <X window tool> <FieldLook> <scratch folder>"; exit 2; }
  here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
  exec timeout 330 "$here/../support/with-xserver.sh" 800x600 bash "$0" --inner "$@"
fi
shift
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
run=$1
xtool=$2
look=$3
work=$4
title="Vellmora"

rm -rf "$work"
mkdir -p "$work/home" "$work/data" "$work/shots"
start=$(date +%s.%N)
stamp() { awk -v now="$(date +%s.%N)" -v start="$start" -v what="$1" 'BEGIN { printf "%6.1f s  %s\n", now - start, what }'; }

pid=""
window=""
launch() {
  (cd "$run" && HOME="$work/home" XDG_DATA_HOME="$work/data" LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy \
    BRANNOX_REPORT_ANSWER=ok exec timeout 200 ./vellmora >>"$work/program.out" 2>&1) &
  pid=$!
  window=""
  for _ in $(seq 1 300); do
    window=$("$xtool" find "$title" 2>/dev/null || true)
    [ -n "$window" ] && break
    alive || fail "the game ended before its window appeared"
    sleep 0.1
  done
  [ -n "$window" ] || fail "no window titled '$title'"
}
alive() { kill -0 "$pid" 2>/dev/null; }
# A close request from X; the game must end with status 0.
close_game() {
  "$xtool" close "$title"
  local status=0
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || fail "the game ended with status $status at $1"
}
fail() {
  echo "FAILED: $1"
  shot "failure"
  cat "$work/program.out" 2>/dev/null || true
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  exit 1
}

n=0
shot() {
  n=$((n + 1))
  local name
  name=$(printf '%02d-%s.png' "$n" "$1")
  [ -n "$window" ] && import -window "$window" "$work/shots/$name" 2>/dev/null || true
}
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
# Whether the pixel at (x, y) has each of red, green and blue within the given bounds.
pixel_in() {
  local rgb
  rgb=$("$look" "$window" pixel "$1" "$2") || return 1
  set -- $rgb "${@:3}"
  [ "$1" -ge "$4" ] && [ "$1" -le "$5" ] && [ "$2" -ge "$6" ] && [ "$2" -le "$7" ] && [ "$3" -ge "$8" ] &&
    [ "$3" -le "$9" ]
}
# Waits (at most $1 tenths of a second) until the pixel test of the rest holds.
wait_pixel() {
  local tenths=$1
  shift
  for _ in $(seq 1 "$tenths"); do
    pixel_in "$@" && return 0
    alive || return 1
    sleep 0.1
  done
  return 1
}
# The field as FieldLook reads it (its rows, then its answer).
field() { "$look" "$window"; }
# The shape of the field: where a figure stands, and where on a target.
field_shape() { field | head -n 14 | tr 'ROYGBP?roygbp' 'xxxxxxxtttttt'; }

# The light inside of a dialog window, the lit top of a gold button.
light=(225 255 212 255 232 255)
gold=(230 255 200 255 150 230)

menu() {
  # Through the splash: a click a picture, until the menu or the name dialog shows.
  stamp "loading and splash"
  sleep 1
  shot "loading"
  for _ in $(seq 1 40); do
    click 400 300
    sleep 0.4
    pixel_in 190 300 "${light[@]}" || pixel_in 350 255 "${gold[@]}" && break
    alive || fail "the game ended during the splash"
  done
}

# First start.
launch
menu
wait_pixel 50 190 300 "${light[@]}" || fail "no name dialog"
stamp "the first player's name"
click 400 310
xdotool type --delay 150 ada
sleep 0.5
shot "name"
click 400 398
wait_pixel 50 350 255 "${gold[@]}" || fail "no main menu after the name"
sleep 0.5
stamp "main menu"
shot "main-menu"

# The options: no tips, so no tutorial window covers the field.
click 400 392
wait_pixel 50 190 300 "${light[@]}" || fail "no options window"
sleep 0.5
click 230 394
sleep 0.5
shot "options"
click 400 452
wait_pixel 50 350 255 "${gold[@]}" || fail "no main menu after the options"

# A new game: the story, a click a moment once it is written, until the map's Play button.
stamp "the story"
click 400 265
sleep 3
shot "story"
ready=""
for _ in $(seq 1 60); do
  sleep 1
  if pixel_in 640 545 "${gold[@]}"; then ready=1; break; fi
  click 400 300
  alive || fail "the game ended during the story"
done
[ -n "$ready" ] || fail "the map's Play button did not come"
stamp "the map"
sleep 1
shot "map"
click 688 560

# Into the location: its scene, then a click starts the level.
start_level() {
  sleep 4
  shot "$1-scene"
  for _ in $(seq 1 20); do
    click 790 590
    sleep 1
    case $(field | tail -n 1) in
    nofield) ;;
    *) return 0 ;;
    esac
  done
  fail "no field at $1"
}
start_level "level1"
stamp "level 1 started"
sleep 1
shape1=$(field_shape)
shot "level1"

# Play by the pixels: a look, a click on the largest group, the pointer off the field.
won=""
clicks=0
for _ in $(seq 1 400); do
  alive || fail "the game ended during the first level"
  answer=$(field | tail -n 1)
  set -- $answer
  case $1 in
  click)
    click "$2" "$3"
    xdotool mousemove --window "$window" 790 560
    clicks=$((clicks + 1))
    [ "$clicks" -eq 10 ] && shot "level1-played"
    sleep 0.3
    ;;
  nofield)
    # The statistics window over the dimmed field.
    if pixel_in 190 300 "${light[@]}"; then won=1; break; fi
    sleep 0.3
    ;;
  *) sleep 0.2 ;;
  esac
done
[ -n "$won" ] || fail "the first level was not won after $clicks clicks"
stamp "level 1 won after $clicks clicks"
sleep 3
shot "statistics"
click 400 464
sleep 1
start_level "level2"
stamp "level 2 started"
sleep 1
shape2=$(field_shape)
shot "level2"
[ "$shape1" != "$shape2" ] || fail "the second level has the first level's field"

# A close request from X ends the game with status 0.
close_game "the first close"
stamp "closed"

# Started again: "Continue" leads to the second level.
launch
menu
wait_pixel 50 350 255 "${gold[@]}" || fail "no main menu at the second start"
shot "main-menu-again"
click 400 265
sleep 1.5
shot "continue"
stamp "continue"
click 290 402
start_level "continued"
sleep 1
shape3=$(field_shape)
shot "continued"
[ "$shape3" = "$shape2" ] || fail "Continue did not lead to the second level"
stamp "the second level continued"
close_game "the second close"

# The other locations for the gallery: each reached through its progress file, its scene and
# its first field.
. "$here/progress.sh"
for location in 2 3 4 5; do
  [ -f "$work/data/Vellmora/User0.dat" ] || fail "no progress file"
  write_progress "$work/data/Vellmora/User0.dat" "$location" 0
  launch
  menu
  wait_pixel 50 350 255 "${gold[@]}" || fail "no main menu at location $location"
  click 400 265
  sleep 1.5
  click 290 402
  start_level "location$location"
  sleep 1
  shot "location$location"
  close_game "location $location"
  stamp "location $location shown"
done

# The contact page, and the same as one picture.
montage "$work/shots"/*.png -tile 6x -geometry 266x200+3+3 -background '#222' "$work/contact.png" 2>/dev/null || true
{
  echo "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Play-through</title>"
  echo "<style>body{background:#222;color:#eee;font-family:sans-serif}figure{display:inline-block;margin:6px}"
  echo "img{width:320px;border:1px solid #555}</style></head><body><h1>Play-through, real pixels</h1>"
  echo "<p>The game under a virtual X server, played with real X input. The headless play-through draws on the recording device, which keeps no pixels to show.</p>"
  for file in "$work/shots"/*.png; do
    base=$(basename "$file")
    echo "<figure><img src=\"shots/$base\"><figcaption>${base%.png}</figcaption></figure>"
  done
  echo "</body></html>"
} >"$work/index.html"
echo "played through: the first level won in $clicks clicks, the second continued; contact page $work/index.html"
