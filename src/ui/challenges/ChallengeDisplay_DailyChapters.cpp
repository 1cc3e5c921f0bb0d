/*
 * Builds the daily challenge's row on top of the ordinary one, replacing the description with the
 * chapter and keeping the star count current on every update. The leaderboard part has two states,
 * chosen by SetLeaderboardsEnabled: a label naming the chapter to complete, or a pressable button
 * with the player's placement. The daily data stored by the longer Initialize feeds both the stars
 * and the placement.
 */
#include "ui/challenges/ChallengeDisplay_DailyChapters.h"

#include "board/game/GameStateManager.h"
#include "core/Numbers.h"
#include "engine/scene/ComponentTable.h"
#include "engine/text/Label.h"
#include "engine/ui/Control.h"
#include "progress/PlayerProgress.h"
#include "ui/daily/LeaderboardTab.h"
#include "ui/framework/ScreenManager.h"

namespace glyph {
namespace {

using Self = ChallengeDisplay_DailyChapters;

} // namespace

REGISTER_COMPONENT(ChallengeDisplay_DailyChapters);

void Self::Describe(ComponentTable<Self>& table) {
    table.Inherit<ChallengeDisplay>()
        .Ref("chapterStars", &Self::m_starsText)
        .Ref("leaderboardsLabel", &Self::m_leaderboardsLabel)
        .Ref("placement", &Self::m_placementText)
        .Ref("leaderboards", &Self::m_leaderboardsButton)
        .Operation("OnLeaderboardsPressed", &Self::OnLeaderboardsPressed);
}

void Self::Initialize(std::shared_ptr<const DailyChallengeData> dailyData, const ChallengeContainer& ladder,
                      const ChallengeData& data, int progress) {
    // Stored first, then the shorter form does the rest. That form alone leaves the stored data as
    // it was.
    m_dailyData = std::move(dailyData);
    Initialize(ladder, data, progress);
}

void Self::Initialize(const ChallengeContainer& ladder, const ChallengeData& data, int progress) {
    // The base call comes first because it writes the ladder's own description, which is replaced
    // below. A record at level 2 asks for chapter 3.
    ChallengeDisplay::Initialize(ladder, data, progress);
    m_leaderboardsLabel->SetText(fmt::format("Complete Chapter {}", data.m_level + 1));
    m_descriptionText->SetText(fmt::format("Chapter {}.", data.m_progress));
}

void Self::OnUpdate() {
    // Without daily data the star text is left alone.
    if (m_dailyData)
        m_starsText->SetText(
            fmt::format("{}/{}<sprite=2>", m_dailyData->GetStarsCollected(), m_dailyData->GetTotalStars()));
}

void Self::SetLeaderboardsEnabled(bool isEnabled) {
    m_leaderboardsButton->SetInteractable(isEnabled);
    m_leaderboardsLabel->GetNode().SetActive(!isEnabled);
    m_placementText->GetNode().SetActive(isEnabled);
    // The placement is worked out only here, so a score that arrives later shows after the next
    // call.
    if (isEnabled)
        m_placementText->SetText(GetPlacementText());
}

std::string Self::GetPlacementText() const {
    PlayerProgress& progress = PlayerProgress::Instance();
    // Before leaderboards are unlocked the line falls back to the running game's high score, or to
    // nothing when there is no game.
    if (!LeaderboardTab::GetHasUnlockedLeaderboards()) {
        const GameStateManager* game = GameStateManager::Find();
        return game ? "Highscore: " + FormatNumber(game->GetHighscore()) : "";
    }
    // Missing daily data ends in the same message as a missing board or a board without the
    // player's entry.
    const LeaderboardData* board =
        m_dailyData ? progress.m_daily.GetLeaderboardData(m_dailyData->m_challengeID) : nullptr;
    if (!board || !board->m_yourEntry)
        return "Score not submitted";
    return fmt::format("Submitted score: {}\nRank: {}", FormatNumber(board->m_yourEntry->m_score),
                       board->m_yourEntry->GetRank());
}

void Self::OnLeaderboardsPressed() {
    // The screen is opened first because the message goes to its node. If none is returned,
    // nothing is sent.
    if (const UIScreen* screen = ScreenManager::Instance().DisplayScreen(ScreenType::DAILY_CHALLENGE))
        screen->GetNode().Send("ShowLeaderboards");
}

} // namespace glyph
