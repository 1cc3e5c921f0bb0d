// The day's challenge and its leaderboard, in the menu and over a daily game. It fetches the challenge, starts it or
// another player's replay of it, and pays for new stars. What is remembered is DailyProgress's.
#pragma once

#include "ui/framework/TabScreen.h"

namespace glyph {

class Button;
class CharacterSelectElement;
class DailyInfoTab;
class Label;
class LeaderboardTab;
class LevelUpPiece;
struct DailyChallengeInfo;
struct GameExperience;
struct LeaderboardEntry;
struct LevelChange;
struct PlayerHighscoreData;

class DailyChallengeScreen : public TabScreen {
public:
    static void Describe(ComponentTable<DailyChallengeScreen>& table);

    DailyChallengeScreen() : TabScreen(ScreenType::DAILY_CHALLENGE) {}

    // The other players on that day's leaderboard, as scores to beat.
    static std::vector<PlayerHighscoreData> GetDailyHighScores(std::string_view challengeID);

    void OnFocus() override;
    void SelectTab(TabType tab) override;
    void ShowLeaderboards() { SelectTab(TabType::DAILY_LEADERBOARDS); }
    bool GetIsRefreshing() const { return m_refreshing; }

    void PlayChallenge(const std::string& challengeID);
    void OnWatchSubmissionPressed(const LeaderboardEntry& entry, std::string_view challengeID);
    // Once the screen is showing.
    void OnChallengeComplete();

private:
    void OnUpdate() override;

    // When today's challenge is missing, or is not today's any more.
    void Refresh();
    void FetchToday();
    // Asks again at once, and stays on "Refreshing" long enough to be seen, however soon the answer comes.
    void Retry();
    Routine RetrySequence();
    void Initialize(bool success, const std::string& text);
    std::string GetStatusText();
    void PlayCurrentChallenge();
    void QuitScreen();
    void CloseCompletion();
    Routine CompletionSequence(GameExperience experience, LevelChange change);

    Handle<DailyInfoTab> m_dailyInfoTab;
    Handle<LeaderboardTab> m_leaderboardTab;
    Handle<CharacterSelectElement> m_characters;
    Handle<Button> m_playChallengeButton;
    Handle<Label> m_playText;
    Handle<Node> m_homeButton;
    Handle<Node> m_retryButton;
    Handle<Label> m_expiryText;
    Handle<Node> m_completeArea;
    Handle<LevelUpPiece> m_levelUpPiece;
    Handle<Button> m_endButton;
    Handle<Label> m_starsText;

    bool m_refreshing = false;
    bool m_failed = false;
    Connection m_submitted;
    RoutineHandle m_completion;
    RoutineHandle m_retrying;
};

} // namespace glyph
