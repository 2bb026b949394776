#!/usr/bin/env bash
# Runs bench/service_load on a throwaway durable PostgreSQL cluster (fsync on, as in production) with each
# of the given numbers of service processes (1 and 4 by default), each on a freshly seeded database, then
# stops the cluster. The server's CPU (the postmaster and its backends) is counted beside the service's.
#   bench/service_load/run_postgresql.sh BUILD_DIR USERS SECONDS [PROCESSES…]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
users=${2:-1000000}
seconds=${3:-20}
shift $(($# < 3 ? $# : 3))
processes_list=${*:-1 4}
dir=/tmp/wobbleball-bench-pg
PG_DURABLE=1 "$root/tests/service/pg_cluster" start "$dir"
[ -e "$dir/unavailable" ] && { cat "$dir/unavailable"; exit 1; }
trap '"$root/tests/service/pg_cluster" stop "$dir"' EXIT
uri="postgresql://wobbleball@%2Ftmp%2Fwobbleball-bench-pg"
postmaster=$(head -n 1 "$dir/data/postmaster.pid")
for processes in $processes_list; do
    psql "$uri/postgres" -qc "DROP DATABASE IF EXISTS load" -c "CREATE DATABASE load"
    echo "== PostgreSQL, $users players, $processes service process(es)"
    "$build/service/service_load" --db "$uri/load" --service "$build/service/wobbleball-service" \
        --users "$users" --seconds "$seconds" \
        --processes "$processes" --threads "${WB_LOAD_THREADS:-32}" --registration-threads 64 --pool 16 \
        --database-pid "$postmaster" --workdir "/var/tmp/wobbleball-load-pg$processes" \
        ${WB_LOAD_PHASES:+--phases "$WB_LOAD_PHASES"}
done
