/*
 * Builds a button for each level of a map and loads a level's scene when its button is pressed.
 * The buttons and the map share static progress, which outlives any one map; each new map reads it
 * once, in OnCreate.
 */
#include "ui/menu/MapScreen.h"

#include "engine/render/Slab.h"
#include "engine/scene/ComponentTable.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/text/Label.h"
#include "ui/framework/SceneLoader.h"

namespace glyph {

REGISTER_COMPONENT(LevelButton);
REGISTER_COMPONENT(MapScreen);

void LevelButton::Describe(ComponentTable<LevelButton>& table) {
    table.Field("stateColours", &LevelButton::m_levelStateColours).Ref("number", &LevelButton::m_levelNumberText);
}

void LevelButton::Initialize(std::string sceneName, int index, LevelState levelState) {
    m_sceneName = std::move(sceneName);
    m_index = index;
    m_levelNumberText->SetText(std::to_string(index + 1));
    // The colour table needs an entry for each LevelState used, since at() throws past its end.
    GetNode().Require<Slab>().SetColour(m_levelStateColours.at(static_cast<size_t>(levelState)));
    SetInteractable(levelState != LevelState::LOCKED);
}

void LevelButton::OnClick() {
    MapScreen::s_currentLevelIndex = m_index;
    SceneLoader::Instance().LoadScene(m_sceneName);
}

void MapScreen::Describe(ComponentTable<MapScreen>& table) {
    table.Field("levels", &MapScreen::m_sceneNames);
}

void MapScreen::OnLevelComplete() {
    ++s_beatenIndex;
}

void MapScreen::OnCreate() {
    using enum LevelState;
    for (int index = 0; const std::string& sceneName : m_sceneNames) {
        // With s_beatenIndex at 1, levels 0 and 1 are BEATEN, 2 is UNLOCKED and the rest LOCKED.
        // At the initial -1, level 0 is UNLOCKED.
        const LevelState state = index <= s_beatenIndex ? BEATEN : index == s_beatenIndex + 1 ? UNLOCKED : LOCKED;
        Instantiate<LevelButton>("LevelButton", GetNode()).Initialize(sceneName, index++, state);
    }
}

} // namespace glyph
