#!/usr/bin/env bash
# Two strangers are matched: the first plays a turn for whoever comes, and the second takes the empty seat.
source "$(dirname "$0")/players.sh"

as ada <<END
tap "Play with Friends"
tap "Find a Partner"
play-turn
expect "Turn Sent!"
print-score
tap "Back to Games"
expect "Their turn, 3 turns remaining"
expect "Matchmade Player"
END
score=$(printed score)

as ben <<END
tap "Play with Friends"
tap "Find a Partner"
tap Watch
note-game
print-score
play-turn
expect "Turn Sent!"
print-score
END
expect_replay_to "$score"
score=$(printed score 2)

as ada <<END
tap "Play with Friends"
expect "Your turn, 2 turns remaining"
tour MultiplayerScreen-matched
tap FriendsTab
absent "Your turn, 2 turns remaining"
tap AllTab
tap "Your turn, 2 turns remaining"
tap Watch
note-game
print-score
quit
tap "Play with Friends"
expect "2 turns remaining"
allow OnSavedGameWritten
shell $server stop
drag @0.5,0.6 @0.5,0.1
expect "Could not load"
expect "2 turns remaining"
tour MultiplayerScreen-failed
END
expect_replay_to "$score"
