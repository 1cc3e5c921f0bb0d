#!/usr/bin/env bash
# Two players get the same daily letters, finish, and see each other on the leaderboard. One of them has an account,
# which the other cannot take, and logs into it from a third data folder.
source "$(dirname "$0")/players.sh"

# Equal scores rank by the second that they came in, and then by the players' ids, and a run can take less than a
# second. So each run that sends a score begins a second after the last one ended, and whoever finished first is first
# however fast this runs.
a_second_later() {
    sleep 1
}

open_daily="tap Play
tap Daily
tap \"Play Daily\"
expect \"Daily challenge ends in\""

# Both play the best words, so the same score shows that they had the same letters. The second sees the first's line.
play_daily="$open_daily
wait 1
tap DailyToday
play-daily
expect \"Submitted score\"
print-score
tap \"End Daily Challenge\""
play_daily_to_results="$play_daily
wait 8
tap CollectStars"

as ada <<END
run $here/../profiles/veteran.drive
tap Settings
tap Account
tap "Create Account"
tap displayName
type "Ada <b>L"
key tab
type ada@example.com
key tab
type letters
tap CreateAccountButton
expect "Logged in as Ada <b>L"
quit
$play_daily_to_results
expect You
END
score=$(printed score)

# Her line is on his board, where her score lies. The reminder of the next challenge comes as it starts, if the game
# is open then.
a_second_later
as ben <<END
run $here/../profiles/veteran.drive
$open_daily
wait 1
tap DailyToday
play-daily
shot Board-rivals.png
expect "Submitted score"
print-score
tap "End Daily Challenge"
expect "1. Ada <b>L's High Score: $score"
wait 8
tap CollectStars
expect You
expect "Ada <b>L"
tour DailyChallengeScreen-rivals
skip 16
notified "A new Daily Challenge has started"
END
expect_replay_to "$score"

as ben <<END
$open_daily
tap LeaderboardTab
expect "Ada <b>L"
allow OnSavedGameWritten
allow PlayGamesPlatform.Authenticate failed
shell $server stop
tap PreviousDay
expect "Could not load"
tour DailyChallengeScreen-leaderboard-failed
quit
tap Play
tap Daily
tap "Play Daily"
expect "Failed to connect to server"
tour DailyChallengeScreen-failed
tap Retry
absent Retry
expect "Refreshing daily challenge"
shot DailyChallengeScreen-retrying-portrait.png
expect "Failed to connect to server"
resize 736x414
tap Retry
expect "Refreshing daily challenge"
shot DailyChallengeScreen-retrying-landscape.png
expect Retry
resize 414x736
shell $server start
tap Retry
expect "Daily challenge ends in"
quit
tap Settings
tap Account
tap "Create Account"
tap displayName
type Ben
key tab
type ada@example.com
key tab
type letters
tap CreateAccountButton
expect "That e-mail address already has an account."
tour CreateAccountScreen-failed
END

# The daily challenge is open here only if her upgrades came with the login.
as ada-again <<END
tap Settings
tap Account
tap email
type ada@example.com
key tab
type letters
tap LoginButton
expect "You are logged in."
quit
$open_daily
tap LeaderboardTab
expect You
expect 2.
absent "Ada <b>L"
END

# A day finished while the server is away is kept, and nothing calls it submitted; the server gets it once it is back,
# after a restart, with no word.
as cy <<END
run $here/../profiles/veteran.drive
$open_daily
wait 1
tap DailyToday
allow "Upload failed"
allow OnSavedGameWritten
allow PlayGamesPlatform.Authenticate failed
shell $server stop
play-daily
expect "Couldn't connect to server"
shot Board-daily-unsent-alert-portrait.png
resize 736x414
shot Board-daily-unsent-alert-landscape.png
tap OK
absent "Couldn't connect to server"
expect "Score not submitted"
absent "Submitted score"
print-score
shot Board-daily-unsent-landscape.png
resize 414x736
shot Board-daily-unsent-portrait.png
tap "End Daily Challenge"
wait 8
tap CollectStars
expect "Score not submitted"
END
score=$(printed score)
$server start

a_second_later
as cy <<END
$open_daily
tap LeaderboardTab
expect You
expect "$score"
tour DailyChallengeScreen-unsent-sent
END

# One who finished first, and keeps the game open, sees those who finish after as soon as the daily screen is shown
# again.
cat >"$work/later.drive" <<END
run $here/../profiles/sociable.drive
run $here/../profiles/veteran.drive
$play_daily_to_results
expect You
END
a_second_later
as eve <<END
run $here/../profiles/veteran.drive
$play_daily_to_results
tap LeaderboardTab
expect "4."
absent "5."
tap Home
expect "Play with Friends"
# Her score came in while this run went on, so it waits here as each run does.
shell sleep 1
shell "$bin/glyph-drive" --data-dir "$work/fay" --server "$(cat "$work/url")" --seed 7 "$work/later.drive" >/dev/null
$open_daily
tap LeaderboardTab
expect "5."
tour DailyChallengeScreen-later-finisher
END
