#!/usr/bin/env bash
# Runs the scene pictures program under a virtual X server of its own and puts its pictures on one
# contact page. Usage: scene_shots.sh <run folder> <program> <output folder>
set -euo pipefail
run=$(realpath -m "$1")
program=$(realpath -m "$2")
out=$(realpath -m "$3")
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$out"
mkdir -p "$out"
cd "$out"
status=0
"$here/../support/with-xserver.sh" 800x600 \
  env LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe SDL_AUDIODRIVER=dummy BRANNOX_REPORT_ANSWER=cancel \
      LSAN_OPTIONS=suppressions=$here/../e2e_render/lsan.supp:print_suppressions=0 \
      "$program" "$run" "$out" || status=$?
if [ -e Assert.txt ]; then
  echo "a failure report was raised:" >&2
  cat Assert.txt >&2
  status=1
fi
shots=(*.png)
if [ ! -e "${shots[0]}" ]; then
  echo "no pictures were made" >&2
  exit 1
fi
montage -label '%t' -font DejaVu-Sans -pointsize 14 "${shots[@]}" -tile 3x -geometry 400x300+6+6 -background '#202020' \
  -fill white scenes_contact.png
[ -s scenes_contact.png ] || { echo "no contact page" >&2; exit 1; }
exit $status
