#!/usr/bin/env bash
# The README's whole load table in one command: SQLite with one service process, then PostgreSQL (a durable
# throwaway cluster) with 1 and with 4, each on a freshly seeded database of USERS players, SECONDS a phase.
# About 6 minutes for 1,000,000 players and 20 s phases. Build first (cmake --build build).
#   bench/service_load/run_table.sh [BUILD_DIR] [USERS] [SECONDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
users=${2:-1000000}
seconds=${3:-20}
db=${WB_LOAD_DB:-/var/tmp/wobbleball-load.db}
echo "== SQLite, $users players, 1 service process ($(nproc) CPUs, load average $(cut -d' ' -f1 /proc/loadavg))"
"$build/service/service_load" --db "$db" --service "$build/service/wobbleball-service" \
    --users "$users" --seconds "$seconds" --threads 32 \
    --registration-threads 64 --workdir /var/tmp/wobbleball-load-sqlite
rm -f "$db" "$db-wal" "$db-shm"
"$root/bench/service_load/run_postgresql.sh" "$build" "$users" "$seconds" 1 4
