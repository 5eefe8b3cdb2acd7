#!/bin/sh
# A throwaway PostgreSQL cluster for the tests.
#   pg-test-cluster.sh start DIR   makes a fresh cluster in DIR, starts it on a
#                                  unix socket in DIR only (no TCP), trusts
#                                  local connections and prints the address
#   pg-test-cluster.sh stop DIR    stops it and removes what start made
# The server refuses to run as root: as root it runs as an unprivileged user
# (KESTA_PG_RUN_AS, nobody unless told).
set -eu
BIN=${KESTA_PG_BIN:-/usr/lib/postgresql/15/bin}
ROLE=kesta
DATABASE=kesta
PORT=${KESTA_PG_PORT:-5432} # only names the socket file

usage() {
    echo "usage: $0 start|stop DIR" >&2
    exit 2
}
[ $# -eq 2 ] || usage
cmd=$1
mkdir -p "$2"
dir=$(cd "$2" && pwd)
data="$dir/data"

as_server() {
    if [ "$(id -u)" -eq 0 ]; then
        runuser -u "${KESTA_PG_RUN_AS:-nobody}" -- "$@"
    else
        "$@"
    fi
}

case "$cmd" in
start)
    if [ -f "$data/postmaster.pid" ]; then
        as_server "$BIN/pg_ctl" -D "$data" -m immediate stop >/dev/null 2>&1 || true
    fi
    rm -rf "$data"
    mkdir -p "$data"
    if [ "$(id -u)" -eq 0 ]; then
        chown "${KESTA_PG_RUN_AS:-nobody}" "$dir" "$data"
    fi
    chmod 0700 "$data"
    as_server "$BIN/initdb" -D "$data" -U "$ROLE" --auth=trust -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 ||
        { cat "$dir/initdb.log" >&2; exit 1; }
    # Tests open and close many connections; a throwaway cluster needs no fsync.
    as_server "$BIN/pg_ctl" -D "$data" -l "$dir/server.log" -w \
        -o "-c listen_addresses='' -c unix_socket_directories='$dir' -p $PORT -c fsync=off \
-c synchronous_commit=off -c full_page_writes=off -c max_connections=100" start >/dev/null ||
        { cat "$dir/server.log" >&2; exit 1; }
    "$BIN/createdb" -h "$dir" -p "$PORT" -U "$ROLE" "$DATABASE"
    echo "postgresql://$ROLE@/$DATABASE?host=$dir&port=$PORT"
    ;;
stop)
    if [ -f "$data/postmaster.pid" ]; then
        as_server "$BIN/pg_ctl" -D "$data" -m fast -w stop >/dev/null
    fi
    rm -rf "$data" "$dir/initdb.log" "$dir/server.log"
    ;;
*)
    usage
    ;;
esac
