#!/usr/bin/env bash
# A saving process killed at random moments: after every kill the record is one whole round, and
# the rounds never go back. Usage: save_kill.sh <long_save_loop program> [kills, default 650]
set -euo pipefail
program=$1
kills=${2:-650}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
file=$work/Record.dat
last=0
for ((i = 1; i <= kills; i++)); do
  "$program" "$file" &
  pid=$!
  # 1 to 40 ms: inside the open, the write, the sync or the rename of some round.
  sleep "0.0$(printf '%02d' $((RANDOM % 40 + 1)))"
  kill -9 "$pid"
  wait "$pid" 2>/dev/null || true
  status=0
  round=$("$program" "$file" --check) || status=$?
  if [ "$status" -eq 2 ] && [ "$last" -eq 0 ]; then
    continue # killed before its first save
  fi
  [ "$status" -eq 0 ] || { echo "kill $i: $round"; exit 1; }
  [ "$round" -ge "$last" ] || { echo "kill $i: round $round after round $last"; exit 1; }
  last=$round
done
echo "$kills kills, every file one whole round (last round $last)"
