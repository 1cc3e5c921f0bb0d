// The player's records, on a tab for each mode in which they have finished a game.
#pragma once

#include "rules/modes/GameMode.h"
#include "ui/framework/TabScreen.h"

namespace glyph {

class Icon;
class Label;

class StatTabButton : public TabButton {
public:
    static void Describe(ComponentTable<StatTabButton>& table);

    // The second icon shows only when there is a second sprite.
    void Initialize(std::string_view spriteOne, std::string_view spriteTwo);
    void SetName(std::string_view name);

private:
    Handle<Icon> m_iconOne;
    Handle<Icon> m_iconTwo;
    Handle<Label> m_text;
};

class StatsScreen : public TabScreen {
public:
    // A tab's number is its mode's place here.
    static constexpr std::array STATS_GAME_MODES = {GameMode::ZEN, GameMode::COOPERATIVE_ZEN};

    // A mode's tab icons; the second may be empty.
    struct GameModeIconContainer {
        GameMode m_gameMode;
        std::string_view m_iconOne;
        std::string_view m_iconTwo;
    };

    static void Describe(ComponentTable<StatsScreen>& table);

    StatsScreen() : TabScreen(ScreenType::STATS) {}

    void OnFocus() override;
    void SelectTab(TabType tab) override;
    // The first icon container of that mode, or none.
    const GameModeIconContainer* GetGameModeIcon(GameMode gameMode) const;

private:
    std::vector<GameModeIconContainer> m_gameModeIconContainers = {
        {GameMode::ZEN, "spa", ""},
        {GameMode::COOPERATIVE_ZEN, "spa", "people"},
    };
    Handle<Node> m_tabsParent;
    Handle<Node> m_statsParent;
    Handle<Node> m_emptyNotice;
    Handle<Label> m_modeText;
};

} // namespace glyph
