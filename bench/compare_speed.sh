#!/bin/bash
# Times two builds of the game side by side on one core: the same seeded computer matches played by each in
# turn, round after round, so that both see the same load. Prints, per run, the game seconds simulated per
# wall second and per CPU second of the process (the steadier figure when others share the machine), and
# the load average before each round.
#
#   bench/compare_speed.sh BUILD_A BUILD_B [ROUNDS] [MATCHES] [CORE]
#   bench/compare_speed.sh /tmp/before build 3 8 5      # 3 rounds of 8 matches of seed 1 on core 5
#
# Each build folder needs its wobbleball; the matches are seed 1's first MATCHES (default 8), or each seed's in
# SEEDS (SEEDS="2 3" bench/compare_speed.sh ...): a build whose floats differ plays other matches, and one
# seed's few can hold a match unlike the rest (a long stalemate of piled-up figures costs more a game second).
set -euo pipefail
a=${1:?build folder A}
b=${2:?build folder B}
rounds=${3:-3}
matches=${4:-8}
core=${5:-3}

run() {
    local build=$1 seed=$2 out
    out=$(mktemp)
    local t0 t1
    t0=$(date +%s.%N)
    /usr/bin/time -f "%U %S" -o "$out.time" taskset -c "$core" "$build/wobbleball" --headless --mode cpu-vs-cpu \
        --matches "$matches" --seed "$seed" --jobs 1 --json >"$out" 2>/dev/null
    t1=$(date +%s.%N)
    python3 - "$out" "$out.time" "$t0" "$t1" "$build seed $seed" <<'EOF'
import json, sys
doc = json.load(open(sys.argv[1]))
user, system = (float(x) for x in open(sys.argv[2]).read().split()[-2:])
wall = float(sys.argv[4]) - float(sys.argv[3])
game = sum(m["length"] for m in doc["matches"])
print(f"{sys.argv[5]:<32} game {game:8.1f} s  x_realtime {game / wall:6.1f}  x_realtime_cpu {game / (user + system):6.1f}")
EOF
    rm -f "$out" "$out.time"
}

for r in $(seq "$rounds"); do
    echo "round $r, load average $(cut -d' ' -f1-3 /proc/loadavg)"
    for seed in ${SEEDS:-1}; do
        run "$a" "$seed"
        run "$b" "$seed"
    done
done
