#!/usr/bin/env bash
# Runs a command under a virtual X server of its own: the server picks a free display itself
# (-displayfd), so tests that start at the same moment never share one.
# Usage: with-xserver.sh <width>x<height> <command> [args...]
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 <width>x<height> <command> [args...]" >&2; exit 2; }
size=$1
shift
displayfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$displayfile" 2>/dev/null &
xpid=$!
trap 'kill "$xpid" 2>/dev/null; wait "$xpid" 2>/dev/null; rm -f "$displayfile"' EXIT
for _ in $(seq 1 100); do
  [ -s "$displayfile" ] && break
  kill -0 "$xpid" 2>/dev/null || { echo "the X server did not start" >&2; exit 1; }
  sleep 0.1
done
[ -s "$displayfile" ] || { echo "the X server gave no display" >&2; exit 1; }
DISPLAY=":$(head -n1 "$displayfile")" "$@"
