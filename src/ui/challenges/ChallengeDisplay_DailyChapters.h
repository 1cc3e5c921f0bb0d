// The daily challenge's row: the chapter reached, the stars won, and the way to the leaderboard.
#pragma once

#include "ui/challenges/ChallengeDisplay.h"

namespace glyph {

class Control;
struct DailyChallengeData;

class ChallengeDisplay_DailyChapters : public ChallengeDisplay {
public:
    static void Describe(ComponentTable<ChallengeDisplay_DailyChapters>& table);

    // Hands the daily data over and then runs the override below.
    void Initialize(std::shared_ptr<const DailyChallengeData> dailyData, const ChallengeContainer& ladder,
                    const ChallengeData& data, int progress);
    // Declaring Initialize here hides the base's mission form, so that one can't be called through
    // this type by its plain name.
    void Initialize(const ChallengeContainer& ladder, const ChallengeData& data, int progress) override;
    void SetLeaderboardsEnabled(bool isEnabled);

private:
    void OnUpdate() override;
    void OnLeaderboardsPressed();
    std::string GetPlacementText() const;

    Handle<Label> m_starsText;
    Handle<Label> m_leaderboardsLabel;
    Handle<Label> m_placementText;
    Handle<Control> m_leaderboardsButton;
    // Null until the longer Initialize supplies it. Shared ownership keeps the data alive while
    // OnUpdate reads it.
    std::shared_ptr<const DailyChallengeData> m_dailyData;
};

} // namespace glyph
