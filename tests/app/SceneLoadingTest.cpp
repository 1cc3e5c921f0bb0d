// Going between the menu and the games: one scene load at a time, what each waits for, and which scene is active.
#include "AppTest.h"
#include "app/LoadManager.h"
#include "board/game/AnimatedState.h"
#include "board/sound/Sounds.h"
#include "progress/save/SaveKeys.h"
#include "rules/cards/State.h"
#include "ui/hud/RunningGame.h"
#include "ui/tutorial/ArrowPiece.h"

namespace glyph {
namespace {

// Each helper asks its singleton afresh, so a value read before a load can be set against one read
// after it.
class SceneLoading : public AppTest {
protected:
    static LoadManager& Loader() { return LoadManager::Instance(); }
    static int GetLocationCount() { return Progress().m_save.GetInt(LOCATION_COUNT); }
    static std::string_view GetActiveScene() { return World::Get().GetActiveScene().GetName(); }
    static GameLoadingData GetGame(GameMode gameMode) {
        return {.m_gameMode = gameMode, .m_gameMetaData = Progress().m_profile.GetLocalUser().CreateSoloMetaData()};
    }
    static float GetIsInGame() { return SfxManager::Instance().GetGlobalParameter(IS_IN_GAME_PARAM); }
};

// The flag is set by hand, which lets the view's own answer differ from what the loader knows of
// its tasks.
struct Loadable final : ILoadable {
    bool GetIsLoaded() const override { return m_isLoaded; }
    bool m_isLoaded = false;
};

// A request made during a load replaces the cached game data and is counted when its own load
// starts: the count is one up after both requests and two up once the second game runs.
TEST_F(SceneLoading, TheLastGameAskedForWhileOneLoadsIsTheOneThatStarts) {
    const int counted = GetLocationCount();
    std::vector<std::string> calls;
    // The text is put together inside the callback, so it records that the loader is still busy
    // and the second load not yet counted when the first one reports.
    Loader().LoadGame(GetGame(GameMode::ZEN), [&] {
        calls.push_back(
            fmt::format("first, loading {}, counted {}", Loader().GetIsLoadingScene(), GetLocationCount() - counted));
    });
    ASSERT_TRUE(Loader().GetIsLoadingScene());
    EXPECT_TRUE(
        GetIsHeard([&] { Loader().LoadGame(GetGame(GameMode::ADVANCED), [&] { calls.push_back("second"); }); }));
    EXPECT_EQ(GetLocationCount(), counted + 1);
    EXPECT_EQ(Loader().GetCachedGameData()->m_gameMode, GameMode::ADVANCED);

    Settle(3);
    ASSERT_TRUE(FindRunningGame());
    EXPECT_EQ(FindRunningGame()->GetState().GetYourGameMode(), GameMode::ADVANCED);
    // The exact list also shows that the replaced request's callback ran once and that "second"
    // has not been called.
    EXPECT_THAT(calls, testing::ElementsAre("first, loading true, counted 1"));
    EXPECT_EQ(GetLocationCount(), counted + 2);
    EXPECT_EQ(GetIsInGame(), 1);
    EXPECT_EQ(GetActiveScene(), LoadManager::GAME_SCENE);
}

// The preview takes the active scene while the menu stays loaded, so the in-game sound parameter
// remains 0 and the menu becomes active again after the cleanup.
TEST_F(SceneLoading, APreviewIsActiveBesideTheMenuUntilItGoes) {
    EXPECT_FALSE(GetIsHeard([] { Loader().LoadGame(GetGame(GameMode::PREVIEW)); }));
    Settle(2);
    EXPECT_FALSE(Loader().GetIsLoadingScene());
    EXPECT_EQ(GetActiveScene(), LoadManager::PREVIEW_SCENE);
    EXPECT_TRUE(World::Get().FindScene(LoadManager::MENU_SCENE));
    EXPECT_TRUE(Loader().GetIsInMenuScene());
    EXPECT_EQ(GetIsInGame(), 0);

    Loader().CleanupPreviewScene();
    Settle();
    EXPECT_FALSE(World::Get().FindScene(LoadManager::PREVIEW_SCENE));
    EXPECT_EQ(GetActiveScene(), LoadManager::MENU_SCENE);
}

TEST_F(SceneLoading, ASceneLoadWaitsForWhatItsObjectsLoadThroughTheLoader) {
    Loadable view;
    // With no tasks recorded the loader answers true although the view's flag is false; once tasks
    // have been recorded, the flag decides.
    EXPECT_TRUE(Loader().GetIsLoaded(view));
    EXPECT_FALSE(Loader().GetLoadTasks(view));

    const Future<ArrowPiece*> arrow = Loader().LoadPiece<ArrowPiece>(view, false);
    ASSERT_TRUE(arrow.GetIsDone());
    EXPECT_TRUE(arrow.Get());
    // Left unresolved, this promise holds the scene load open. The arrow's finished future is
    // dropped from the list meanwhile, taking it from two to one.
    const Promise<> slow;
    Loader().GetOrCreateTasks(view).push_back(slow.GetFuture());
    EXPECT_EQ(Loader().GetLoadTasks(view)->size(), 2);
    EXPECT_FALSE(Loader().GetIsFinishedLoading());

    bool isLoaded = false;
    Loader().LoadGame(GetGame(GameMode::ZEN), [&] { isLoaded = true; });
    Settle(3);
    EXPECT_FALSE(isLoaded);
    EXPECT_EQ(Loader().GetLoadTasks(view)->size(), 1);
    EXPECT_TRUE(Loader().GetIsLoadingScene());

    slow.Resolve();
    Settle();
    EXPECT_TRUE(isLoaded);
    EXPECT_TRUE(Loader().GetLoadTasks(view)->empty());
    EXPECT_FALSE(Loader().GetIsLoaded(view));
    view.m_isLoaded = true;
    EXPECT_TRUE(Loader().GetIsLoaded(view));
}

TEST_F(SceneLoading, HighlightVideosGoWhenAGameIsLeftForTheMenuAndStayOnTheWayToAScreen) {
    const std::string video = "recording_1.mp4";
    // The file is written anew in each round, so the second does not depend on what the first left
    // behind.
    for (const bool toScreen : {true, false}) {
        Loader().LoadGame(GetGame(GameMode::ZEN));
        Settle(3);
        Progress().m_folder.WriteTextFile(video, "frames");
        toScreen ? Loader().LoadMenuSceneAndScreen(ScreenType::STATS) : Loader().LoadMenuScene(false);
        Settle(3);
        EXPECT_EQ(GetActiveScene(), LoadManager::MENU_SCENE);
        EXPECT_EQ(Progress().m_folder.GetDoesFileExist(video), toScreen) << toScreen;
    }
}

} // namespace
} // namespace glyph
