#!/usr/bin/env bash
# Plays 50 seeded computer-against-computer matches on every core and prints the summary of the run and
# its wall time: the measure of whether the tuning gives a real game. Builds first (a no-op when the build
# is up to date). Usage: bench/match_summary.sh [SEED]; WOBBLEBALL_BUILD_DIR picks the build folder
# (default build/).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${WOBBLEBALL_BUILD_DIR:-$root/build}"
seed="${1:-1}"
if ! log=$(WOBBLEBALL_BUILD_DIR="$build" "$root/scripts/build" 2>&1); then
    echo "$log" >&2
    exit 1
fi
jobs=$(nproc)
start=$(date +%s%N)
"$build/wobbleball" --headless --mode cpu-vs-cpu --matches 50 --seed "$seed" --jobs "$jobs" | sed -n '/^summary:/,$p'
end=$(date +%s%N)
ms=$(((end - start) / 1000000))
printf 'wall time: %d.%03d s on %d threads\n' $((ms / 1000)) $((ms % 1000)) "$jobs"
