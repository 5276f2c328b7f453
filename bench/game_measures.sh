#!/usr/bin/env bash
# Measures of the real game under a virtual X server of its own, taken with public tools only:
# /proc (memory, CPU time), xdotool (input), the X window tool and the pixel reader of the
# end-to-end tests (window and screen state), GNU time (the peak memory of the whole run) and the
# software GL driver's own frame counter (its heads-up display, hidden, writing its values to a
# file: GALLIUM_HUD_DUMP_DIR).
#   start-up to the first frame and to the main menu (clicks through the splash as fast as it
#   takes them), peak memory at the main menu and on a play screen, frames per second at the
#   main menu, in each location's scene and on its play screen with a full field, CPU use while
#   the main menu stands idle.
# Each location is reached through its progress file, as a player who got there continues.
# Usage: bench/game_measures.sh <build folder> [<scratch folder>]
set -euo pipefail

if [ "${1:-}" != "--inner" ]; then
  [ $# -ge 1 ] || { echo "usage: $0 <build folder> [<scratch folder>]"; exit 2; }
  build=$(cd "$1" && pwd)
  here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
  exec timeout 600 "$here/../tests/support/with-xserver.sh" 800x600 bash "$0" --inner "$build" \
    "${2:-$build/game-measures}"
fi
. "$(dirname "${BASH_SOURCE[0]}")/../tests/e2e_playthrough/progress.sh"
build=$2
work=$3
run=$build/run
xtool=$build/tests/e2e_xwindow
look=$build/tests/e2e_fieldlook
title="Vellmora"
command -v xdotool >/dev/null || { echo "xdotool is needed"; exit 1; }
[ -x /usr/bin/time ] || { echo "GNU time (/usr/bin/time) is needed"; exit 1; }
rm -rf "$work"
mkdir -p "$work/home" "$work/data"

now() { date +%s.%N; }
since() { awk -v a="$(now)" -v b="$1" 'BEGIN { printf "%.2f", a - b }'; }

pid=""
window=""
launch() {
  : >"$work/program.out"
  rm -rf "$work/hud"
  mkdir -p "$work/hud"
  (cd "$run" && HOME="$work/home" XDG_DATA_HOME="$work/data" LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_HUD=fps \
    GALLIUM_HUD_VISIBLE=false GALLIUM_HUD_DUMP_DIR="$work/hud" SDL_AUDIODRIVER=dummy BRANNOX_REPORT_ANSWER=ok \
    exec /usr/bin/time -v -o "$work/time.txt" ./vellmora \
    >"$work/program.out" 2>&1) &
  local shell=$!
  launched=$(now)
  window=""
  for _ in $(seq 1 600); do
    window=$("$xtool" find "$title" 2>/dev/null || true)
    [ -n "$window" ] && break
    sleep 0.05
  done
  [ -n "$window" ] || { echo "no window"; exit 1; }
  # The shell became GNU time, whose child is the game.
  pid=""
  for _ in $(seq 1 50); do
    pid=$(pgrep -P "$shell" -x vellmora || true)
    [ -n "$pid" ] && break
    sleep 0.05
  done
  [ -n "$pid" ] || { echo "no game process"; exit 1; }
}
pixel_in() {
  local rgb
  rgb=$("$look" "$window" pixel "$1" "$2" 2>/dev/null) || return 1
  set -- $rgb "${@:3}"
  [ "$1" -ge "$4" ] && [ "$1" -le "$5" ] && [ "$2" -ge "$6" ] && [ "$2" -le "$7" ] && [ "$3" -ge "$8" ] &&
    [ "$3" -le "$9" ]
}
light=(225 255 212 255 232 255)
gold=(230 255 200 255 150 230)
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
peak_kb() { awk '/^VmHWM/ { print $2 }' "/proc/$pid/status"; }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
# The driver's frame rate over the next seconds: the mean of the values its heads-up display
# writes each period.
fps() {
  local from
  from=$(cat "$work/hud/fps" 2>/dev/null | wc -l)
  sleep "$1"
  tail -n +"$((from + 1))" "$work/hud/fps" 2>/dev/null | awk '{ s += $1; n++ } END { if (n) printf "%.1f", s / n; else printf "n/a" }'
}
# A close request, then the wait until the game has ended (a start meanwhile would only bring the
# old window forward); one that does not end is stopped.
close_game() {
  "$xtool" close "$title" >/dev/null 2>&1 || true
  for _ in $(seq 1 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    echo "the game did not end at a close request"
    kill "$pid"
  fi
  for _ in $(seq 1 100); do "$xtool" find "$title" >/dev/null 2>&1 || break; sleep 0.1; done
  sleep 0.5
}
through_splash() {
  for _ in $(seq 1 200); do
    pixel_in 190 300 "${light[@]}" && return 0
    pixel_in 350 255 "${gold[@]}" && ! pixel_in 190 300 "${light[@]}" && return 0
    click 400 300
    sleep 0.1
  done
  import -window "$window" "$work/splash.png" 2>/dev/null || true
  echo "the splash did not end (last look: $work/splash.png)"
  exit 1
}

# First start: the first frame (the loading picture), the splash, the name dialog.
launch
for _ in $(seq 1 400); do
  rgb=$("$look" "$window" pixel 400 300 2>/dev/null || echo "0 0 0")
  [ "$rgb" != "0 0 0" ] && break
  sleep 0.02
done
first=$(since "$launched")
through_splash
menu=$(since "$launched")
echo "start-up to the first frame: $first s; to the main menu (first start): $menu s"
click 400 310
xdotool type --delay 150 bench
click 400 398
sleep 2
echo "peak memory at the main menu: $(peak_kb) kB"
echo "frames per second at the main menu: $(fps 5)"
ticks=$(cpu_ticks)
sleep 10
hz=$(getconf CLK_TCK)
echo "CPU use at the idle main menu: $(awk -v t="$(( $(cpu_ticks) - ticks ))" -v hz="$hz" 'BEGIN { printf "%.0f", 100 * t / hz / 10 }') % of one core"
# The options: no tips, so no tutorial window covers a field.
click 400 392
sleep 1
click 230 394
sleep 0.5
click 400 452
sleep 1
close_game

for location in 1 2 3 4 5; do
  write_progress "$work/data/Vellmora/User0.dat" "$location" 0
  launch
  through_splash
  [ "$location" -eq 1 ] && echo "start-up to the main menu (a known player): $(since "$launched") s"
  sleep 1
  click 400 265
  sleep 1.5
  # Continue.
  click 290 402
  sleep 4
  echo "location $location: scene $(fps 5) frames per second"
  import -window "$window" "$work/location$location-scene.png" 2>/dev/null || true
  click 790 590
  sleep 2
  echo "location $location: play screen, full field $(fps 5) frames per second"
  import -window "$window" "$work/location$location-play.png" 2>/dev/null || true
  [ "$location" -eq 1 ] && echo "peak memory on a play screen: $(peak_kb) kB"
  close_game
done
echo "peak memory of the last run (GNU time): $(awk -F': ' '/Maximum resident/ { print $2 }' "$work/time.txt") kB"
echo "what each location showed: $work/location*-scene.png, $work/location*-play.png"
