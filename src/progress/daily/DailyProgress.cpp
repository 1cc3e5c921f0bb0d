/*
 * Tracks daily challenges in two places: m_run, which lives in memory, and preferences, which
 * carry stars and an unsent result into the next run. Fetched leaderboards enter through
 * SetTodaysLeaderboard or AddLeaderboard, which put saved stars back into their challenge.
 * StartChallenge selects a challenge, SaveDailyChallengeProgress stores its stars, and
 * TakeNewStars reports the increase. The best game and the submitted score are each tied to a
 * challenge ID and are given out for that ID alone. The selected challenge decides which
 * leaderboard is current, and it can differ from the current challenge.
 */
#include "progress/daily/DailyProgress.h"

#include "core/Record.h"
#include "progress/missions/Challenges.h"
#include "progress/save/SaveKeys.h"
#include "rules/cards/State.h"
#include "rules/modes/GameCopies.h"
#include "rules/records/DailyChallengeID.h"

namespace glyph {
namespace {

// A challenge belongs to a date when it starts within this of it.
constexpr std::chrono::minutes SAME_DATE_TOLERANCE(144);

// These names are part of what is stored, so a result kept under other names would read back
// without its members.
constexpr std::string_view INFO_MEMBER = "dailyChallengeInfo";
constexpr std::string_view ENTRY_MEMBER = "dailyLeaderboardEntry";
constexpr std::string_view GAME_MEMBER = "gameData";

} // namespace

DailyProgress::DailyProgress(SaveGameManager& save, PlayerPrefs& prefs, Challenges& challenges, const Clock& clock)
    : m_prefs(prefs), m_challenges(challenges), m_clock(clock) {
    m_saveReplaced = save.m_onSaveReplaced.Connect([this](SaveReplacement replacement) {
        // Other kinds of replacement leave the leaderboards, the selection and the best game of
        // this run in place.
        if (replacement == SaveReplacement::ERASED)
            m_run = {};
    });
}

bool DailyProgress::GetIsCurrentChallenge(std::string_view challengeID) const {
    // An empty ID matches nothing, even if the current challenge's own ID is empty.
    return !challengeID.empty() && m_run.m_currentChallenge && m_run.m_currentChallenge->m_challengeID == challengeID;
}

bool DailyProgress::GetShouldRefresh() const {
    return !GetIsCurrentChallenge(GetDailyChallengeID(m_clock.GetUtcNow()));
}

std::string DailyProgress::GetDailyChallengeText() const {
    // The time of day is what has passed since midnight, so at 16:54:51 the text shows 7:05:09.
    return "Daily challenge ends in " + FormatCountdown(std::chrono::days(1) - m_clock.GetUtcNow().GetTimeOfDay());
}

bool DailyProgress::SetTodaysLeaderboard(LeaderboardData leaderboard) {
    if (!leaderboard.m_challengeInfo)
        return false;
    // A game in play writes its stars to the record that it was started with, so that one must stay the current one.
    if (GetIsCurrentChallenge(leaderboard.m_challengeInfo->m_challengeID) &&
        m_run.m_currentChallenge->m_dailyChallengeData)
        leaderboard.m_challengeInfo = m_run.m_currentChallenge;
    // This has to come before the move below. Both then point to the same challenge object, so the
    // stars that AddLeaderboard restores also appear in the current challenge.
    m_run.m_currentChallenge = leaderboard.m_challengeInfo;
    AddLeaderboard(std::move(leaderboard));
    return true;
}

void DailyProgress::AddLeaderboard(LeaderboardData leaderboard) {
    if (!leaderboard.m_challengeInfo)
        return;
    const std::string id = leaderboard.m_challengeInfo->m_challengeID;
    RestoreStars(*leaderboard.m_challengeInfo);
    // For the challenge last played, the server's word replaces what this run noted as submitted.
    // If the server has no entry of yours, the submitted score goes back to 0.
    if (id == GetLastChallengeID()) {
        m_run.m_submittedChallengeID = leaderboard.m_yourEntry ? id : "";
        m_run.m_bestSubmittedScore = leaderboard.m_yourEntry ? leaderboard.m_yourEntry->m_score : 0;
    }
    m_run.m_leaderboards[id] = std::move(leaderboard);
}

// Changes the challenge in place, for everyone who shares it. Data that is missing comes from the
// last challenge played, if the IDs agree, and then the stars saved under the challenge's own ID
// are applied chapter by chapter. With no data from either side, the challenge stays without any.
void DailyProgress::RestoreStars(DailyChallengeInfo& info) const {
    std::shared_ptr<DailyChallengeData>& data = info.m_dailyChallengeData;
    if (!data && info.m_challengeID == GetLastChallengeID()) {
        if (auto last = GetLastChallengeData())
            data = std::make_shared<DailyChallengeData>(std::move(*last));
    }
    if (!data)
        return;
    data->m_challengeID = info.m_challengeID;
    const auto saved = DeserializeObject<std::vector<PuzzleModeData>>(m_prefs.GetString(info.m_challengeID));
    // The shorter list sets the limit: 5 saved chapters against 3 present ones update the first 3.
    // If nothing could be read, the loop does not run.
    for (size_t index = 0; saved && index < std::min(saved->size(), data->m_chapters.size()); ++index)
        data->m_chapters[index].m_progress.UpdateStarsCollected((*saved)[index].m_progress.m_starsCollected);
}

LeaderboardData* DailyProgress::GetLeaderboardData(std::string_view challengeID) {
    // The pointer stays valid while other leaderboards are added, because a std::map does not move
    // its elements. It does not outlive a full reset.
    const auto found = m_run.m_leaderboards.find(challengeID);
    return found != m_run.m_leaderboards.end() ? &found->second : nullptr;
}

int64_t DailyProgress::GetHighscore() {
    const LeaderboardData* leaderboard = GetCurrentLeaderboardData();
    return leaderboard && leaderboard->m_yourEntry ? leaderboard->m_yourEntry->m_score : 0;
}

void DailyProgress::StartChallenge(std::shared_ptr<DailyChallengeInfo> info) {
    // Restoring comes before counting, so that stars from an earlier run are part of the starting
    // count and are not reported as new. The challenge must not be null.
    RestoreStars(*info);
    m_run.m_starsCounted = info->m_dailyChallengeData ? info->m_dailyChallengeData->GetStarsCollected() : 0;
    m_run.m_selectedChallenge = info->m_challengeID;
    m_run.m_currentChallenge = std::move(info);
}

void DailyProgress::SaveDailyChallengeProgress(const DailyChallengeData& data) {
    if (!m_run.m_currentChallenge)
        return;
    const std::string& id = m_run.m_currentChallenge->m_challengeID;
    // The ID and the data are written as a pair, because RestoreStars and GetProgressFromDate take
    // the data to belong to that ID.
    m_prefs.SetString(LAST_CHALLENGE_KEY, id);
    m_prefs.SetString(LAST_CHALLENGE_DATA, ToJson(data));
    // The id comes from the server, and must not be able to name some other preference.
    if (GetIsDailyChallengeID(id))
        m_prefs.SetString(id, ToJson(std::vector<PuzzleModeData>(data.m_chapters.begin(), data.m_chapters.end())));
    m_prefs.Save();

    const auto hasStar = [](const ChallengeProgress& progress) { return progress.GetStarsCollected() > 0; };
    // This passes how many chapters have a star, not how many stars there are: chapters with 3, 0
    // and 1 stars give 2.
    m_challenges.RaiseProgress(CHAPTERS_METADATA, std::ranges::count_if(data.GetProgress(), hasStar));
}

int DailyProgress::TakeNewStars() {
    if (!m_run.m_currentChallenge || !m_run.m_currentChallenge->m_dailyChallengeData)
        return 0;
    const int collected = m_run.m_currentChallenge->m_dailyChallengeData->GetStarsCollected();
    // The starting count moves up in the same step, so the same stars are not reported twice:
    // going from 4 to 6 gives 2, and asking again gives 0.
    const int counted = std::exchange(m_run.m_starsCounted, collected);
    return collected > counted && counted >= 0 ? collected - counted : 0;
}

std::string DailyProgress::GetLastChallengeID() const {
    return m_prefs.GetString(LAST_CHALLENGE_KEY);
}

std::optional<DailyChallengeData> DailyProgress::GetLastChallengeData() const {
    return DeserializeObject<DailyChallengeData>(m_prefs.GetString(LAST_CHALLENGE_DATA));
}

std::optional<DailyChallengeData> DailyProgress::GetProgressFromDate(DateTime date) const {
    const auto& current = m_run.m_currentChallenge;
    // The current challenge may start a little off the date: 00:30 matches midnight, while 02:24
    // is exactly 144 minutes away and does not. The saved challenge below must match the date
    // exactly. Either way the caller gets a copy.
    if (current && current->m_dailyChallengeData &&
        std::chrono::abs(current->GetChallengeTime() - date) < SAME_DATE_TOLERANCE)
        return *current->m_dailyChallengeData;
    return GetDateTimeFromChallengeID(GetLastChallengeID()) == date ? GetLastChallengeData() : std::nullopt;
}

std::shared_ptr<State> DailyProgress::UpdateScore(std::shared_ptr<State> state) const {
    const auto best = GetBestScoringState(m_run.m_selectedChallenge);
    // On equal scores the game passed in is used.
    return best && best->GetScore() > state->GetScore() ? best : state;
}

std::optional<LeaderboardEntry> DailyProgress::GetEntryToSubmit(const State& state) {
    const LeaderboardData* leaderboard = GetCurrentLeaderboardData();
    const GamePlayer* player = state.GetPlayer(state.m_activePlayerIndex);
    if (!leaderboard || !player)
        return std::nullopt;
    LeaderboardEntry entry = leaderboard->m_yourEntry.value_or(LeaderboardEntry(*player));
    // With 900 on the server, a game of 1200 raises the entry to 1200 and takes over its
    // characters, while a game of 700 leaves both as they were.
    if (state.GetScore() > entry.m_score) {
        entry.m_score = state.GetScore();
        entry.UpdateCharacters(*player);
    }
    return entry;
}

void DailyProgress::SetBestScoringState(const State& state, std::string_view challengeID, int turnStartActionIndex) {
    const auto best = GetBestScoringState(challengeID);
    // Only a strictly higher earlier score blocks the change, so on a tie the later game is kept.
    if (challengeID != m_run.m_selectedChallenge || (best && best->GetScore() > state.GetScore()))
        return;
    // A clone, so that further play on the live state cannot alter the game that was kept.
    m_run.m_bestScoringState = CloneState(state);
    m_run.m_bestScoringStateID = challengeID;
    m_run.m_bestTurnStartActionIndex = turnStartActionIndex;
}

std::shared_ptr<State> DailyProgress::GetBestScoringState(std::string_view challengeID) const {
    return challengeID == m_run.m_bestScoringStateID ? m_run.m_bestScoringState : nullptr;
}

void DailyProgress::OnChallengeSubmitted() {
    if (!m_run.m_bestScoringState)
        return;
    // The ID is the one stored with the best game, so selecting another challenge in the meantime
    // does not credit the score to that one.
    m_run.m_submittedChallengeID = m_run.m_bestScoringStateID;
    m_run.m_bestSubmittedScore = m_run.m_bestScoringState->GetScore();
}

int64_t DailyProgress::GetSubmittedScore(std::string_view challengeID) const {
    return challengeID == m_run.m_submittedChallengeID ? m_run.m_bestSubmittedScore : 0;
}

void DailyProgress::KeepUnsent(const UnsentDailyResult& result) {
    Json kept;
    kept.Set(INFO_MEMBER, ToJsonValue(result.m_info));
    kept.Set(ENTRY_MEMBER, ToJsonValue(result.m_entry));
    kept.Set(GAME_MEMBER, result.m_game);
    m_prefs.SetString(UNSENT_DAILY_RESULT, kept.Write());
    m_prefs.Save();
}

std::optional<UnsentDailyResult> DailyProgress::GetUnsent() const {
    std::optional<UnsentDailyResult> result;
    // The assignment happens after all three members have been converted, so a conversion that
    // throws leaves the result empty rather than half filled.
    TryReadJson(
        m_prefs.GetString(UNSENT_DAILY_RESULT),
        [&result](const Json& kept) {
            result = UnsentDailyResult{FromJsonValue<std::shared_ptr<DailyChallengeInfo>>(kept[INFO_MEMBER]),
                                       FromJsonValue<LeaderboardEntry>(kept[ENTRY_MEMBER]), kept[GAME_MEMBER]};
        },
        UNSENT_DAILY_RESULT);
    // Without its challenge a result cannot be placed, so it counts as none.
    if (result && !result->m_info)
        result.reset();
    return result;
}

void DailyProgress::ForgetUnsent() {
    if (!m_prefs.HasKey(UNSENT_DAILY_RESULT))
        return;
    m_prefs.DeleteKey(UNSENT_DAILY_RESULT);
    m_prefs.Save();
}

} // namespace glyph
