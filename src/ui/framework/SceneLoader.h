// The way from the menu into a game and back, as screens see it. The app's LoadManager does the work.
#pragma once

#include "engine/scene/MonoSingleton.h"
#include "rules/modes/GameLoadingData.h"
#include "ui/framework/ScreenType.h"

namespace glyph {

// A request made while a scene is loading is dropped.
class SceneLoader : public MonoSingleton<SceneLoader> {
public:
    // Made on first use, as it may be.
    bool SendSingletonDidNotExistError() const override { return false; }

    using Callback = std::function<void()>;

    // A PREVIEW game is loaded beside the menu; any other takes its place, behind a fade.
    virtual void LoadGame(GameLoadingData data, Callback onLoaded = {}) = 0;
    virtual void LoadTutorial(std::string_view puzzle) = 0;
    virtual void CleanupPreviewScene() = 0;

    virtual void LoadMenuScene(bool saveGame) = 0;
    // Always saves the game.
    virtual void LoadMenuSceneAndScreen(ScreenType screen) = 0;

    // Any scene, by the name of its template, in place of the active one.
    virtual void LoadScene(std::string_view name) = 0;

    virtual bool GetIsLoadingScene() const = 0;
    virtual bool GetIsInMenuScene() const = 0;

    // The game being started or played, or else the last one. Null before the first.
    virtual const std::shared_ptr<GameLoadingData>& GetCachedGameData() const = 0;
};

} // namespace glyph
