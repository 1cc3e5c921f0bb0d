/*
 * Fetches the day's challenge with its leaderboard, starts or resumes the game, loads replays and
 * pays out new stars. FetchToday sends the request and Initialize puts the answer into
 * DailyProgress, the shared store from which the tabs, the play button and the status text are
 * then drawn. OnUpdate polls that store each frame and fetches again when it is out of date, but a
 * failure halts the polling until Retry or the next focus brings a good answer.
 * OnChallengeComplete must come after OnFocus, which closes the completion area.
 */
#include "ui/daily/DailyChallengeScreen.h"

#include "core/Log.h"
#include "core/Record.h"
#include "engine/scene/ComponentTable.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "online/OnlineManager.h"
#include "online/SocialManager.h"
#include "progress/PlayerProgress.h"
#include "rules/cards/State.h"
#include "rules/modes/GameCopies.h"
#include "rules/records/PlayerHighscoreData.h"
#include "ui/daily/DailyInfoTab.h"
#include "ui/daily/LeaderboardTab.h"
#include "ui/framework/SceneLoader.h"
#include "ui/framework/ScreenManager.h"
#include "ui/menu/ModePreferences.h"
#include "ui/results/LevelUpPiece.h"
#include "ui/shop/CharacterSelectElement.h"

namespace glyph {
namespace {

using Self = DailyChallengeScreen;

constexpr GameMode MODE = GameMode::DAILY_ZEN;
// The countdown and the reminder both add this to the challenge's start, so they agree: a
// challenge that starts on Monday at 00:00 runs out, and the reminder is due, on Tuesday at 00:00.
constexpr std::chrono::days CHALLENGE_LENGTH{1};
constexpr float ARRIVAL_SECONDS = 1;
constexpr float RETRY_SECONDS = 1;
constexpr int REMINDER_ID = 27;

DailyProgress& GetDaily() {
    return PlayerProgress::Instance().m_daily;
}

// A replay has a record of its own, so watching today's challenge is not playing it.
bool GetIsPlayingCurrentChallenge() {
    // The records are compared by pointer, not by id, so a separately loaded record of the same
    // challenge does not match. The test for null comes first, or a game without a challenge would
    // match when there is no current one either.
    const auto& game = SceneLoader::Instance().GetCachedGameData();
    return !SceneLoader::Instance().GetIsInMenuScene() && game && game->m_dailyChallengeInfo &&
           game->m_dailyChallengeInfo == GetDaily().GetCurrentChallenge();
}

// DailyProgress and the game are given the same shared record, not copies of it, which is what the
// pointer comparison above relies on.
void StartChallenge(const std::shared_ptr<DailyChallengeInfo>& info) {
    GetDaily().StartChallenge(info);
    SceneLoader::Instance().LoadGame(
        {.m_gameMode = info->m_gameMode,
         .m_gameMetaData = PlayerProgress::Instance().m_profile.GetLocalUser().CreateSoloMetaData(),
         .m_dailyChallengeInfo = info});
}

// A free function, not a method, so the game can start even if the screen has gone in the
// meantime. An answer that failed, cannot be read or lacks the challenge data starts nothing.
void OnChallengeDownloaded(bool success, const std::string& text) {
    auto info = success ? DeserializeObject<DailyChallengeInfo>(text) : std::nullopt;
    if (info && info->m_dailyChallengeData)
        StartChallenge(std::make_shared<DailyChallengeInfo>(std::move(*info)));
}

void OnWatchRequest(bool success, const std::string& text) {
    if (!success)
        return;
    GameLoadingData game{.m_gameMode = MODE};
    TryReadJson(text, [&game](const Json& reply) {
        game.m_dailyChallengeInfo =
            std::make_shared<DailyChallengeInfo>(FromJsonValue<DailyChallengeInfo>(reply["dailyChallengeInfo"]));
        const Json& replay = reply["replay"];
        // The replay is accepted in two shapes: a JSON string is passed on as its text, and
        // anything else is turned back into text first, so LoadStateSoft gets a string either way.
        game.m_state = LoadStateSoft(replay.GetIsString() ? replay.AsString() : ToJson(replay));
    });
    // Whatever the reading left unset is caught here. The state, its first player, that player's
    // entry and the challenge data are all needed before the game can be loaded.
    const GamePlayer* player = game.m_state ? game.m_state->GetPlayer(0) : nullptr;
    if (!player || !player->m_playerEntry || !game.GetDailyChallengeData())
        return OnlineManager::Instance().DisplayLoadError("That game cannot be watched.");
    // The metadata is made for the player who is being watched, not for the one who is watching.
    game.m_gameMetaData = LocalUser{*player->m_playerEntry}.CreateSoloMetaData();
    // This has to come before LoadGame, because the game is moved into that call and its challenge
    // record is no longer there to read afterwards.
    GetDaily().SelectChallenge(game.m_dailyChallengeInfo->m_challengeID);
    SceneLoader::Instance().LoadGame(std::move(game));
}

// It turns notifications on, if they are not on already. The id keeps one reminder, for the latest challenge.
void ScheduleReminder(const DailyChallengeInfo& info) {
    SocialManager::Instance().ScheduleNotification(
        {.m_title = "A new Daily Challenge has started",
         .m_notificationCategory = std::string(DAILY_CHALLENGE_READY_CHANNEL),
         .m_scheduledTime = info.GetChallengeTime() + CHALLENGE_LENGTH,
         .m_id = REMINDER_ID});
}

} // namespace

REGISTER_COMPONENT(DailyChallengeScreen);

void Self::Describe(ComponentTable<Self>& table) {
    table.Inherit<TabScreen>()
        .Ref("infoTab", &Self::m_dailyInfoTab)
        .Ref("leaderboardTab", &Self::m_leaderboardTab)
        .Ref("characters", &Self::m_characters)
        .Ref("play", &Self::m_playChallengeButton)
        .Ref("playText", &Self::m_playText)
        .Ref("home", &Self::m_homeButton)
        .Ref("retry", &Self::m_retryButton)
        .Ref("expiry", &Self::m_expiryText)
        .Ref("completeArea", &Self::m_completeArea)
        .Ref("levelUp", &Self::m_levelUpPiece)
        .Ref("end", &Self::m_endButton)
        .Ref("starsWon", &Self::m_starsText)
        .Operation("Refresh", &Self::Refresh)
        .Operation("Retry", &Self::Retry)
        .Operation("PlayChallenge", &Self::PlayCurrentChallenge)
        .Operation("ShowLeaderboards", &Self::ShowLeaderboards)
        .Operation("CloseCompletion", &Self::CloseCompletion)
        .Operation("QuitScreen", &Self::QuitScreen);
}

std::vector<PlayerHighscoreData> Self::GetDailyHighScores(std::string_view challengeID) {
    std::vector<PlayerHighscoreData> scores;
    const LeaderboardData* leaderboard = GetDaily().GetLeaderboardData(challengeID);
    if (!leaderboard)
        return scores;
    const std::string yourID = OnlineManager::Instance().m_account.GetUserID();
    for (const LeaderboardEntry& entry : leaderboard->m_entries) {
        // Only the player's own entry is dropped, and the others keep the rank they hold. If the
        // player is second of three, the names begin with "1." and "3.".
        if (entry.m_userID != yourID)
            scores.push_back({entry.m_userID, fmt::format("{}. {}", entry.GetRank(), entry.m_displayName), MODE,
                              entry.m_score, true});
    }
    return scores;
}

void Self::OnFocus() {
    TabScreen::OnFocus();
    const bool isInMenu = SceneLoader::Instance().GetIsInMenuScene();
    // Watching a replay may have left an earlier day selected.
    if (const auto& current = GetDaily().GetCurrentChallenge(); current && isInMenu)
        GetDaily().SelectChallenge(current->m_challengeID);
    // Selecting the tab that is already selected serves as a redraw: it initializes the tab again
    // from what DailyProgress now holds.
    m_submitted = OnlineManager::Instance().m_turns.m_dailySubmitted.Connect(
        [this](const std::string&) { SelectTab(GetSelectedTab()); });
    m_homeButton->SetActive(!isInMenu);
    // Characters can be changed only from the menu, and only once some are unlocked.
    m_characters->GetNode().SetActive(isInMenu && GetHasCharactersUnlocked());
    m_characters->CustomizeCharacter(MODE);
    OnlineManager::Instance().m_turns.SendUnsentDaily();
    // Others may have played since it was last shown, and the ranks have moved.
    FetchToday();
    // This hides what an earlier completion left behind. It would also hide a new one, which is
    // why OnChallengeComplete may run only once the screen is showing.
    CloseCompletion();
    // TabType::MAX means that no tab has been selected yet, so the first visit opens on the info
    // tab and later ones return to the tab last used.
    SelectTab(GetSelectedTab() == TabType::MAX ? TabType::DAILY_INFO : GetSelectedTab());
}

void Self::SelectTab(TabType tab) {
    TabScreen::SelectTab(tab);
    // Each tab other than DAILY_INFO is treated as the leaderboard.
    if (tab == TabType::DAILY_INFO)
        m_dailyInfoTab->Initialize(*this);
    else
        m_leaderboardTab->Initialize(GetDaily().GetCurrentLeaderboardData());
}

void Self::Refresh() {
    if (GetDaily().GetShouldRefresh())
        FetchToday();
}

void Self::FetchToday() {
    // Focus, polling and Retry can all ask, and this lets one request through at a time. The
    // others share its answer.
    if (m_refreshing)
        return;
    // Set before the request goes out, since Initialize clears it. Set afterwards, it would stay
    // true for good if the answer arrived within the call.
    m_refreshing = true;
    OnlineManager::Instance().m_actions.GetDailyChallengeInfo(
        GetDaily().GetLastChallengeID(), 0, MODE, [screen = Handle(this)](bool success, const std::string& text) {
            if (screen)
                screen->Initialize(success, text);
        });
}

void Self::Retry() {
    if (!m_retrying.GetIsRunning())
        m_retrying = StartRoutine(RetrySequence());
}

Routine Self::RetrySequence() {
    OnlineManager::Instance().m_turns.SendUnsentDaily();
    FetchToday();
    // The routine lasts for the longer of this wait and the request. An answer after 0.2 seconds
    // still leaves it running for 1 second, and one after 3 seconds ends it at about 3.
    co_await WaitRealSeconds(RETRY_SECONDS);
    while (m_refreshing)
        co_await NextFrame();
}

void Self::Initialize(bool success, const std::string& text) {
    // The leaderboard holds the player's own entry; a failure is only the request's.
    Log::Info("OnDailyChallenge success: {}, {}", success, success ? Log::WITHHELD : text);
    // Cleared on success and failure alike, or FetchToday would refuse each later request.
    m_refreshing = false;
    // Stays false if the request failed, the reply could not be read or DailyProgress did not
    // accept the leaderboard. All three count as a failure below.
    bool isTaken = false;
    if (success) {
        TryReadJson(text, [&isTaken](const Json& reply) {
            isTaken = GetDaily().SetTodaysLeaderboard(FromJsonValue<LeaderboardData>(reply["data"]));
        });
    }
    // A server that is still on yesterday must not be asked again every frame.
    m_failed = !isTaken || GetDaily().GetShouldRefresh();
    if (!isTaken)
        return;
    OnlineManager::Instance().m_turns.SendUnsentDaily();
    // In the menu today's challenge is always selected. In a game an existing selection is kept,
    // so an answer that arrives during a replay of an earlier day does not switch the screen to
    // today.
    if (GetDaily().GetSelectedChallenge().empty() || SceneLoader::Instance().GetIsInMenuScene())
        GetDaily().SelectChallenge(GetDaily().GetCurrentChallenge()->m_challengeID);
    SelectTab(GetSelectedTab());
}

void Self::OnUpdate() {
    // The play button starts today's challenge only, so it is disabled while the leaderboard tab
    // shows another day.
    const bool showsAnotherDay = GetSelectedTab() == TabType::DAILY_LEADERBOARDS &&
                                 !GetDaily().GetIsCurrentChallenge(m_leaderboardTab->GetCurrentLeaderboardID());
    m_playChallengeButton->SetInteractable(GetDaily().GetCurrentLeaderboardData() && !showsAnotherDay);
    m_playText->SetText(GetIsPlayingCurrentChallenge() ? "Keep Playing" : "Play Challenge");
    // The retry routine counts as asking even after its answer has come, which keeps the button
    // from flickering back during the minimum wait.
    const bool isAsking = m_refreshing || m_retrying.GetIsRunning();
    m_retryButton->SetActive(m_failed && !isAsking);
    m_expiryText->SetText(GetStatusText());
    // Without this test a failed fetch would be repeated frame after frame. Only Initialize
    // changes m_failed, so polling resumes after an answer that is taken and up to date.
    if (!m_failed)
        Refresh();
}

std::string Self::GetStatusText() {
    if (const auto& info = GetDaily().GetCurrentChallenge()) {
        const TimeSpan left =
            info->GetChallengeTime() + CHALLENGE_LENGTH - PlayerProgress::Instance().m_clock.GetUtcNow();
        // With a start at 00:00, at 21:30 there are two and a half hours left. At exactly 24 hours
        // the countdown still shows zero, and after that the text falls through to the refresh or
        // failure message.
        if (left >= TimeSpan::zero())
            return "Daily challenge ends in " + FormatCountdown(left);
    }
    return m_failed && !m_refreshing && !m_retrying.GetIsRunning() ? "Failed to connect to server"
                                                                   : "Refreshing daily challenge";
}

// Today's challenge takes the shorter way, which can resume a running game or use data already
// held. Another day is downloaded first, and an empty id does nothing.
void Self::PlayChallenge(const std::string& challengeID) {
    if (GetDaily().GetIsCurrentChallenge(challengeID))
        PlayCurrentChallenge();
    else if (!challengeID.empty())
        OnlineManager::Instance().m_actions.GetDailyChallenge(challengeID, MODE, OnChallengeDownloaded);
}

void Self::PlayCurrentChallenge() {
    const auto info = GetDaily().GetCurrentChallenge();
    // Tested first, so that pressing the button over a running game returns to the board instead
    // of starting the challenge again.
    if (GetIsPlayingCurrentChallenge())
        GoBack();
    else if (info && info->m_dailyChallengeData)
        StartChallenge(info);
    else if (info)
        OnlineManager::Instance().m_actions.GetDailyChallenge(info->m_challengeID, MODE, OnChallengeDownloaded);
}

void Self::OnWatchSubmissionPressed(const LeaderboardEntry& entry, std::string_view challengeID) {
    OnlineManager::Instance().m_actions.WatchDailyChallenge(entry, MODE, challengeID, OnWatchRequest);
}

void Self::QuitScreen() {
    // A second press while the screen is closing would otherwise navigate twice.
    if (GetIsDismissing())
        return;
    // In a game the screen lies over the board, which it goes back to; in the menu it leads home.
    if (SceneLoader::Instance().GetIsInMenuScene())
        ScreenManager::Instance().DisplayScreen(ScreenType::MAIN_MENU);
    else
        GoBack();
}

void Self::OnChallengeComplete() {
    const auto info = GetDaily().GetCurrentChallenge();
    if (!info)
        return;
    ScheduleReminder(*info);
    // Done before the stars are counted, so the leaderboard comes up even when the attempt earned
    // nothing new.
    if (LeaderboardTab::GetHasUnlockedLeaderboards())
        ShowLeaderboards();
    const int newStars = GetDaily().TakeNewStars();
    if (newStars <= 0)
        return;

    const DailyChallengeData& data = *info->m_dailyChallengeData;
    m_completeArea->SetActive(true);
    // With 7 of 9 stars collected this reads "7/9", followed by the sprite. It is the total for
    // the challenge, while the payment below is for the new stars alone.
    m_starsText->SetText(fmt::format("{}/{}<sprite=2>", data.GetStarsCollected(), data.GetTotalStars()));
    m_levelUpPiece->InitializePlayer();
    m_levelUpPiece->SetDisplayState(true);
    // Paid at once, so that leaving during the count loses nothing.
    PlayerProgress& progress = PlayerProgress::Instance();
    // The level is read before Grant is called, so the reward is worked out from the level the
    // player had when the challenge ended.
    const GameExperience experience =
        GetDailyExperience(newStars, data.GetTotalStars(), progress.m_profile.GetPlayerEntry().m_level);
    // Grant runs while the arguments are evaluated, before the sequence begins. The sequence only
    // displays the change, and stopping it takes nothing back.
    RestartRoutine(m_completion, CompletionSequence(experience, progress.m_experience.Grant(experience)));
}

// Both parameters are taken by value because the routine runs on after OnChallengeComplete has
// returned and its locals are gone.
Routine Self::CompletionSequence(GameExperience experience, LevelChange change) {
    m_endButton->SetInteractable(false);
    co_await WaitRealSeconds(ARRIVAL_SECONDS);
    const RoutineHandle counting = m_levelUpPiece->PlayLevelUpSequence(experience, change);
    while (counting.GetIsRunning())
        co_await NextFrame();
    m_endButton->SetInteractable(true);
}

void Self::CloseCompletion() {
    // Stopped before the area is hidden, so the sequence does not go on waiting and start a count
    // on a hidden piece. OnFocus calls this on the first visit too, when no sequence has run yet.
    m_completion.Stop();
    m_completeArea->SetActive(false);
}

} // namespace glyph
