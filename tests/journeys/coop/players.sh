# What the co-op journeys share: one glyph-server, and players who each have a data folder and take turns at it.
# A journey is given the folder of the programs.
set -euo pipefail
bin=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
server="$here/server.sh $bin $work"
trap '$server stop; [ ! -f "$work/relay" ] || kill "$(cat "$work/relay")"; rm -rf "$work"' EXIT
$server start

# Starts a relay to the server, at the address in relay-url. While the file "lost" names an action, the server takes
# each request for it and the reply never comes back.
start_relay() {
    mkfifo "$work/ready"
    python3 "$here/relay.py" "$(cat "$work/url")" "$work/lost" >"$work/ready" &
    echo $! >"$work/relay"
    head -1 "$work/ready" >"$work/relay-url"
    rm "$work/ready"
}

# Plays a turn whose answer is lost, through the relay, and sends it again.
play_turn_losing_answer="allow \"Upload failed\"
shell echo InsertGameData >$work/lost
play-turn
expect \"Server returned nothing\"
absent \"Turn Sent!\"
shell rm $work/lost
tap OK
submit
expect \"Turn Sent!\""

# as PLAYER [OPTION...] plays the script on standard input, at the server's address or at that in the file $address.
# Each run begins ten minutes after the last one began, on the day that the server's clock began, and each player deals
# from a seed of their own: so every run is the same.
runs=0
as() {
    local player=$1
    shift
    runs=$((runs + 1))
    {
        [ -d "$work/$player" ] || echo "run $here/../profiles/sociable.drive"
        cat
    } >"$work/script"
    local now
    now=$(date -u -d "2026-12-18T08:00:00Z + $((runs * 10)) minutes" +%FT%TZ)
    "$bin/glyph-drive" --data-dir "$work/$player" --server "$(cat "$work/${address:-url}")" --now "$now" \
        --seed "$(cksum <<<"$player" | cut -c1-6)" "$@" "$work/script" >"$work/printed" ||
        { echo "$player failed in:"; cat -n "$work/script"; exit 1; }
}

# printed WHAT [N] is the value of the last player's Nth print-WHAT.
printed() {
    sed -n "s/^$1: //p" "$work/printed" | sed -n "${2:-1}p"
}

# The replay that the last player watched must have ended on this score.
expect_replay_to() {
    [ -n "$1" ] && [ "$(printed score)" = "$1" ] ||
        { echo "The turn was played to $1, and replayed to $(printed score)."; exit 1; }
}

# take_turn PLAYER TURNS-LEFT OUTCOME [MORE-COMMANDS] watches the turn that made $score, and plays the next.
take_turn() {
    as "$1" <<END
tap "Play with Friends"
tap "Your turn, $2 remaining"
tap Watch
note-game
print-score
play-turn
expect "$3"
print-score
${4:-}
END
    expect_replay_to "$score"
    score=$(printed score 2)
}
