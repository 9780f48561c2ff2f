#!/usr/bin/env bash
# Instruction counts of the heavy battle (300 viruses, 2,000 bullets): per frame, per entity, and
# the trigger step per bullet. callgrind counts instructions, so figures repeat on a loaded machine.
# usage: bench/battle/callgrind.sh [build dir]   (default: build; needs valgrind)
# It measures 300 frames after the warm-up (FRAMES=n for another count), the same frames in any build.
set -euo pipefail
build=${1:-build}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# KEEP=DIR keeps the callgrind output and its annotation there.
FRAMES=${FRAMES:-300} valgrind --tool=callgrind --callgrind-out-file="$out/cg.out" --toggle-collect='*MeasuredFrame*' \
  "$build/bench/battle_bench" >"$out/log.txt" 2>&1
frames=$(sed -n 's/^measured frames: //p' "$out/log.txt")
callgrind_annotate --inclusive=yes --threshold=100 "$out/cg.out" >"$out/annotate.txt"
if [ -n "${KEEP:-}" ]; then mkdir -p "$KEEP" && cp "$out/cg.out" "$out/annotate.txt" "$out/log.txt" "$KEEP/"; fi
python3 - "$out/annotate.txt" "$frames" <<'PY'
import re, sys
text = open(sys.argv[1]).read().splitlines()
frames = int(sys.argv[2])
def inclusive(name):
    for line in text:
        m = re.match(r"\s*([\d,]+)\s", line)
        if m and name in line:
            return int(m.group(1).replace(",", ""))
    return 0
total = inclusive("MeasuredFrame")
trigger = inclusive("TriggerStepper::LateUpdate")
callbacks = inclusive("TriggerGrid::Tell(")
entities, bullets = 2300, 2000
print(f"frames measured: {frames}")
print(f"simulation: {total / frames:,.0f} instructions per frame, {total / frames / entities:,.0f} per entity")
own = trigger - callbacks
print(f"trigger step: {own / frames:,.0f} instructions per frame, {own / frames / bullets:,.0f} per bullet "
      f"(the contacts' handlers add {callbacks / frames:,.0f} per frame)")
PY
