// The daily challenge on this device: which one is current, the stars won in it, the leaderboards fetched so far, and
// the best game of this run, which is the one that gets submitted. The stars are kept in the preference store.
#pragma once

#include "progress/save/SaveGameManager.h"
#include "rules/records/LeaderboardData.h"

#include <map>

namespace glyph {

class Challenges;
class State;

// A daily result that the server has not taken yet. It is kept on the device until the server has it, or refuses it.
struct UnsentDailyResult {
    std::shared_ptr<DailyChallengeInfo> m_info;
    LeaderboardEntry m_entry;
    // The game as it is sent.
    Json m_game;
};

class DailyProgress {
public:
    static constexpr ChallengeMetadata CHAPTERS_METADATA{StatType::DAILY_CHAPTERS, StatScope::GAME,
                                                         GameMode::DAILY_ZEN};

    DailyProgress(SaveGameManager& save, PlayerPrefs& prefs, Challenges& challenges, const Clock& clock);

    // The challenge last fetched or started. Null before that.
    const std::shared_ptr<DailyChallengeInfo>& GetCurrentChallenge() const { return m_run.m_currentChallenge; }
    bool GetIsCurrentChallenge(std::string_view challengeID) const;
    // Whether the current challenge is missing, or not today's.
    bool GetShouldRefresh() const;
    // "Daily challenge ends in 7:05:09", up to the next midnight in UTC.
    std::string GetDailyChallengeText() const;

    // Takes the server's answer about today: its challenge becomes the current one. False when it names none.
    bool SetTodaysLeaderboard(LeaderboardData leaderboard);
    // Keeps a leaderboard, and gives its challenge the stars that were saved for it.
    void AddLeaderboard(LeaderboardData leaderboard);
    // Both give null for one that was not fetched. The current one is the selected challenge's.
    LeaderboardData* GetLeaderboardData(std::string_view challengeID);
    LeaderboardData* GetCurrentLeaderboardData() { return GetLeaderboardData(m_run.m_selectedChallenge); }
    const std::string& GetSelectedChallenge() const { return m_run.m_selectedChallenge; }
    void SelectChallenge(std::string challengeID) { m_run.m_selectedChallenge = std::move(challengeID); }
    // Your score on the current leaderboard.
    int64_t GetHighscore();

    // Makes the challenge current and selected, with the stars that were saved for it. Those are already paid for.
    void StartChallenge(std::shared_ptr<DailyChallengeInfo> info);
    // For after every scoring update. Nothing without a current challenge.
    void SaveDailyChallengeProgress(const DailyChallengeData& data);
    // The stars won since the challenge was started or this was last asked.
    int TakeNewStars();

    std::string GetLastChallengeID() const;
    std::optional<DailyChallengeData> GetLastChallengeData() const;
    // Whether the saved stars are the current challenge's.
    bool GetHasNewDailyChallenge() const { return GetIsCurrentChallenge(GetLastChallengeID()); }
    // Only the current challenge's and the last one played are known.
    std::optional<DailyChallengeData> GetProgressFromDate(DateTime date) const;

    // The game to submit: this one or a better earlier one.
    std::shared_ptr<State> UpdateScore(std::shared_ptr<State> state) const;
    // Your entry as it is to be sent with that game: the one that the server last gave, raised to the game's score.
    // The leaderboard keeps the server's until the server answers. None before the leaderboard has been fetched.
    std::optional<LeaderboardEntry> GetEntryToSubmit(const State& state);
    // Keeps a copy of a game of the selected challenge, and where its last turn began, unless an earlier one scored
    // more.
    void SetBestScoringState(const State& state, std::string_view challengeID, int turnStartActionIndex);
    std::shared_ptr<State> GetBestScoringState(std::string_view challengeID) const;
    int GetBestTurnStartActionIndex() const { return m_run.m_bestTurnStartActionIndex; }
    void OnChallengeSubmitted();
    int64_t GetSubmittedScore(std::string_view challengeID) const;

    // Only one is kept: the one last tried, which is the best of its day that the device has.
    void KeepUnsent(const UnsentDailyResult& result);
    std::optional<UnsentDailyResult> GetUnsent() const;
    void ForgetUnsent();

private:
    void RestoreStars(DailyChallengeInfo& info) const;

    PlayerPrefs& m_prefs;
    Challenges& m_challenges;
    const Clock& m_clock;
    Connection m_saveReplaced;

    // None of this outlives the run, or a full reset.
    struct {
        std::shared_ptr<DailyChallengeInfo> m_currentChallenge;
        std::string m_selectedChallenge;
        std::map<std::string, LeaderboardData, std::less<>> m_leaderboards;
        int m_starsCounted = 0;
        std::shared_ptr<State> m_bestScoringState;
        std::string m_bestScoringStateID;
        int m_bestTurnStartActionIndex = 0;
        std::string m_submittedChallengeID;
        int64_t m_bestSubmittedScore = 0;
    } m_run;
};

} // namespace glyph
