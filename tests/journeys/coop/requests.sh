#!/usr/bin/env bash
# Two strangers who were matched find each other, and become friends by request: the first request is declined, and
# the one that answers it is taken. Nothing of it can be done while the server is down.
source "$(dirname "$0")/players.sh"

open_search="tap \"Play with Friends\"
tap \"Invite a Friend\"
expect \"Share me with friends!\""

as ada <<END
$open_search
tour InviteFriendsScreen
tap "Find Friends"
expect "Nobody yet"
tour FindFriendsScreen-empty
tap "Add by E-mail"
tap email
type ben@example.com
tour AddFriendsScreen
tap "Add Friend"
expect clipboard
quit
tap "Play with Friends"
tap "Find a Partner"
play-turn
expect "Turn Sent!"
END

as ben <<END
tap "Play with Friends"
tap "Find a Partner"
tap Watch
note-game
play-turn
expect "Turn Sent!"
quit
$open_search
tap "Find Friends"
expect "Last active: "
tour FindFriendsScreen
tap Add
expect "Friend request sent!"
tour NotificationPopup
absent "Friend request sent!"
END

# Her partner's request comes while she plays, and its pop-up leads to their game. She declines it, and asks in turn.
as ada <<END
wait 11
expect "Your partner would like to be your friend."
tap "Your partner would like to be your friend."
expect Watch
quit
tap "Play with Friends"
expect "Accept Friend Request"
tap friendRequest/Delete
absent "Accept Friend Request"
tap "Invite a Friend"
tap "Find Friends"
tap Add
expect "Friend request sent!"
END

# His own request was declined, so it takes his yes to hers to make them friends. He swipes her pop-up away.
as ben <<END
wait 11
expect "Your partner would like to be your friend."
drag "Your partner would like to be your friend." @0.9,0.95
leaves 1 "Your partner would like to be your friend."
$open_search
tap "Find Friends"
tap Add
expect "Friend added to your friends list."
tap Back
allow OnSavedGameWritten
allow "CreateInviteLink failed"
shell $server stop
tap Back
tap "Invite a Friend"
tap OK
expect "Invite generation failed."
tour InviteFriendsScreen-failed
tap "Find Friends"
expect "Couldn't connect to server"
tour FindFriendsScreen-failed
tap OK
tap "Add by E-mail"
tap email
type ada@example.com
tap "Add Friend"
expect "Couldn't connect to server"
tour AddFriendsScreen-failed
END
