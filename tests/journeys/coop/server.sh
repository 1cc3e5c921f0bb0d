#!/usr/bin/env bash
# usage: server.sh PROGRAMS FOLDER start|stop. A server that is started again has the same address and database.
set -euo pipefail
cd "$2"
if [ "$3" = start ]; then
    address=127.0.0.1:0
    [ ! -f url ] || address=$(sed 's|.*//||; s|/.*||' url)
    mkfifo ready
    "$1/glyph-server" --listen "$address" --data-dir server >ready 2>>server.log </dev/null &
    echo $! >pid
    head -1 ready >url
    rm ready
elif [ -f pid ]; then
    kill -KILL "$(cat pid)"
    rm pid
fi
