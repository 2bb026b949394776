#!/usr/bin/env bash
# The soak: PROCESSES service processes (4 by default) on one durable throwaway PostgreSQL, a paced mix at
# RATE requests a second for SECONDS (600 by default) from THREADS connections (128); a third in, the first
# process is killed (SIGKILL) and started again; two thirds in, PostgreSQL is restarted. It ends with the
# check that no result was lost or doubled.
#   [PROCESSES=4] [THREADS=128] bench/service_load/soak_postgresql.sh BUILD_DIR USERS SECONDS RATE
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
users=${2:-100000}
seconds=${3:-600}
rate=${4:-10000}
processes=${PROCESSES:-4}
threads=${THREADS:-128}
dir=${WB_SOAK_DIR:-/tmp/wobbleball-soak-pg}
PG_DURABLE=1 "$root/tests/service/pg_cluster" start "$dir"
[ -e "$dir/unavailable" ] && { cat "$dir/unavailable"; exit 1; }
trap '"$root/tests/service/pg_cluster" stop "$dir"' EXIT
uri="postgresql://wobbleball@${dir//\//%2F}"
psql "$uri/postgres" -qc "DROP DATABASE IF EXISTS soak" -c "CREATE DATABASE soak"
as_owner() { if [ "$(id -u)" = 0 ]; then runuser -u nobody -- "$@"; else "$@"; fi; }
bin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)
restart="cd / && $(declare -f as_owner); as_owner $bin/pg_ctl -D $dir/data -l $dir/server.log -m fast -w restart >/dev/null"
"$build/service/service_load" --db "$uri/soak" --service "$build/service/wobbleball-service" \
    --users "$users" --seconds "$seconds" --processes "$processes" \
    --threads "$threads" --pool 16 \
    --soak-rate "$rate" --restart-db "bash -c '$restart'" --workdir "/var/tmp/$(basename "$dir")"
