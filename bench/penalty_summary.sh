#!/usr/bin/env bash
# Plays 50 seeded shoot-outs twice, for a Blue that never presses and for one pressing 0.3 s of every
# 0.8 s, and prints how often Blue wins: the measure of the shoot-out's tuning (the first should lose all
# but a few, the second win between a fifth and a half). Builds first. Usage: bench/penalty_summary.sh
# [SEED] [JOBS]; WOBBLEBALL_BUILD_DIR picks the build folder (default build/).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${WOBBLEBALL_BUILD_DIR:-$root/build}"
seed="${1:-1}"
jobs="${2:-4}"
if ! log=$(WOBBLEBALL_BUILD_DIR="$build" "$root/scripts/build" 2>&1); then
    echo "$log" >&2
    exit 1
fi
for human in never 0.3:0.8; do
    "$build/wobbleball" --headless --mode penalty --matches 50 --seed "$seed" --jobs "$jobs" --human "$human" |
        sed -n '/^summary:/,/wins:/p'
done
