// One day's ranking, with the way to earlier days. It is locked until the daily mode has been upgraded.
#pragma once

#include "engine/scene/Component.h"
#include "rules/records/LeaderboardData.h"

namespace glyph {

class Button;
class CharacterFace;
class Label;
class UIRefreshControl;

class LeaderboardEntryDisplay : public Component {
public:
    static void Describe(ComponentTable<LeaderboardEntryDisplay>& table);

    void Initialize(const LeaderboardEntry& entry, std::string challengeID, bool enableWatching);

private:
    void OnWatchPressed();

    Handle<Label> m_rankText;
    Handle<Label> m_displayNameText;
    Handle<Label> m_scoreText;
    Handle<Node> m_watchButton;
    Handle<CharacterFace> m_characterOnePortrait;
    Handle<CharacterFace> m_characterTwoPortrait;
    LeaderboardEntry m_leaderboardEntry;
    std::string m_challengeID;
};

class LeaderboardTab : public Component {
public:
    static void Describe(ComponentTable<LeaderboardTab>& table);

    static bool GetHasUnlockedLeaderboards();

    // Null shows no rows.
    void Initialize(const LeaderboardData* leaderboard);
    const std::string& GetCurrentLeaderboardID() const { return m_currentLeaderboardID; }

private:
    void OnLateUpdate() override;

    void Cleanup();
    void ShowRows(const LeaderboardData& leaderboard);
    void ShowNotice(std::string_view text);
    void GetDailyChallenge();
    void OnLeaderboardDownloaded(bool success, const std::string& text);
    void IncrementDailyChallenge() { StepDay(1); }
    void DecrementDailyChallenge() { StepDay(-1); }
    void StepDay(int days);

    Handle<Node> m_leaderboardEntryParent;
    Handle<Node> m_yourEntryParent;
    Handle<Button> m_decrementButton;
    Handle<Button> m_incrementButton;
    Handle<Label> m_infoText;
    Handle<Label> m_refreshText;
    Handle<Node> m_notice;
    Handle<Label> m_noticeText;
    Handle<UIRefreshControl> m_refreshControl;
    Handle<Node> m_unlockFromShop;

    // The day shown and the latest one, counted from the first challenge. -1 before any leaderboard has come.
    int m_dailyChallengeIndex = -1;
    int m_currentDailyChallengeIndex = -1;
    std::string m_currentLeaderboardID;
    // Of the last download, which failed.
    std::optional<std::string> m_error;
};

} // namespace glyph
