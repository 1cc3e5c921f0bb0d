// The way from the menu into a game and back, as screens see it. The app's LoadManager does the work.
#pragma once

#include "core/Future.h"
#include "engine/scene/Loadable.h"
#include "engine/scene/MonoSingleton.h"
#include "rules/modes/GameLoadingData.h"
#include "ui/framework/ScreenManager.h"

#include <map>

namespace glyph {

// A scene asked for while another is loading is not loaded; a game asked for then still becomes the one that the
// loading scene starts.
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

    // What each object is still loading through the loader. A task that has finished is dropped at the next frame.
    using LoadTasks = std::vector<Future<>>;
    LoadTasks& GetOrCreateTasks(const ILoadable& loadable) { return m_loadTasks[&loadable]; }
    // Null when it has loaded nothing through the loader.
    const LoadTasks* GetLoadTasks(const ILoadable& loadable) const;
    // True for an object that has loaded nothing through the loader, whatever it says of itself.
    bool GetIsLoaded(const ILoadable& loadable) const;
    // Nothing is loading any more, and the scene has what it needs. A scene load waits for it before it fades in.
    virtual bool GetIsFinishedLoading() const;

    // These load a piece or a screen for an object, whose loading then waits for it.
    template <std::derived_from<UIPiece> T>
    Future<T*> LoadPiece(const ILoadable& loadable, bool startActive = true) {
        return Track(loadable, ScreenManager::Instance().LoadPiece<T>(startActive));
    }
    template <std::derived_from<UIPiece> T>
    Future<T*> LoadPiece(const ILoadable& loadable, std::string_view name, bool startActive = true) {
        return Track(loadable, ScreenManager::Instance().LoadPiece<T>(startActive, name));
    }
    template <std::derived_from<UIScreen> T>
    Future<T*> LoadScreen(const ILoadable& loadable) {
        return Track(loadable, ScreenManager::Instance().LoadScreen<T>());
    }

protected:
    void OnUpdate() override;

private:
    // The registry answers at once, so the task has finished as it is made.
    template <class T>
    Future<T*> Track(const ILoadable& loadable, T* loaded) {
        const Promise<> loading;
        loading.Resolve();
        GetOrCreateTasks(loadable).push_back(loading.GetFuture());
        return MakeReadyFuture(loaded);
    }

    std::map<const ILoadable*, LoadTasks> m_loadTasks;
};

} // namespace glyph
