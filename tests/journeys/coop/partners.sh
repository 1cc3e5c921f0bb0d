#!/usr/bin/env bash
# Two strangers look for a partner at the same moment. Neither finds one, so each begins a game of their own: the second
# to send a turn is offered the seat in the first's, and they are matched all the same.
source "$(dirname "$0")/players.sh"

# look PLAYER OTHER [BEFORE-TURN] [AFTER-TURN]: looks for a partner, waits until the other has looked too, and plays
# a turn.
look() {
    {
        echo "run $here/../profiles/sociable.drive"
        cat <<END
tap "Play with Friends"
tap "Find a Partner"
shell touch $work/$1-looked
shell until [ -f $work/$2-looked ]; do sleep 0.1; done
${3:-}
play-turn
expect "Turn Sent!"
${4:-}
END
    } >"$work/$1.script"
    "$bin/glyph-drive" --data-dir "$work/$1" --server "$(cat "$work/url")" --now 2026-12-18T08:00:00Z \
        --seed "$(cksum <<<"$1" | cut -c1-6)" "$work/$1.script" >/dev/null ||
        { echo "$1 failed in:"; cat -n "$work/$1.script"; exit 1; }
}
look ada ben "" "shell touch $work/ada-sent" &
adas=$!
look ben ada "shell until [ -f $work/ada-sent ]; do sleep 0.1; done"
wait $adas

as ben <<END
tap "Play with Friends"
expect "Their turn, 3 turns remaining"
expect "Your turn, 3 turns remaining"
tour MultiplayerScreen-partners
tap "Your turn, 3 turns remaining"
tap Watch
play-turn
expect "Turn Sent!"
END

as ada <<END
tap "Play with Friends"
expect "Your turn, 2 turns remaining"
absent "Their turn"
END
