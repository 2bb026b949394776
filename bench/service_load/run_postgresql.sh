#!/usr/bin/env bash
# Runs bench/service_load on a throwaway durable PostgreSQL cluster (fsync on, as in production) with 1
# and with 4 service processes, each on a freshly seeded database, then stops the cluster.
#   bench/service_load/run_postgresql.sh BUILD_DIR USERS SECONDS
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
users=${2:-1000000}
seconds=${3:-20}
dir=/tmp/wobbleball-bench-pg
PG_DURABLE=1 "$root/tests/service/pg_cluster" start "$dir"
[ -e "$dir/unavailable" ] && { cat "$dir/unavailable"; exit 1; }
trap '"$root/tests/service/pg_cluster" stop "$dir"' EXIT
uri="postgresql://wobbleball@%2Ftmp%2Fwobbleball-bench-pg"
for processes in 1 4; do
    psql "$uri/postgres" -qc "DROP DATABASE IF EXISTS load" -c "CREATE DATABASE load"
    echo "== PostgreSQL, $processes service process(es)"
    "$build/service/service_load" --db "$uri/load" --users "$users" --seconds "$seconds" \
        --processes "$processes" --threads 32 --pool 16 --workdir "/var/tmp/wobbleball-load-pg$processes"
done
