/*
 * Shows a statistic as a value, a ranked medal and a place on its ladder of requirements.
 * Initialize derives the rank from the chosen value, and that rank then decides the title, the
 * colour, the bar and the pitch parameter of the sounds. A new best also brings a ribbon,
 * scheduled by Initialize if the component is already enabled and otherwise when it becomes so.
 * The sounds are registered as named operations in Describe.
 */
#include "ui/results/StatsDisplay.h"

#include "board/looks/ColourCycle.h"
#include "board/sound/SfxManager.h"
#include "engine/render/Image.h"
#include "engine/scene/ComponentTable.h"
#include "engine/text/Label.h"
#include "engine/ui/Slider.h"

namespace glyph {
namespace {

constexpr std::array LEVEL_TITLES = {"Unranked", "Bronze", "Silver", "Gold", "Platinum", "Diamond"};
// Runs parallel to LEVEL_TITLES. ClampRank measures just the titles but indexes both, so the two
// must keep the same length.
constexpr std::array COLOUR_INDICES = {0, 8, 12, 7, 3, 11};
// Deep enough for the white of the icons to show on it.
constexpr int MEDAL_DEPTH = 2;
constexpr float RIBBON_DELAY = 3.75f;

size_t ClampRank(int rank) {
    // With six titles, a rank of 7 becomes 5 and a negative one becomes 0.
    return static_cast<size_t>(std::clamp(rank, 0, static_cast<int>(LEVEL_TITLES.size()) - 1));
}

// Every rung takes the same share, however far apart their values are.
float GetLadderShare(const std::vector<int>& rungs, size_t rank, int64_t value) {
    // The top of the ladder fills the bar. An empty ladder ends here too, before the division by
    // its size.
    if (rank >= rungs.size())
        return 1;
    // For rungs 10, 50, 100 and 500, a value of 75 has rank 2 and lies halfway from 50 to 100, so
    // the share is (2 + 0.5) / 4 = 0.625.
    const int below = rank > 0 ? rungs[rank - 1] : 0;
    const float towardsNext = static_cast<float>(value - below) / static_cast<float>(std::max(rungs[rank] - below, 1));
    return (static_cast<float>(rank) + towardsNext) / static_cast<float>(rungs.size());
}

void PlayAtLevel(Sfx sound, int level) {
    SfxManager::Instance().PlaySoundWith(sound, MUSIC_CHORD_PARAM, static_cast<float>(level));
}

} // namespace

REGISTER_COMPONENT(StatsDisplay);

void StatsDisplay::Describe(ComponentTable<StatsDisplay>& table) {
    using Self = StatsDisplay;
    table.Ref("statValue", &Self::m_valueText)
        .Ref("statLabel", &Self::m_labelText)
        .Ref("statRank", &Self::m_levelText)
        .Ref("statIcon", &Self::m_challengeIcon)
        .Ref("rankColoured", &Self::m_colourPaletteImages)
        .OptionalRef("ladderBar", &Self::m_ladderBar)
        .OptionalRef("bestRibbon", &Self::m_bestRibbon)
        .Operation("PlayBurstSound", &Self::PlayBurstSound)
        .Operation("PlayAppearSound", &Self::PlayAppearSound)
        .Operation("PlayAppearSoundTwo", &Self::PlayAppearSoundTwo);
}

// Finds the first rung above the value, so the rungs must be in ascending order. Meeting a rung
// counts as reaching it: on 10, 50 and 100, a value of 50 has rank 2 and 9 has rank 0. Beyond the
// last rung the rank is their number.
int StatsDisplay::GetRank(const ChallengeContainer& ladder, int64_t value) {
    const auto& rungs = ladder.m_challengeRequirements;
    return static_cast<int>(std::ranges::find_if(rungs, [value](int rung) { return value < rung; }) - rungs.begin());
}

std::string_view StatsDisplay::GetRankTitle(int rank) {
    return LEVEL_TITLES[ClampRank(rank)];
}

const Colour& StatsDisplay::GetRankColour(int rank) {
    return ColourCycle::GetColourManual(COLOUR_INDICES[ClampRank(rank)], MEDAL_DEPTH);
}

void StatsDisplay::Initialize(const Stat& stat, const ChallengeContainer& ladder, bool showBest, bool useBestStat) {
    const int64_t value = useBestStat ? stat.m_bestStatValue : stat.m_lastStatValue;
    // Must be set before GetStatValue reads it below, and before ScheduleRibbon, which clears it.
    m_displayBest = showBest;
    m_level = GetRank(ladder, value);

    m_challengeIcon->SetSprite(ladder.m_unlockSprite);
    m_valueText->SetText(GetStatValue(stat, ladder));
    m_labelText->SetText(GetStatTypeLabel(ladder.m_challengeMetadata.m_statType));
    m_levelText->SetText(GetRankTitle(m_level));
    for (Graphic* graphic : m_colourPaletteImages)
        graphic->SetColour(GetRankColour(m_level));
    if (m_ladderBar)
        m_ladderBar->SetProgress(GetLadderShare(ladder.m_challengeRequirements, static_cast<size_t>(m_level), value));
    // If the component is not enabled yet, OnEnable schedules the ribbon later.
    if (GetIsActiveAndEnabled())
        ScheduleRibbon();
}

std::string StatsDisplay::GetStatValue(const Stat& stat, const ChallengeContainer& ladder) const {
    return stat.GetStatValue(ladder.m_challengeMetadata.m_statType, m_displayBest);
}

// Each enabling hides the ribbon; only the first after a new best brings it back, with its sound.
void StatsDisplay::ScheduleRibbon() {
    if (m_bestRibbon)
        m_bestRibbon->SetActive(false);
    // Clearing the flag as it is read is what limits the ribbon to one showing for each
    // Initialize.
    if (std::exchange(m_displayBest, false))
        RestartRoutine(m_ribbonRoutine, ShowRibbonSoon());
}

Routine StatsDisplay::ShowRibbonSoon() {
    co_await WaitSeconds(RIBBON_DELAY);
    if (m_bestRibbon)
        m_bestRibbon->SetActive(true);
    // The sound plays even where there is no ribbon to show.
    PlayAtLevel(Sfx::NEW_BEST, m_level);
}

void StatsDisplay::PlayBurstSound() {
    PlayAtLevel(Sfx::END_SCREEN_CHALLENGE, m_level);
}

void StatsDisplay::PlayAppearSound() {
    PlayAtLevel(Sfx::END_SCREEN_SCORE_TEXT, m_level);
}

void StatsDisplay::PlayAppearSoundTwo() {
    // The second sound is one step above the first, and the lowest rank goes without it.
    if (m_level > 0)
        PlayAtLevel(Sfx::END_SCREEN_SCORE_TEXT, m_level + 1);
}

} // namespace glyph
