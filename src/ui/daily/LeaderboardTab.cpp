/*
 * Shows the ranking of one day and steps between days by an index. A step changes the index and
 * asks the refresh control to refresh; GetDailyChallenge turns the index into a date and a
 * challenge ID and requests that ranking. The answer is stored in the player's daily progress and
 * then shown from there through Initialize. m_currentLeaderboardID links request and answer: an
 * answer for any other ID is dropped.
 */
#include "ui/daily/LeaderboardTab.h"

#include "board/looks/CharacterLook.h"
#include "core/Numbers.h"
#include "core/Record.h"
#include "engine/scene/ComponentTable.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/text/Label.h"
#include "engine/text/Markup.h"
#include "engine/ui/Button.h"
#include "online/OnlineManager.h"
#include "progress/PlayerProgress.h"
#include "rules/records/DailyChallengeID.h"
#include "ui/daily/DailyChallengeScreen.h"
#include "ui/widgets/UIRefreshControl.h"

namespace glyph {
namespace {

bool GetIsYours(const LeaderboardEntry& entry) {
    return entry.m_userID == OnlineManager::Instance().m_account.GetUserID();
}

void AddRow(Node& parent, const LeaderboardEntry& entry, const std::string& challengeID, bool enableWatching) {
    Instantiate<LeaderboardEntryDisplay>(GetIsYours(entry) ? "YourLeaderboardEntry" : "LeaderboardEntry", parent)
        .Initialize(entry, challengeID, enableWatching);
}

// Used for the second character only, since an entry may have none; the first portrait is set
// without hiding it.
void ShowPortrait(CharacterFace& portrait, CharacterType character) {
    portrait.GetNode().SetActive(character != CharacterType::NONE);
    portrait.SetCharacter(character);
}

} // namespace

REGISTER_COMPONENT(LeaderboardEntryDisplay);
REGISTER_COMPONENT(LeaderboardTab);

void LeaderboardEntryDisplay::Describe(ComponentTable<LeaderboardEntryDisplay>& table) {
    using Self = LeaderboardEntryDisplay;
    table.Ref("rank", &Self::m_rankText)
        .Ref("playerName", &Self::m_displayNameText)
        .Ref("score", &Self::m_scoreText)
        .Ref("watch", &Self::m_watchButton)
        .Ref("characterOne", &Self::m_characterOnePortrait)
        .Ref("characterTwo", &Self::m_characterTwoPortrait)
        .Operation("OnWatchPressed", &Self::OnWatchPressed);
}

void LeaderboardEntryDisplay::Initialize(const LeaderboardEntry& entry, std::string challengeID, bool enableWatching) {
    // The entry and ID are kept because the watch button needs them long after this call has
    // returned.
    m_leaderboardEntry = entry;
    m_challengeID = std::move(challengeID);
    m_rankText->SetText(FormatNumber(entry.GetRank()) + ".");
    // Display names are typed by players, so they are escaped to keep the label from reading them
    // as markup.
    m_displayNameText->SetText(GetIsYours(entry) ? "You" : EscapeMarkup(entry.m_displayName));
    m_scoreText->SetText(FormatNumber(entry.m_score));
    m_characterOnePortrait->SetCharacter(entry.m_characterOne);
    ShowPortrait(*m_characterTwoPortrait, entry.m_characterTwo);
    m_watchButton->SetActive(enableWatching);
}

void LeaderboardEntryDisplay::OnWatchPressed() {
    // The screen is looked up at the press; a row placed outside a DailyChallengeScreen ignores
    // it.
    if (auto* screen = GetNode().GetComponentInParent<DailyChallengeScreen>())
        screen->OnWatchSubmissionPressed(m_leaderboardEntry, m_challengeID);
}

void LeaderboardTab::Describe(ComponentTable<LeaderboardTab>& table) {
    using Self = LeaderboardTab;
    table.Ref("entries", &Self::m_leaderboardEntryParent)
        .Ref("yourEntry", &Self::m_yourEntryParent)
        .Ref("previousDay", &Self::m_decrementButton)
        .Ref("nextDay", &Self::m_incrementButton)
        .Ref("day", &Self::m_infoText)
        .Ref("notice", &Self::m_notice)
        .Ref("noticeText", &Self::m_noticeText)
        .Ref("status", &Self::m_refreshText)
        .Ref("ranking", &Self::m_refreshControl)
        .Ref("locked", &Self::m_unlockFromShop)
        .Operation("GetDailyChallenge", &Self::GetDailyChallenge)
        .Operation("IncrementDailyChallenge", &Self::IncrementDailyChallenge)
        .Operation("DecrementDailyChallenge", &Self::DecrementDailyChallenge);
}

bool LeaderboardTab::GetHasUnlockedLeaderboards() {
    // Level 1 of the upgrade is not enough; the ranking opens at level 2.
    return PlayerProgress::Instance().m_wallet.GetUpgradeLevel(UpgradeType::DAILY_MODE) > 1;
}

void LeaderboardTab::Cleanup() {
    m_leaderboardEntryParent->DestroyChildren();
    m_yourEntryParent->DestroyChildren();
    m_yourEntryParent->SetActive(false);
    ShowNotice("");
}

void LeaderboardTab::ShowNotice(std::string_view text) {
    // An empty text hides the notice, which is how Cleanup takes it away.
    m_notice->SetActive(!text.empty());
    m_noticeText->SetText(EscapeMarkup(text));
}

void LeaderboardTab::Initialize(const LeaderboardData* leaderboard) {
    Cleanup();
    // Without data or its challenge info, the index, the ID and the day text stay as they were,
    // and the area for the player's own entry is shown empty.
    if (!leaderboard || !leaderboard->m_challengeInfo)
        return m_yourEntryParent->SetActive(true);
    // A ranking can be handed in while a download is running. The refresh ends here without an
    // error, and if the ID set below differs from the requested one, the late answer is ignored.
    if (m_refreshControl->GetIsRefreshing())
        m_refreshControl->EndRefreshing(false);
    m_currentLeaderboardID = leaderboard->m_challengeInfo->m_challengeID;
    if (const auto date = GetDateTimeFromChallengeID(m_currentLeaderboardID))
        m_infoText->SetText(PrettyPrintDate(*date));
    // With 40 as the latest day known, showing day 12 leaves the latest at 40, and showing day 41
    // raises it to 41, which is then as far as StepDay can go.
    m_dailyChallengeIndex = leaderboard->GetDailyChallengeIndex();
    // The latest day seen, which moves on when a game is left open past midnight.
    m_currentDailyChallengeIndex = std::max(m_currentDailyChallengeIndex, m_dailyChallengeIndex);
    // While locked, the day and index above are still updated, but no rows or notice appear.
    if (GetHasUnlockedLeaderboards())
        ShowRows(*leaderboard);
}

// The listed games would give today's answers away, so they can be watched only once their day is over.
void LeaderboardTab::ShowRows(const LeaderboardData& leaderboard) {
    const bool isToday = PlayerProgress::Instance().m_daily.GetIsCurrentChallenge(m_currentLeaderboardID);
    for (const LeaderboardEntry& entry : leaderboard.m_entries)
        AddRow(*m_leaderboardEntryParent, entry, m_currentLeaderboardID, !isToday);

    // The player's entry gets its own row only when the list lacks it, matched by replay ID. If it
    // is listed, the separate area is hidden; if there is no entry, the area is shown empty.
    const auto& yours = leaderboard.m_yourEntry;
    const bool isListed =
        yours && std::ranges::count(leaderboard.m_entries, yours->m_replayID, &LeaderboardEntry::m_replayID) != 0;
    m_yourEntryParent->SetActive(!isListed);
    if (yours && !isListed)
        AddRow(*m_yourEntryParent, *yours, m_currentLeaderboardID, isToday);
    if (leaderboard.m_entries.empty() && !yours)
        ShowNotice(isToday ? "No scores yet. Be the first!" : "Nobody played on this day.");
}

void LeaderboardTab::StepDay(int days) {
    // At index 0 a step back stays at 0, and at the latest day a step on stays there. Before any
    // ranking has come both indices are -1, and the inner max lifts the upper bound to 0, because
    // std::clamp needs a lower bound that is not above the upper one.
    m_dailyChallengeIndex = std::clamp(m_dailyChallengeIndex + days, 0, std::max(m_currentDailyChallengeIndex, 0));
    if (GetHasUnlockedLeaderboards())
        m_refreshControl->Refresh();
}

void LeaderboardTab::GetDailyChallenge() {
    Cleanup();
    DateTime day = PlayerProgress::Instance().m_clock.GetUtcNow();
    // Shifts from now by the difference in day numbers: with today as day 42 and index 40, it goes
    // back two days. Index -1 means no day has been chosen yet, so today is used.
    if (m_dailyChallengeIndex >= 0)
        day = day + std::chrono::days(m_dailyChallengeIndex - GetDaysSinceDailyStart(day));
    // Set before the request, because the callback compares its own copy with this member.
    m_currentLeaderboardID = GetDailyChallengeID(day);
    m_infoText->SetText(PrettyPrintDate(day));
    // A locked tab still names the day, but sends no request and ends the refresh without an
    // error.
    if (!GetHasUnlockedLeaderboards())
        return m_refreshControl->EndRefreshing(false);

    // The answer may come after the tab is gone or after another day was chosen. The handle and
    // the copied ID catch both cases, so an old answer neither ends the newer refresh nor replaces
    // its rows.
    OnlineManager::Instance().m_actions.GetDailyLeaderboard(
        m_currentLeaderboardID,
        [tab = Handle(this), id = m_currentLeaderboardID](bool success, const std::string& text) {
            if (tab && tab->m_currentLeaderboardID == id)
                tab->OnLeaderboardDownloaded(success, text);
        });
}

void LeaderboardTab::OnLeaderboardDownloaded(bool success, const std::string& text) {
    auto leaderboard = success ? DeserializeObject<LeaderboardData>(text) : std::nullopt;
    // A readable answer for another challenge counts as an error too. The order matters: each test
    // makes sure that the next one has something to read.
    const bool errored = !leaderboard || !leaderboard->m_challengeInfo ||
                         leaderboard->m_challengeInfo->m_challengeID != m_currentLeaderboardID;
    m_refreshControl->EndRefreshing(errored);
    m_error.reset();
    if (errored) {
        // On a failed request the text is the error message itself. The rows were already cleared
        // when the request began, so the tab stays empty under it.
        m_error = success ? "The leaderboard could not be read." : text;
        return;
    }
    DailyProgress& daily = PlayerProgress::Instance().m_daily;
    // The ranking is moved into the daily progress, so the local one must not be used afterwards;
    // Initialize gets the stored one.
    daily.AddLeaderboard(std::move(*leaderboard));
    Initialize(daily.GetLeaderboardData(m_currentLeaderboardID));
}

// Checked every frame, so buying the upgrade while the tab is open unlocks it without a call from
// elsewhere. With both indices at -1 neither day button can be pressed.
void LeaderboardTab::OnLateUpdate() {
    const bool isUnlocked = GetHasUnlockedLeaderboards();
    m_unlockFromShop->SetActive(!isUnlocked);
    m_decrementButton->SetInteractable(isUnlocked && m_dailyChallengeIndex > 0);
    m_incrementButton->SetInteractable(isUnlocked && m_dailyChallengeIndex < m_currentDailyChallengeIndex);
    if (isUnlocked) {
        m_refreshControl->ShowStatus(*m_refreshText, m_error);
    } else {
        m_refreshText->GetNode().SetOpacity(0);
        m_refreshText->SetText("");
    }
}

} // namespace glyph
