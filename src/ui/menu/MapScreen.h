// A map of numbered levels, each a scene of its own, which open one after another. No menu shows it at present.
#pragma once

#include "engine/math/Colour.h"
#include "ui/framework/UIButton.h"

namespace glyph {

class Label;

enum class LevelState { LOCKED, UNLOCKED, BEATEN };

class LevelButton : public UIButton {
public:
    static void Describe(ComponentTable<LevelButton>& table);

    void Initialize(std::string sceneName, int index, LevelState levelState);

private:
    void OnClick() override;

    Handle<Label> m_levelNumberText;
    // In the order of LevelState.
    std::vector<Colour> m_levelStateColours;
    std::string m_sceneName;
    int m_index = -1;
};

// How far the player has come is kept for the run only. Levels count from 0.
class MapScreen : public Component {
public:
    static void Describe(ComponentTable<MapScreen>& table);

    static void OnLevelComplete();
    // The level whose button was pressed last, or -1.
    static int GetCurrentLevelIndex() { return s_currentLevelIndex; }

private:
    friend class LevelButton;

    void OnCreate() override;

    static inline int s_beatenIndex = -1;
    static inline int s_currentLevelIndex = -1;

    std::vector<std::string> m_sceneNames;
};

} // namespace glyph
