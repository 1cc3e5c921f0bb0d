// The buttons that start a game, and those that leave one.
#pragma once

#include "rules/modes/GameMode.h"
#include "ui/framework/UIButton.h"

namespace glyph {

class State;

// The unfinished single-player game of that mode. Null when there is none, or it cannot be read.
std::shared_ptr<State> LoadSavedGame(GameMode gameMode);
// Resumes that game, or else begins a new one.
void StartSingleplayerGame(GameMode gameMode);

class LoadModeButton : public UIButton {
public:
    static void Describe(ComponentTable<LoadModeButton>& table);

protected:
    void OnClick() override { StartSingleplayerGame(m_gameMode); }

private:
    GameMode m_gameMode = GameMode::ZEN;
};

// Goes straight into a Zen game until the player has something to choose.
class SingleplayerButton : public LoadModeButton {
    void OnClick() override;
};

class LoadMenuButton : public UIButton {
    void OnClick() override;
};

class LoadShopScreen : public UIButton {
    void OnClick() override;
};

// Leaves for the screen that this kind of game is started from.
class LoadMultiplayerScreenButton : public UIButton {
    void OnClick() override;
};

class PlayAgainButton : public UIButton {
    void OnClick() override;
};

// Loads the scene of that name, by itself.
class LoadSceneButton : public UIButton {
public:
    static void Describe(ComponentTable<LoadSceneButton>& table);

protected:
    void OnClick() override;

private:
    std::string m_sceneName;
};

// Loads the active scene afresh; the data scene leads on to the co-op one.
class NewGameButton : public UIButton {
    void OnClick() override;
};

// Chooses that mode on the mode select screen it is part of.
class ModeSelectButton : public UIButton {
public:
    static void Describe(ComponentTable<ModeSelectButton>& table);

private:
    void OnClick() override;

    GameMode m_gameMode = GameMode::ZEN;
};

// No longer offers a rematch: a template that still places it only has it say so.
class RematchButton : public UIButton {
    void OnClick() override;
};

// In a game it shows that mode's leaderboard, and otherwise all of them.
class LeaderboardButton : public UIButton {
    void OnClick() override;
};

} // namespace glyph
