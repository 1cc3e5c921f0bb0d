/*
 * Carries out changes of scene, one at a time. The public methods settle which game or screen is
 * wanted, then pass through the private LoadScene, which refuses a request while m_loadingScene is
 * set, to LoadSceneRoutine. That routine fades out, loads with activation held back, emits
 * m_gameSceneLoaded for a game or a preview, waits until all is ready, fades in and runs the
 * caller's callback. Before the menu replaces a game, m_leavingForMenu tells the game whether to
 * save.
 */
#include "app/LoadManager.h"

#include "board/game/AnimatedState.h"
#include "board/game/GameStateManager.h"
#include "board/looks/CameraController.h"
#include "board/sound/SfxManager.h"
#include "core/Log.h"
#include "engine/script/ScriptMachine.h"
#include "progress/PlayerProgress.h"
#include "progress/save/SaveKeys.h"
#include "rules/words/WordManager.h"
#include "ui/framework/ScreenManager.h"
#include "ui/highlights/HighlightStateDisplay.h"
#include "ui/intro/PuzzleLoader.h"
#include "ui/intro/Puzzles.h"
#include "ui/intro/TutorialScreen.h"

namespace glyph {
namespace {

constexpr float FADE_SECONDS = 0.5f;
// The longest that the cleanup waits for a load under way before it unloads the preview
// regardless.
constexpr float PREVIEW_PATIENCE_SECONDS = 3;

// Runs as a load starts and again as it ends, so one full change of scene adds 2 and a refused
// request adds nothing.
void CountLocation() {
    SaveGameManager& save = PlayerProgress::Instance().m_save;
    save.Increment(LOCATION_COUNT);
    save.Save();
}

void DressMenu() {
    PlayerProgress& progress = PlayerProgress::Instance();
    if (auto* camera = CameraController::Find()) {
        camera->ChooseScenery(progress.m_clock.GetUtcNow());
        camera->TransitionToBackground(progress.m_profile.GetPlayerEntry().m_background, false);
    }
    SfxManager::Instance().ResetMusicParameters();
    SfxManager::Instance().OnLoadedMenu();
    ScreenManager::Instance().HidePieces();
}

} // namespace

void LoadManager::Connect(ScreenManager& screens) {
    Listen(screens.m_stranded, [this] { GetIsInMenuScene() ? ShowFirstMenuScreen() : LoadMenuScene(true); });
}

// While a scene is loading, this only changes the game that it will start.
void LoadManager::LoadGame(GameLoadingData data, Callback onLoaded) {
    // Read first, because the next line moves the data away.
    const bool isPreview = data.m_gameMode == GameMode::PREVIEW;
    m_cachedGameData = std::make_shared<GameLoadingData>(std::move(data));
    if (!isPreview)
        SfxManager::Instance().PlaySound(Sfx::START_GAME);
    LoadScene(isPreview ? PREVIEW_SCENE : GAME_SCENE, isPreview ? LoadSceneMode::ADDITIVE : LoadSceneMode::SINGLE,
              std::move(onLoaded));
    // LoadScene returns once its routine is started, so these are set without waiting for the
    // scene.
    SfxManager::Instance().SetGlobalParameter(REDOING_PARAM, 0);
    SfxManager::Instance().SetGlobalParameter(IS_IN_GAME_PARAM, !isPreview);
}

void LoadManager::LoadTutorial(std::string_view puzzle) {
    std::string tutorialID;
    // A puzzle that cannot be read says so when the game scene starts it.
    Log::Guard("Reading the puzzle", [&] { tutorialID = GetTutorialID(puzzle); });
    PlayerProgress::Instance().m_feed.SetCurrentEntry(std::move(tutorialID));
    LoadGame({.m_puzzleObjectRef = std::string(puzzle)});
}

void LoadManager::CleanupPreviewScene() {
    StartRoutine(UnloadPreviewWhenLoaded());
}

Routine LoadManager::UnloadPreviewWhenLoaded() {
    // Real time is used, since game time may stand still. A call at 10 seconds stops waiting at 13
    // and unloads whether or not the load has ended.
    const double deadline = Time::GetRealElapsed() + PREVIEW_PATIENCE_SECONDS;
    while (m_loadingScene && Time::GetRealElapsed() < deadline)
        co_await NextFrame();
    World::Get().UnloadScene(PREVIEW_SCENE);
}

void LoadManager::LoadMenuScene(bool saveGame) {
    // The signal goes out before the load, while the game is still there to be saved.
    if (GameStateManager::Exists()) {
        m_leavingForMenu.Emit(saveGame);
        HighlightStateDisplay::CleanupVideos();
    }
    OnSceneTransition();
    LoadScene(MENU_SCENE, LoadSceneMode::SINGLE, [this] { OnLoadedMenu(); });
}

// The highlights' videos are kept on this road, for the screen that it leads to.
void LoadManager::LoadMenuSceneAndScreen(ScreenType screen) {
    OnSceneTransition();
    if (GameStateManager::Exists())
        m_leavingForMenu.Emit(true);
    LoadScene(MENU_SCENE, LoadSceneMode::SINGLE, [screen] {
        DressMenu();
        ScreenManager::Instance().HideAllButLoadScreen();
        ScreenManager::Instance().DisplayScreen(screen);
    });
}

void LoadManager::LoadScene(std::string_view name) {
    // The menu asked for by name takes the full road, with saving and dressing.
    if (name == MENU_SCENE)
        LoadMenuScene(true);
    else
        LoadScene(name, LoadSceneMode::SINGLE, {});
}

void LoadManager::OnSceneTransition() {
    PuzzleLoader::CachePuzzle({});
    SfxManager::Instance().CancelAllSfx();
}

bool LoadManager::GetIsInMenuScene() const {
    // Any active scene but the game's counts as the menu, whatever its name.
    return World::Get().GetActiveScene().GetName() != GAME_SCENE;
}

bool LoadManager::GetIsFinishedLoading() const {
    if (!SceneLoader::GetIsFinishedLoading())
        return false;
    // A game that has no state yet does not hold this up, only one whose state is still loading.
    if (const auto* game = GameStateManager::Find()) {
        if (const AnimatedState* view = game->GetCurrentAnimatedState(); view && !view->GetIsLoaded())
            return false;
    }
    return GetIsInMenuScene() || WordManager::GetIsLoaded();
}

// Also called by the boot sequence, which loads its menu without LoadScene.
void LoadManager::OnLoadedMenu() {
    DressMenu();
    ShowFirstMenuScreen();
}

void LoadManager::ShowFirstMenuScreen() {
    ScreenManager& screens = ScreenManager::Instance();
    // The consent key stands for a finished intro. A finished tutorial leads to the main menu
    // whatever the key says; without one, the key chooses between the tutorial and the intro.
    const bool completedIntro = PlayerProgress::Instance().m_analytics.GetHasConsentKey();
    const bool completedTutorial = TutorialScreen::GetHasCompletedTutorial();
    Log::Info("Completed intro: {}, completedTutorial: {}", completedIntro, completedTutorial);
    if (completedTutorial) {
        screens.DisplayScreen(ScreenType::MAIN_MENU);
        return;
    }
    *ScriptMachine::GetGlobals().Declare(TutorialScreen::MENU_TUTORIAL_GLOBAL, false) = true;
    SfxManager::Instance().PlayBackgroundMusic();
    screens.DisplayScreen(completedIntro ? ScreenType::TUTORIAL : ScreenType::INTRO_SCREEN);
}

void LoadManager::LoadScene(std::string_view name, LoadSceneMode mode, Callback onLoaded) {
    Log::Info("Load scene called, loading scene: {}, index: {}", m_loadingScene ? "True" : "False", name);
    // A second request is dropped together with its callback, which then never runs.
    if (m_loadingScene)
        return;
    m_loadingScene = true;
    StartRoutine(LoadSceneRoutine(std::string(name), mode, std::move(onLoaded)));
    CountLocation();
}

Routine LoadManager::LoadSceneRoutine(std::string name, LoadSceneMode mode, Callback onLoaded) {
    ScreenManager& screens = ScreenManager::Instance();
    const bool replaces = mode == LoadSceneMode::SINGLE;
    const bool isGame = name == GAME_SCENE || name == PREVIEW_SCENE;
    // The load runs on under the fade, but activation is held until the old scene is hidden.
    const auto load = World::Get().LoadSceneAsync(name, mode);
    load->m_allowActivation = false;
    if (replaces) {
        screens.SetIsFaded(true);
        // Real time: the game may be left while it is paused.
        co_await WaitRealSeconds(FADE_SECONDS);
        screens.HidePieces();
    }
    // The game is started as its scene is made, and it deals from the dictionary.
    while (load->m_progress < SceneLoad::READY || (isGame && !WordManager::GetIsLoaded()))
        co_await NextFrame();
    // A game left while paused would otherwise hand its stopped clock to the new scene.
    if (replaces) {
        screens.HideAllButLoadScreen();
        Time::SetScale(1);
    }

    load->m_allowActivation = true;
    while (load->m_progress < 1)
        co_await NextFrame();
    if (Node* scene = World::Get().FindScene(name); scene && isGame) {
        // Guarded so that a game that fails to start does not end this routine, which would leave
        // the screen faded and m_loadingScene set, refusing later loads.
        Log::Guard("Starting the game", [&] { m_gameSceneLoaded.Emit(*scene); });
        co_await NextFrame();
    }
    while (!GetIsFinishedLoading())
        co_await NextFrame();

    if (replaces)
        screens.SetIsFaded(false);
    // m_loadingScene is still set here, so a load asked for directly by the callback is refused.
    if (onLoaded)
        onLoaded();
    m_loadingScene = false;
    CountLocation();
}

} // namespace glyph
