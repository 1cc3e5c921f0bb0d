/*
 * Builds the tabs and the rows of the statistics screen from the player's stored record. A focus
 * throws away the old tabs, makes one for each listed mode with a finished game and selects the
 * first. Selecting a tab rebuilds the rows, one for each kept statistic that has a ladder. A tab's
 * type is the index of its mode in STATS_GAME_MODES, which links the two steps.
 */
#include "ui/stats/StatsScreen.h"

#include "engine/scene/ComponentTable.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/text/Icon.h"
#include "engine/text/Label.h"
#include "progress/PlayerProgress.h"
#include "ui/stats/PlayerStatDisplay.h"

#include <algorithm>

namespace glyph {
namespace {

// Empty when the player has none.
Stat GetShownStat(StatType statType, GameMode gameMode) {
    const bool isTotal = statType == StatType::BEST_WORD || statType == StatType::GAMES_COMPLETED;
    // The record may hold no statistics at all, or lack this one; both end as an empty Stat, so
    // callers need no null check.
    const auto& stats = PlayerProgress::Instance().m_profile.GetPlayerEntry().m_stats;
    const Stat* stat =
        stats ? stats->GetStat(statType, isTotal ? StatScope::TOTAL : StatScope::GAME, gameMode) : nullptr;
    return stat ? *stat : Stat{};
}

} // namespace

REGISTER_COMPONENT(StatTabButton);
REGISTER_COMPONENT(StatsScreen);

void StatTabButton::Describe(ComponentTable<StatTabButton>& table) {
    table.Inherit<TabButton>()
        .Ref("iconOne", &StatTabButton::m_iconOne)
        .Ref("iconTwo", &StatTabButton::m_iconTwo)
        .Ref("modeName", &StatTabButton::m_text);
}

void StatTabButton::Initialize(std::string_view spriteOne, std::string_view spriteTwo) {
    m_iconOne->SetIcon(spriteOne);
    m_iconTwo->GetNode().SetActive(!spriteTwo.empty());
    if (!spriteTwo.empty())
        m_iconTwo->SetIcon(spriteTwo);
}

void StatTabButton::SetName(std::string_view name) {
    m_text->SetText(name);
}

void StatsScreen::Describe(ComponentTable<StatsScreen>& table) {
    table.Inherit<TabScreen>()
        .Ref("tabs", &StatsScreen::m_tabsParent)
        .Ref("rows", &StatsScreen::m_statsParent)
        .Ref("empty", &StatsScreen::m_emptyNotice)
        .Ref("modeTitle", &StatsScreen::m_modeText);
}

void StatsScreen::OnFocus() {
    TabScreen::OnFocus();
    // The screen can gain focus more than once, and without this the tabs would pile up.
    m_tabsParent->DestroyChildren();
    m_statsParent->DestroyChildren();

    std::optional<TabType> firstTab;
    for (size_t key = 0; key < STATS_GAME_MODES.size(); ++key) {
        if (GetShownStat(StatType::GAMES_COMPLETED, STATS_GAME_MODES[key]).m_bestStatValue <= 0)
            continue;
        auto& button = Instantiate<StatTabButton>("StatTab", *m_tabsParent);
        button.SetName(GetModeName(STATS_GAME_MODES[key], true));
        if (const GameModeIconContainer* icons = GetGameModeIcon(STATS_GAME_MODES[key]))
            button.Initialize(icons->m_iconOne, icons->m_iconTwo);
        // The index in the full list, not the count of tabs made: if only COOPERATIVE_ZEN has a
        // finished game, its single tab still gets 1, and SelectTab finds that mode at 1.
        button.SetTabType(static_cast<TabType>(key));
        firstTab = firstTab.value_or(button.GetTabType());
    }

    m_tabsParent->SetActive(firstTab.has_value());
    m_emptyNotice->SetActive(!firstTab);
    if (firstTab)
        SelectTab(*firstTab);
}

const StatsScreen::GameModeIconContainer* StatsScreen::GetGameModeIcon(GameMode gameMode) const {
    // The pointer leads into the member vector, so it holds only while that vector is unchanged.
    const auto found = std::ranges::find(m_gameModeIconContainers, gameMode, &GameModeIconContainer::m_gameMode);
    return found != m_gameModeIconContainers.end() ? &*found : nullptr;
}

void StatsScreen::SelectTab(TabType tab) {
    TabScreen::SelectTab(tab);
    m_statsParent->DestroyChildren();

    // Throws for a tab whose number has no mode in the list.
    const GameMode gameMode = STATS_GAME_MODES.at(static_cast<size_t>(tab));
    m_modeText->SetText(GetModeName(gameMode, true));
    // In the order that the player's record keeps them.
    const auto& stats = PlayerProgress::Instance().m_profile.GetPlayerEntry().m_stats;
    // Both the statistics and the list inside them can be absent; the title is set by then and the
    // old rows are gone.
    if (!stats || !stats->m_stats)
        return;
    for (const PlayerStat& playerStat : *stats->m_stats) {
        const StatType statType = playerStat.m_statType;
        if (statType == StatType::LONGEST_WORD || statType == StatType::DAILY_CHAPTERS)
            continue;
        if (const ChallengeContainer* ladder = PlayerStatDisplay::FindLadder(statType, gameMode))
            Instantiate<PlayerStatDisplay>("PlayerStat", *m_statsParent)
                .Initialize(GetShownStat(statType, gameMode), *ladder);
    }
}

} // namespace glyph
