#!/usr/bin/env bash
# Two strangers are matched: the first plays a turn for whoever comes, and the second takes the empty seat. They end
# as friends.
source "$(dirname "$0")/players.sh"

# The answer to her first turn is lost, and she sends it again: the server must still have just the one game.
start_relay
address=relay-url as ada <<END
tap "Play with Friends"
tap "Find a Partner"
$play_turn_losing_answer
print-score
tap "Back to Games"
expect "Their turn, 3 turns remaining"
expect "Matchmade Player"
END
score=$(printed score)
ada_id=$(sed -n 's/.*"uid":"\([^"]*\)".*/\1/p' "$work/ada/Session.json")
[ -n "$ada_id" ]

as ben <<END
upgrade highlights 1
# High enough that no level is gained, whose pop-up would cover the results.
level 999
store MainMenuCollectionTutorial 1
tap "Play with Friends"
tap "Find a Partner"
# He looks, and leaves: the seat is still his to come back to.
tap Watch
tap MenuButtonPiece
tap Leave
tap "Your turn, 3 turns remaining"
tap Watch
note-game
print-score
# The files that he would send for help tell how he was matched, but not with whom.
tap MenuButtonPiece
tap Settings
tap Share save
expect Ready to share in
shell grep -q "Matchmaking success: true, text: {" $work/ben/SaveInfo.txt
shell ! grep -q -e "Gentle Marten" -e $ada_id $work/ben/SaveInfo.txt
key escape
tap Resume
play-turn
expect "Turn Sent!"
print-score
END
expect_replay_to "$score"
score=$(printed score 2)

as ada <<END
tap "Play with Friends"
expect "Your turn, 2 turns remaining"
absent "Their turn"
tour MultiplayerScreen-matched
tap FriendsTab
absent "Your turn, 2 turns remaining"
tap AllTab
expect "2 turns remaining"
allow OnSavedGameWritten
shell $server stop
drag @0.5,0.6 @0.5,0.1
expect "Could not load"
expect "2 turns remaining"
tour MultiplayerScreen-failed
tap Back
tap Feed
wait 2
tour FeedScreen-failed
END
$server start

take_turn ada "2 turns" "Turn Sent!"
take_turn ben "1 turn" "Cooperative Results" 'wait 20
tap "Add Friend"
wait 1'

as ada <<END
tap Feed
expect "Game Complete!"
tour FeedScreen-games
tap Back
tap "Play with Friends"
expect "Accept Friend Request"
tour MultiplayerScreen-request
tap "Accept Friend Request"
tour MultiplayerScreen-accept
tap "Accept Request"
absent "Accept Friend Request"
expect "Start New Game"
END

# Two who look for a partner a few seconds apart each begin a game, and each is given the other's seat: neither game
# waits for nobody.
cat >"$work/dora.drive" <<END
run $here/../profiles/sociable.drive
tap "Play with Friends"
tap "Find a Partner"
play-turn
expect "Turn Sent!"
END
as carl <<END
tap "Play with Friends"
tap "Find a Partner"
shell "$bin/glyph-drive" --data-dir "$work/dora" --server "$(cat "$work/url")" --seed 11 --now "$(date -u -d "2026-12-18T08:00:00Z + $((runs * 10 + 15)) minutes" +%FT%TZ)" "$work/dora.drive" >/dev/null
play-turn
expect "Turn Sent!"
tap "Back to Games"
expect "Your turn, 3 turns remaining"
expect "Their turn, 3 turns remaining"
tour MultiplayerScreen-matched-at-once
END
as dora <<END
tap "Play with Friends"
expect "Your turn, 3 turns remaining"
expect "Their turn, 3 turns remaining"
END
