#!/usr/bin/env bash
# Instructions per bullet and per virus drawn (the game's drawing at 540 x 960 on the software
# renderer, and plain SDL copying the same bullet 1:1 as the reference). callgrind counts
# instructions, so the figures repeat on a loaded machine; memory waits are not in them.
# usage: bench/render/callgrind.sh [build dir]   (default: build; needs valgrind)
set -euo pipefail
build=${1:-build}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
[ -n "${KEEP:-}" ] && trap 'cp "$out"/*.txt "$KEEP"/; rm -rf "$out"' EXIT
run() { # filter measured-function
  SDL_VIDEODRIVER=dummy valgrind --tool=callgrind --callgrind-out-file="$out/$2.out" --toggle-collect="*$2*" \
    "$build/bench/render_bench" --benchmark_filter="$1" --benchmark_min_time=0.01 >"$out/$2.log" 2>&1
  callgrind_annotate --inclusive=yes --threshold=100 "$out/$2.out" >"$out/$2.txt"
}
run 'BM_BulletsGame' MeasuredBullets
run 'BM_BulletsPlainSdl' MeasuredPlainBullets
run 'BM_VirusesMixed/0' MeasuredViruses
python3 - "$out" <<'PY'
import re, sys, os
out = sys.argv[1]
def per_frame(name, index):
    log = open(os.path.join(out, name + ".log")).read()
    frames = int(re.search(r"measured frames: bullets (\d+) plain (\d+) viruses (\d+)", log).group(index))
    for line in open(os.path.join(out, name + ".txt")):
        m = re.match(r"\s*([\d,]+)\s", line)
        if m and name + "(" in line:
            return int(m.group(1).replace(",", "")) / frames, frames
    return 0, frames
game, n1 = per_frame("MeasuredBullets", 1)
plain, n2 = per_frame("MeasuredPlainBullets", 2)
virus, n3 = per_frame("MeasuredViruses", 3)
print(f"bullets, game:      {game / 2000:,.0f} instructions per bullet ({n1} frames)")
print(f"bullets, plain SDL: {plain / 2000:,.0f} instructions per bullet ({n2} frames)")
print(f"viruses, game:      {virus / 600:,.0f} instructions per virus ({n3} frames, none turning)")
PY
