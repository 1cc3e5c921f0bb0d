#!/usr/bin/env bash
# usage: server.sh PROGRAMS FOLDER start|stop. A server that is started again has the same address and database.
# Its clock starts on the morning of the day that the players' clocks do, and a restarted one goes on from there.
set -euo pipefail
cd "$2"
if [ "$3" = start ]; then
    address=127.0.0.1:0
    [ ! -f url ] || address=$(sed 's|.*//||; s|/.*||' url)
    [ -f began ] || date +%s >began
    now=$(date -u -d "2026-12-18T08:00:00Z + $(($(date +%s) - $(cat began))) seconds" +%FT%TZ)
    mkfifo ready
    "$1/glyph-server" --listen "$address" --data-dir server --now "$now" --seed 1 >ready 2>>server.log </dev/null &
    echo $! >pid
    head -1 ready >url
    rm ready
elif [ -f pid ]; then
    # Until it is gone, its socket still takes connections, and drops them.
    kill -KILL "$(cat pid)"
    for _ in $(seq 100); do kill -0 "$(cat pid)" 2>/dev/null || break; sleep 0.05; done
    rm pid
fi
