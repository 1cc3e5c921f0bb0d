// Changes between the menu scene and the game scene behind a fade, and loads the preview beside the menu. It lives for
// the whole run.
#pragma once

#include "engine/scene/World.h"
#include "ui/framework/SceneLoader.h"

namespace glyph {

class ScreenManager;

class LoadManager final : public SceneLoader {
public:
    static constexpr std::string_view MENU_SCENE = "MainMenu";
    static constexpr std::string_view GAME_SCENE = "GameScene";
    static constexpr std::string_view PREVIEW_SCENE = "PreviewScene";

    static LoadManager& Instance() { return static_cast<LoadManager&>(SceneLoader::Instance()); }

    void Connect(ScreenManager& screens);

    void LoadGame(GameLoadingData data, Callback onLoaded = {}) override;
    void LoadTutorial(std::string_view puzzle) override;
    void CleanupPreviewScene() override;
    void LoadMenuScene(bool saveGame) override;
    void LoadMenuSceneAndScreen(ScreenType screen) override;
    void LoadScene(std::string_view name) override;

    bool GetIsLoadingScene() const override { return m_loadingScene; }
    bool GetIsInMenuScene() const override;
    bool GetIsFinishedLoading() const override;
    const std::shared_ptr<GameLoadingData>& GetCachedGameData() const override { return m_cachedGameData; }
    void SetCachedGameData(GameLoadingData data) {
        m_cachedGameData = std::make_shared<GameLoadingData>(std::move(data));
    }

    // Shows the first screen of the menu scene.
    void OnLoadedMenu();

    // The scene for the cached game has been made, and waits to be started.
    Signal<Node&> m_gameSceneLoaded;
    // With whether the running game, if there is one, is to be saved.
    Signal<bool> m_leavingForMenu;

private:
    void LoadScene(std::string_view name, LoadSceneMode mode, Callback onLoaded);
    Routine LoadSceneRoutine(std::string name, LoadSceneMode mode, Callback onLoaded);
    Routine UnloadPreviewWhenLoaded();
    // On the way back to the menu: no puzzle is remembered, and no sound plays on.
    void OnSceneTransition();
    void ShowFirstMenuScreen();

    std::shared_ptr<GameLoadingData> m_cachedGameData;
    bool m_loadingScene = false;
};

} // namespace glyph
