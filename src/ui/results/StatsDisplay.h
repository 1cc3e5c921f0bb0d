// One statistic with its rank, which is the number of rungs of its ladder that the value has reached. As it stands it
// is a row of the results.
#pragma once

#include "engine/math/Colour.h"
#include "engine/scene/Component.h"
#include "rules/records/ChallengeData.h"

namespace glyph {

class Graphic;
class Image;
class Label;
class ProgressBar;

class StatsDisplay : public Component {
public:
    static void Describe(ComponentTable<StatsDisplay>& table);

    static int GetRank(const ChallengeContainer& ladder, int64_t value);
    // A rank beyond the last is shown as the last.
    static std::string_view GetRankTitle(int rank);
    static const Colour& GetRankColour(int rank);

    // The rank follows the best value with useBestStat, and otherwise the latest.
    void Initialize(const Stat& stat, const ChallengeContainer& ladder, bool showBest, bool useBestStat);
    int GetLevel() const { return m_level; }

protected:
    virtual std::string GetStatValue(const Stat& stat, const ChallengeContainer& ladder) const;

private:
    void OnEnable() override { ScheduleRibbon(); }

    void ScheduleRibbon();
    Routine ShowRibbonSoon();
    void PlayBurstSound();
    void PlayAppearSound();
    void PlayAppearSoundTwo();

    Handle<Label> m_valueText;
    Handle<Label> m_labelText;
    Handle<Label> m_levelText;
    Handle<Image> m_challengeIcon;
    // These take the rank's colour.
    std::vector<Handle<Graphic>> m_colourPaletteImages;
    // Both are optional. The bar shows the way up the whole ladder.
    Handle<ProgressBar> m_ladderBar;
    Handle<Node> m_bestRibbon;

    bool m_displayBest = false;
    int m_level = 0;
    RoutineHandle m_ribbonRoutine;
};

} // namespace glyph
