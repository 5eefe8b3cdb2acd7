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
RUN_AS=${KESTA_PG_RUN_AS:-nobody}

as_server() {
    if [ "$(id -u)" -eq 0 ]; then
        runuser -u "$RUN_AS" -- "$@"
    else
        "$@"
    fi
}

# Where the cluster lives: DIR itself, or, when the server's user cannot
# reach DIR (a checkout under /root), a folder under /tmp whose socket DIR
# links to, so the address stays the same.
home="$dir"
if [ -f "$dir/cluster-home" ]; then
    home=$(cat "$dir/cluster-home")
elif [ "$(id -u)" -eq 0 ] && ! runuser -u "$RUN_AS" -- test -x "$dir"; then
    home=$(mktemp -d /tmp/kesta-pg-XXXXXX)
fi
data="$home/data"

case "$cmd" in
start)
    if [ -f "$data/postmaster.pid" ]; then
        as_server "$BIN/pg_ctl" -D "$data" -m immediate stop >/dev/null 2>&1 || true
    fi
    rm -rf "$data"
    mkdir -p "$data"
    if [ "$home" != "$dir" ]; then
        echo "$home" >"$dir/cluster-home"
        ln -sf "$home/.s.PGSQL.$PORT" "$dir/.s.PGSQL.$PORT"
    fi
    if [ "$(id -u)" -eq 0 ]; then
        chown "$RUN_AS" "$home" "$data"
    fi
    chmod 0700 "$data"
    as_server "$BIN/initdb" -D "$data" -U "$ROLE" --auth=trust -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 ||
        { cat "$dir/initdb.log" >&2; exit 1; }
    # Tests open and close many connections; a throwaway cluster needs no fsync.
    as_server "$BIN/pg_ctl" -D "$data" -l "$home/server.log" -w \
        -o "-c listen_addresses='' -c unix_socket_directories='$home' -p $PORT -c fsync=off \
-c synchronous_commit=off -c full_page_writes=off -c max_connections=100" start >/dev/null ||
        { cat "$home/server.log" >&2; exit 1; }
    "$BIN/createdb" -h "$dir" -p "$PORT" -U "$ROLE" "$DATABASE"
    echo "postgresql://$ROLE@/$DATABASE?host=$dir&port=$PORT"
    ;;
stop)
    if [ -f "$data/postmaster.pid" ]; then
        as_server "$BIN/pg_ctl" -D "$data" -m fast -w stop >/dev/null
    fi
    rm -rf "$data" "$dir/initdb.log" "$home/server.log" "$dir/.s.PGSQL.$PORT" "$dir/cluster-home"
    if [ "$home" != "$dir" ]; then
        rm -rf "$home"
    fi
    ;;
*)
    usage
    ;;
esac
