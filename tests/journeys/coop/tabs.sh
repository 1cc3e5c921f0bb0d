#!/usr/bin/env bash
# Two friends who own every tool play a game together. On a tall screen the tabs stand clear of the partner's name and
# level, between the partner's hand and the shared row, and a tab's sheet opens over the partner's side.
source "$(dirname "$0")/players.sh"

as ada <<END
run $here/../profiles/owns-everything.drive
tap "Play with Friends"
tap "Invite a Friend"
expect glyphtumble://invite
texts
END

as ben --link "$(grep -om1 'glyphtumble://[^ ]*' "$work/printed")" <<END
run $here/../profiles/owns-everything.drive
expect "Friend added to your friends list."
tap "Play with Friends"
tap "Start New Game"
tap "Play Co-op"
play-turn
expect "Turn Sent!"
END

as ada <<END
tap "Play with Friends"
tap "Your turn, 3 turns remaining"
tap "Play Co-op"
tap Watch
wait 3
settle
wait 3
expect "Lvl: 12"
tour Game-coop-tabs
tap ObjectivesPiece/TabRow/TabButton
expect "Spell 6 words in all"
wait 1
tour Game-coop-missions
END
