#!/usr/bin/env bash
# End to end: the shell program opens its window under a virtual X server of its own, the
# window carries the program's title and the game area's size, and the program ends with
# status 0 after OnDestroy when it is asked to stop. Every wait is bounded.
# Modes: close (a close request from X, as a window manager sends it), term (SIGTERM),
# input (a real click at a client position, logged with that position, then Escape), typing
# (real key presses, each logged with its virtual key and the character it typed), fullscreen
# (the window covers the desktop and a click at its middle is the game area's middle), switch
# (F switches to full screen and back, centred again).
# Usage: shell_window.sh <mode> <shell program> <X window tool> <scratch folder>
set -euo pipefail

if [ "${1:-}" = "report-headless" ]; then
  # No display at all: the report cannot be shown, so it answers Cancel at once (status 255),
  # after writing "Assert.txt".
  [ $# -eq 4 ] || exit 2
  rm -rf "$4" && mkdir -p "$4" && cd "$4"
  program=$2
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u BRANNOX_REPORT_ANSWER BRANNOX_SHELL_REPORT=1 \
    timeout 30 "$program" >program.out 2>&1 || status=$?
  [ "$status" -eq 255 ] || { echo "status $status, expected 255"; cat program.out; exit 1; }
  grep -q "Shell report check" Assert.txt || { echo "no Assert.txt"; exit 1; }
  grep -q "ERROR NOTIFICATION..." program.out || { echo "the report is not on stderr"; cat program.out; exit 1; }
  echo "report-headless: status 255, report written"
  exit 0
fi

if [ "${1:-}" = "no-display" ]; then
  # No display, or one with no server behind it: SDL's drivers that show nothing are refused, so
  # the program ends at once with status 255 (-1) and says why.
  [ $# -eq 4 ] || exit 2
  rm -rf "$4" && mkdir -p "$4" && cd "$4"
  program=$2
  for setting in "-u DISPLAY" "DISPLAY=:no-server" "-u DISPLAY SDL_VIDEODRIVER=offscreen" \
                 "-u DISPLAY SDL_VIDEODRIVER=dummy"; do
    status=0
    # shellcheck disable=SC2086
    env -u WAYLAND_DISPLAY -u BRANNOX_HEADLESS_VIDEO $setting SDL_AUDIODRIVER=dummy \
      timeout 30 "$program" >program.out 2>&1 || status=$?
    [ "$status" -eq 255 ] || { echo "$setting: status $status, expected 255"; cat program.out; exit 1; }
    grep -q '^No display: the "[a-z]*" video driver shows no window' program.out ||
      { echo "$setting: no message on stderr"; cat program.out; exit 1; }
  done
  echo "no-display: status 255 and the message, for every setting"
  exit 0
fi

if [ "${1:-}" != "--inner" ]; then
  [ $# -eq 4 ] || { echo "usage: $0 <close|term|input|report|report-headless> <shell program> <X window tool> <scratch folder>"; exit 2; }
  # An X server of this test's own; it picks a free display itself, so tests may run in parallel.
  exec "$(dirname "$0")/../support/with-xserver.sh" 1024x768 timeout 90 bash "$0" --inner "$@"
fi
shift
mode=$1
program=$2
xtool=$3
work=$4
title="Brannox Shell E2E $$"

rm -rf "$work"
mkdir -p "$work"
cd "$work"

report() {
  # The box shows before any window of the program; Escape answers Cancel, which ends the
  # process at once with -1 (status 255).
  env -u BRANNOX_REPORT_ANSWER BRANNOX_SHELL_REPORT=1 BRANNOX_SHELL_TITLE="$title" SDL_AUDIODRIVER=dummy \
    timeout 60 "$program" >program.out 2>&1 &
  pid=$!
  box=""
  for _ in $(seq 1 200); do
    if box=$("$xtool" find "ERROR NOTIFICATION...") && [ -n "$box" ]; then
      break
    fi
    kill -0 "$pid" 2>/dev/null || { echo "program ended without a box"; cat program.out; return 1; }
    sleep 0.1
  done
  [ -n "$box" ] || { echo "no report box"; kill "$pid"; return 1; }
  if "$xtool" find "$title" >/dev/null; then
    echo "the program's window exists while the start-up report is open"; kill "$pid"; return 1
  fi
  sleep 0.3
  # Still waiting for an answer.
  kill -0 "$pid" 2>/dev/null || { echo "the box did not block"; return 1; }
  xdotool windowfocus --sync "$box"
  xdotool key Escape
  status=0
  wait "$pid" || status=$?
  [ "$status" -eq 255 ] || { echo "status $status, expected 255"; cat program.out; return 1; }
  expected=$(printf 'DLL Name:\r\n  Brannox.dll\r\n\r\nDeSrciption:\r\n  Shell report check\r\n\r\nFile:\r\n  tests/e2e/ShellProgram.cpp\r\n\r\nLine:\r\n')
  head -c ${#expected} Assert.txt | cmp -s - <(printf '%s' "$expected") || { echo "Assert.txt differs:"; od -c Assert.txt | head; return 1; }
  echo "report: box shown and answered, status 255"
}

inner() {
  windowed=1
  [ "$mode" = fullscreen ] && windowed=0
  BRANNOX_SHELL_TITLE="$title" BRANNOX_SHELL_WINDOWED=$windowed BRANNOX_REPORT_ANSWER=cancel SDL_AUDIODRIVER=dummy \
    timeout 60 "$program" >program.out 2>&1 &
  pid=$!
  found=""
  for _ in $(seq 1 200); do
    # Found once it is shown (the program makes it hidden and styles it first).
    if found=$("$xtool" find "$title") && [ -n "$found" ] && xwininfo -id "$found" | grep -q IsViewable; then
      break
    fi
    found=""
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "program ended before its window appeared"; cat program.out; wait "$pid" || true; return 1
    fi
    sleep 0.1
  done
  if [ -z "$found" ]; then
    echo "no window titled '$title'"; kill "$pid"; return 1
  fi
  want="800x600"
  [ "$mode" = fullscreen ] && want="1024x768"
  for _ in $(seq 1 20); do
    geometry=$(xwininfo -id "$found")
    width=$(awk '/Width:/ {print $2}' <<<"$geometry")
    height=$(awk '/Height:/ {print $2}' <<<"$geometry")
    [ "${width}x${height}" = "$want" ] && break
    sleep 0.1
  done
  if [ "${width}x${height}" != "$want" ]; then
    echo "window is ${width}x${height}, expected $want"; kill "$pid"; return 1
  fi
  # Let a few frames run first.
  sleep 0.5
  case "$mode" in
    close) "$xtool" close "$title" ;;
    term) kill -TERM "$pid" ;;
    input)
      xdotool windowfocus --sync "$found"
      xdotool mousemove --window "$found" --sync 123 45
      sleep 0.2
      xdotool click 1
      sleep 0.3
      xdotool key Escape
      ;;
    fullscreen)
      # The desktop's middle is the middle of the game area.
      xdotool windowfocus --sync "$found"
      # A new X server starts with the pointer in the middle; --sync waits for a movement.
      xdotool mousemove --sync 100 100
      xdotool mousemove --sync 512 384
      sleep 0.2
      xdotool click 1
      sleep 0.3
      xdotool key Escape
      ;;
    switch)
      for want in 1024x768+0+0 800x600+112+84 1024x768+0+0; do
        # A mode switch may remap the window, and X then moves the focus away from it.
        xdotool windowfocus --sync "$found"
        xdotool key f
        got=""
        # Under a loaded machine (the sanitizer build, tests in parallel) a switch can take seconds.
        for _ in $(seq 1 100); do
          got=$(xwininfo -id "$found" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
                                              /Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h "+" x "+" y}')
          [ "$got" = "$want" ] && break
          sleep 0.1
        done
        [ "$got" = "$want" ] || { echo "after F the window is $got, expected $want"; kill "$pid"; return 1; }
        # The next press must fall in a later frame than this one's (the switch pauses a frame).
        sleep 0.3
      done
      xdotool key Escape
      ;;
    typing)
      xdotool windowfocus --sync "$found"
      for key in a shift+b 1 Return Escape; do
        xdotool key "$key"
        sleep 0.1
      done
      ;;
    *) echo "unknown mode $mode"; kill "$pid"; return 1 ;;
  esac
  status=0
  wait "$pid" || status=$?
  if [ "$status" -ne 0 ]; then
    echo "program ended with status $status"; cat program.out; return 1
  fi
  grep -q "Creating DirectInput" log.log || { echo "log.log lacks the input line"; cat log.log; return 1; }
  grep -q "Shell program closing" log.log || { echo "OnDestroy did not run"; cat log.log; return 1; }
  if [ "$mode" = input ]; then
    grep -q "Click at 123,45"$'\r' log.log || { echo "no click at 123,45"; cat log.log; return 1; }
  fi
  if [ "$mode" = fullscreen ]; then
    grep -q "Click at 400,300"$'\r' log.log || { echo "no click at 400,300"; cat log.log; return 1; }
  fi
  if [ "$mode" = typing ]; then
    # Letters by their layout, Shift honoured, the generic and the left Shift, no text for Enter.
    for line in "Key 41 char 61" "Key 42 char 42" "Key 10 char 00" "Key A0 char 00" "Key 31 char 31" \
                "Key 0D char 00" "Key 1B char 00"; do
      grep -q "$line"$'\r' log.log || { echo "missing '$line'"; cat log.log; return 1; }
    done
  fi
  echo "$mode: window '$title' ${width}x${height} ended with status 0"
}
if [ "$mode" = report ]; then
  report
else
  inner
fi
