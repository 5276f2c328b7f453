#!/usr/bin/env bash
# The engine's drawing speed against a bare OpenGL program drawing the same scene: both run
# alternately (A B B A in every round) under one virtual X server with Mesa's software
# rasteriser, pinned to the same processors with the same number of rasteriser threads, and the
# ratio engine / bare of the summed frame rates is printed for each case. The first scene's
# pictures of both are compared pixel by pixel.
# Usage: bench/gl_ratio.sh [build folder] [rounds] [seconds a run]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
rounds=${2:-5}
seconds=${3:-3}
cpus=${BENCH_CPUS:-0-3}
threads=${LP_NUM_THREADS:-4}
engine=$build/bench/bench_glscene_engine
bare=$build/bench/bench_glscene_reference
for program in "$engine" "$bare"; do
  [ -x "$program" ] || { echo "missing $program: build the benchmarks first" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [ -z "${BENCH_IN_X:-}" ]; then
  BENCH_IN_X=1 exec "$here/../tests/support/with-xserver.sh" 800x600 "$0" "$build" "$rounds" "$seconds"
fi
export LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe LP_NUM_THREADS=$threads SDL_AUDIODRIVER=dummy

fps() { # program, then its options: prints the frame rate of one run
  (cd "$work" && taskset -c "$cpus" "$@" --seconds "$seconds") | sed -n 's/.*fps=\([0-9.]*\).*/\1/p'
}

echo "processors $cpus, $threads rasteriser threads, $rounds rounds of A B B A, ${seconds} s a run"
printf '%-16s %12s %12s %8s\n' case engine_fps bare_fps ratio
for case in "scene 4000" "scene 1000" "perdraw 1000" "empty 0"; do
  set -- $case
  options=(--mode "$1" --count "$2")
  e=(); b=()
  for _ in $(seq 1 "$rounds"); do
    e+=("$(fps "$engine" "${options[@]}")")
    b+=("$(fps "$bare" "${options[@]}")")
    b+=("$(fps "$bare" "${options[@]}")")
    e+=("$(fps "$engine" "${options[@]}")")
  done
  awk -v name="$1 $2" -v e="${e[*]}" -v b="${b[*]}" 'BEGIN {
    n = split(e, ev, " "); split(b, bv, " "); se = 0; sb = 0
    for (i = 1; i <= n; i++) { se += ev[i]; sb += bv[i] }
    printf "%-16s %12.1f %12.1f %8.3f\n", name, se / n, sb / n, se / sb }'
done

(cd "$work" && "$engine" --count 4000 --seconds 0.2 --warmup 0.3 --dump engine.ppm >/dev/null &&
  "$bare" --count 4000 --seconds 0.2 --warmup 0.3 --dump bare.ppm >/dev/null)
differing=$(compare -metric AE "$work/engine.ppm" "$work/bare.ppm" null: 2>&1 || true)
echo "pixels that differ between the two pictures of the 4000-sprite scene: $differing"
