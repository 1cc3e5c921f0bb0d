#include "ui/menu/GameButtons.h"

#include "engine/scene/ComponentTable.h"
#include "progress/PlayerProgress.h"
#include "ui/framework/SceneLoader.h"
#include "ui/framework/ScreenManager.h"
#include "ui/menu/ModePreferences.h"
#include "ui/menu/ModeSelectScreen.h"

namespace glyph {

REGISTER_COMPONENT(LoadModeButton);
REGISTER_COMPONENT(SingleplayerButton);
REGISTER_COMPONENT(LoadMenuButton);
REGISTER_COMPONENT(LoadShopScreen);

std::shared_ptr<State> LoadSavedGame(GameMode gameMode) {
    const GameFiles files = PlayerProgress::Instance().GetGameFiles();
    if (!files.GetHasSave(nullptr, gameMode, true))
        return nullptr;
    return files.LoadStateFromPath(files.GetFileName(nullptr, gameMode));
}

void StartSingleplayerGame(GameMode gameMode) {
    GameLoadingData data{.m_gameMode = gameMode,
                         .m_state = LoadSavedGame(gameMode),
                         .m_gameMetaData = PlayerProgress::Instance().m_profile.GetLocalUser().CreateSoloMetaData()};
    data.m_fromFile = data.m_state != nullptr;
    SceneLoader::Instance().LoadGame(std::move(data));
}

void LoadModeButton::Describe(ComponentTable<LoadModeButton>& table) {
    table.Field("gameMode", &LoadModeButton::m_gameMode);
}

void SingleplayerButton::OnClick() {
    constexpr GameMode BOUGHT_MODES[] = {GameMode::ADVANCED, GameMode::ADVENTURE_ZEN, GameMode::DAILY_ZEN};
    if (GetHasCharactersUnlocked() || std::ranges::any_of(BOUGHT_MODES, GetIsModeUnlocked))
        ScreenManager::Instance().GetScreen<ModeSelectScreen>()->Initialize(std::nullopt, false);
    else
        LoadModeButton::OnClick();
}

void LoadMenuButton::OnClick() {
    SceneLoader::Instance().LoadMenuScene(true);
}

void LoadShopScreen::OnClick() {
    SceneLoader::Instance().LoadMenuSceneAndScreen(ScreenType::SHOP);
}

} // namespace glyph
