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

    void Initialize(GameMode gameMode);

private:
    Handle<Icon> m_icon;
    Handle<Label> m_text;
};

class StatsScreen : public TabScreen {
public:
    // A tab's number is its mode's place here.
    static constexpr std::array STATS_GAME_MODES = {GameMode::ZEN, GameMode::COOPERATIVE_ZEN};

    static void Describe(ComponentTable<StatsScreen>& table);

    StatsScreen() : TabScreen(ScreenType::STATS) {}

    void OnFocus() override;
    void SelectTab(TabType tab) override;

private:
    Handle<Node> m_tabsParent;
    Handle<Node> m_statsParent;
    Handle<Node> m_emptyNotice;
    Handle<Label> m_modeText;
};

} // namespace glyph
