#!/usr/bin/env bash
# An invitation makes two players friends. They play a game to its results, each watching the other's turns: the
# server is down when one turn is first sent, and the answer to another is lost. Then they play again, and he meets
# her best Zen score on his own board.
source "$(dirname "$0")/players.sh"

# She has a best Zen score, which her friend is to see on his board.
as ada <<END
upgrade singleplayer-mode 1
tap Play
play-game
expect "Game Complete!"
print-score
quit
tap "Play with Friends"
tap "Invite a Friend"
expect glyphtumble://invite
# The link breaks only at its joints, and the note that it was copied leaves the title in sight.
tap "Share Link"
expect "Copied to the clipboard"
wait 0.3
tour InviteFriendsScreen-copied
texts
END
zen=$(printed score)

as ben --link "$(grep -om1 'glyphtumble://[^ ]*' "$work/printed")" <<END
# A cold start with her link makes them friends, and says so.
expect "Friend added to your friends list."
tour NotificationPopup-invited
tap "Play with Friends"
tap "Start New Game"
play-turn
expect "Turn Sent!"
print-score
tour TurnSentScreen
tap "Back to Games"
expect "Their turn, 3 turns remaining"
tour MultiplayerScreen-waiting
END
score=$(printed score)
ben_id=$(sed -n 's/.*"uid":"\([^"]*\)".*/\1/p' "$work/ben/Session.json")
[ -n "$ben_id" ]

# The server goes down while she looks at her games. She cannot fetch his turn, and is told that nothing is lost by it.
as ada <<END
tap "Play with Friends"
expect "Your turn, 3 turns remaining"
allow OnSavedGameWritten
shell $server stop
tap "Your turn, 3 turns remaining"
expect "Couldn't connect to server"
tour LoadScreen-your-turn-unreachable
tap OK
expect "Your turn, 3 turns remaining"
END

# Out of the server's reach, he is told so, and sees the game as it last stood.
as ben <<END
allow PlayGamesPlatform.Authenticate failed
tap "Play with Friends"
expect "The game server cannot be reached"
expect "Their turn, 3 turns remaining"
absent "No games yet"
tour MultiplayerScreen-unreachable
END
$server start

as ada <<END
allow "Upload failed"
tap "Play with Friends"
tap "Your turn, 3 turns remaining"
expect Watch
# The board's count, from before the partner's turn that is about to be replayed.
expect "4 Turns Remaining"
tour LastTurnReplayScreen-coop
tap Watch
note-game
tap MenuButtonPiece
# The files that she would send for help tell how the watched game came down, but not whose it was.
tap Settings
tap Share save
expect Ready to share in
shell grep -q "Downloaded state is: {" $work/ada/SaveInfo.txt
shell ! grep -q "Lively Panda" $work/ada/SaveInfo.txt
shell ! grep -q $ben_id $work/ada/SaveInfo.txt
shell test -s $work/ada/CurrentState.json
shell ! grep -q -e $ben_id -e "Lively Panda" $work/ada/CurrentState.json
key escape
tap QuitButton
tap "Continue turn, 3 turns remaining"
tap Watch
expect-noted-game
print-score
allow OnSavedGameWritten
shell $server stop
play-turn
tour LoadScreen-turn-failed
absent "Turn Sent!"
tap OK
upgrade dictionary 1
tap MenuButtonPiece
tap "Suggest a Word"
tap Word
type glyphery
tap Send
expect "Couldn't connect to server"
tour WordSuggestionScreen-failed
tap OK
key escape
tap Resume
absent Paused
shell $server start
submit
expect "Turn Sent!"
print-score
tap "Back to Games"
expect "Their turn, 2 turns remaining"
END
expect_replay_to "$score"
score=$(printed score 2)

# His turn reaches the server, but its answer is lost on the way back. Sent again, it is taken once.
start_relay
address=relay-url as ben <<END
tap "Play with Friends"
tap "Your turn, 2 turns remaining"
tap Watch
note-game
print-score
$play_turn_losing_answer
print-score
tap "Back to Games"
expect "Their turn, 1 turn remaining"
END
expect_replay_to "$score"
score=$(printed score 2)

take_turn ada "1 turn" "Cooperative Results"

as ben <<END
tap "Play with Friends"
tap "Game Complete!"
tap Watch
wait 2
settle
wait 10
expect "Cooperative Results"
print-score
print-stored HighScore_COOPERATIVE_ZEN
expect "Level 3!"
tap Great!
tour EndScreen-coop
tap "Play Again"
play-turn
expect "Turn Sent!"
tap "Back to Games"
expect "Their turn, 3 turns remaining"
quit
upgrade singleplayer-mode 1
tap Play
play-game
expect "Gentle Marten's High Score: $zen"
quit
tap "Play with Friends"
tap Delete
tour MultiplayerScreen-remove
tap "Remove Friend"
expect "No games yet"
END
expect_replay_to "$score"
coop=$(printed score)
[ "$(printed HighScore_COOPERATIVE_ZEN)" = "$coop" ] ||
    { echo "The co-op game ended on $coop, and its mode's best is $(printed HighScore_COOPERATIVE_ZEN)."; exit 1; }

# His co-op game is his best in the mode, which the card of the mode says when he starts another.
as ben <<END
upgrade characters 1
tap "Play with Friends"
tap "Find a Partner"
expect "Highscore: $(sed ':a; s/\B[0-9]\{3\}\>/,&/; ta' <<<"$coop")"
tour ModeSelectScreen-coop-best
END
