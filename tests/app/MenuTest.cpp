// The ways into the menu's screens that a journey cannot take alone: a co-op game, a puzzle, the news, and pop-ups.
#include "AppTest.h"
#include "board/game/AnimatedState.h"
#include "board/game/GameStateManager.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Time.h"
#include "engine/script/ScriptMachine.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/text/Icon.h"
#include "engine/text/Label.h"
#include "engine/text/Markup.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "progress/save/SaveKeys.h"
#include "progress/save/SaveRecords.h"
#include "rules/cards/State.h"
#include "rules/modes/PuzzleObject.h"
#include "rules/records/AdventureModeData.h"
#include "ui/adventure/AdventureButtons.h"
#include "ui/framework/SceneLoader.h"
#include "ui/framework/ScreenManager.h"
#include "ui/framework/ScreenScript.h"
#include "ui/hud/CoopPieces.h"
#include "ui/hud/RunningGame.h"
#include "ui/menu/GameButtons.h"
#include "ui/menu/MainMenuScreen.h"
#include "ui/menu/MenuPopups.h"
#include "ui/menu/ModePreferences.h"
#include "ui/menu/ModeSelectScreen.h"
#include "ui/results/EndScreen.h"
#include "ui/results/UnlockPopupScreen.h"
#include "ui/shop/ShopScreen.h"

#include <gmock/gmock.h>

namespace glyph {
namespace {

using testing::ElementsAre;

class Menu : public AppTest {
protected:
    // A game of the mode with a partner on record, loaded as the menu would.
    void LoadGameWithPartner(GameMode gameMode, std::string name) {
        // Starts from a record with only the local player and adds the partner at index 1. No
        // server is involved, so the partner exists only in this record.
        GameLoadingData data{.m_gameMode = gameMode,
                             .m_gameMetaData = Progress().m_profile.GetLocalUser().CreateSoloMetaData()};
        data.m_gameMetaData->m_players.emplace_back(PlayerEntry("partner", std::move(name), true));
        SceneLoader::Instance().LoadGame(data);
        Settle(3);
    }

    // A lesson of three cards.
    void LoadPuzzle() {
        // The scene must be up before the board can be put into it, hence the wait between the two
        // loads. The board has a single group of three cards.
        SceneLoader::Instance().LoadGame({.m_puzzleObjectRef = "Fixture"});
        Settle(2);
        const CardGroupData board[] = {{.m_handSize = 3}};
        GameStateManager::Instance().LoadPuzzle({.m_gameMode = GameMode::PUZZLE_ZEN}, board);
        Settle(2);
    }

    // Gives the text of the visible labels once the results have had ten seconds to come in.
    // Hidden ones are left out because the screen keeps parts for other kinds of game, and their
    // texts would make the checks on missing headings meaningless.
    std::vector<std::string> ShowResults() {
        EndScreen::Show(GameStateManager::Instance());
        Settle(10);
        std::vector<std::string> texts;
        for (const Label* label : Get<EndScreen>().GetNode().GetComponentsInChildren<Label>()) {
            if (label->GetNode().GetIsActiveInHierarchy())
                texts.push_back(label->GetText());
        }
        return texts;
    }
};

// Only the second line is checked for being there. If the first were missing, its search would end
// at the end of the log, which is not before the second, so the comparison would fail as well.
TEST_F(Menu, TheBootCountsToTheEndBeforeTheMenuIsBuilt) {
    const std::vector<std::string> lines = m_log.Get(LogLevel::INFO);
    const auto finished = std::ranges::find(lines, "Finished loading save!");
    const auto built = std::ranges::find(lines, "SceneLoaded: MainMenu");
    ASSERT_NE(built, lines.end());
    EXPECT_LT(finished, built);
    EXPECT_EQ(Time::GetScale(), 1);
}

// With one mode to play, the callback is called at once and the screen never shows. A further
// upgrade makes a choice, so the question is put even though the saved option says to skip it, and
// the answer comes only with the press on play.
TEST_F(Menu, ACoopGameAsksForItsModeOnlyWhenThereIsAChoice) {
    auto& screen = Get<ModeSelectScreen>();
    std::vector<GameMode> chosen;
    const auto choose = [&chosen](GameMode gameMode) { chosen.push_back(gameMode); };
    screen.Initialize(choose, true);
    EXPECT_THAT(chosen, ElementsAre(GameMode::COOPERATIVE_ZEN));
    EXPECT_FALSE(screen.GetIsShowing());

    // The option to skip the question is for opening a game, and not for one that is running.
    Progress().m_wallet.SetUpgradeLevel(UpgradeType::CHARACTERS, 1);
    SetDefaultMode(CoopModeOption::LAST_SELECTED);
    screen.Initialize(choose, true);
    EXPECT_TRUE(screen.GetIsShowing());
    screen.GetNode().Send("OnPlayPressed");
    EXPECT_EQ(chosen.size(), 2u);

    // This form takes a game to open and not a callback, so the option to skip applies: loading
    // begins at once, in the mode that was last selected. The data passed in names no mode itself.
    screen.Initialize(GameLoadingData{.m_gameMetaData = Progress().m_profile.GetLocalUser().CreateSoloMetaData()},
                      true);
    EXPECT_FALSE(screen.GetIsShowing());
    ASSERT_TRUE(SceneLoader::Instance().GetIsLoadingScene());
    EXPECT_EQ(SceneLoader::Instance().GetCachedGameData()->m_gameMode, GameMode::COOPERATIVE_ZEN);
}

TEST_F(Menu, APuzzleEndsWithNothingWonAndOnlyTheWayHome) {
    LoadPuzzle();
    const auto texts = ShowResults();
    EXPECT_THAT(texts, testing::IsSupersetOf({"Level Complete!", "Tutorial Results"}));
    // Each visible text is compared with the headings of a scored game, so one that slips in
    // anywhere on the screen fails the test.
    EXPECT_THAT(texts, testing::Each(testing::Not(testing::AnyOf("Play Again", "Experience", "Statistics"))));
    EXPECT_TRUE(Get<EndScreen>().GetNode().Find("Menu")->GetIsActiveInHierarchy());
    EXPECT_EQ(Progress().m_profile.GetPlayerEntry().m_xp, 0);
}

// Whatever the remote settings say, the shop's button comes first once the buttons show.
TEST_F(Menu, TheShopComesFirstAmongTheResultsButtons) {
    Progress().m_wallet.SetUpgradeLevel(UpgradeType::SINGLEPLAYER_MODE, 1);
    StartSingleplayerGame(GameMode::ZEN);
    Settle(3);
    EndScreen::Show(GameStateManager::Instance());
    const Node& shop = *Get<EndScreen>().GetNode().Find("Shop");
    // Right after the results are opened the shop is not yet first. This shows that the later
    // order comes from the display running to its end and not from the template.
    EXPECT_NE(shop.GetParent()->GetChildren().front(), &shop);
    // An unlock pop-up can hold up the results, so it is hidden before each second of frames. The
    // loop stops after thirty rounds in any case, and the assertion after it tells a finished
    // display from a timeout.
    for (int second = 0; second < 30 && !Get<EndScreen>().GetIsFinishedDisplaying(); ++second) {
        ScreenManager::Instance().HideScreen(ScreenType::UNLOCK_POPUP);
        Settle();
    }
    ASSERT_TRUE(Get<EndScreen>().GetIsFinishedDisplaying());
    EXPECT_EQ(shop.GetParent()->GetChildren().front(), &shop);
}

TEST_F(Menu, CoopResultsNameThePartner) {
    LoadGameWithPartner(GameMode::COOPERATIVE_ZEN, "Robin");
    EXPECT_THAT(ShowResults(), testing::IsSupersetOf({"Cooperative Results", "with Robin"}));
}

TEST_F(Menu, PlayingACoopGameAgainFetchesItOnlyWhenItsStartIsKnown) {
    for (const bool isKnown : {false, true}) {
        LoadGameWithPartner(GameMode::COOPERATIVE_ZEN, "Robin");
        ShowResults();
        // Without its record the game's start is unknown, and the button has nothing to fetch. The
        // cached data is cleared only after the results are built, so only the press is affected.
        if (!isKnown)
            SceneLoader::Instance().GetCachedGameData()->m_gameMetaData.reset();
        // The log keeps growing over both rounds, so the count before the press is subtracted: 0
        // more for the unknown game and 1 more for the known one.
        const auto countFetches = [this] {
            return std::ranges::count(m_log.Get(LogLevel::INFO), "DownloadAndPlayGame called");
        };
        const auto before = countFetches();
        const auto buttons = Get<EndScreen>().GetNode().GetComponentsInChildren<PlayAgainButton>();
        ASSERT_EQ(buttons.size(), 1u);
        buttons.front()->OnPointerClick({});
        EXPECT_EQ(countFetches() - before, isKnown ? 1 : 0) << isKnown;
    }
}

// Any game with players on record names the partner, whatever its mode.
TEST_F(Menu, TheNameLabelShowsThePartnerOfAnyGameWithPlayers) {
    // A single player mode on purpose: the label goes by the players on record and not by the
    // mode. The tag in the name shows that it is escaped as well.
    LoadGameWithPartner(GameMode::ZEN, "Robin <b>");
    MultiplayerNamePiece* piece = ScreenManager::Instance().LoadPiece<MultiplayerNamePiece>();
    ASSERT_TRUE(piece);
    piece->Reset();
    const Label& label = piece->GetNode().Find("Partner")->Require<Label>();
    EXPECT_TRUE(label.GetNode().GetIsActiveInHierarchy());
    EXPECT_EQ(label.GetText(), EscapeMarkup("Robin <b>"));
}

TEST_F(Menu, ADamagedSaveStartsANewGame) {
    // Cut off after the first key, the file exists but is no valid JSON. The start must neither
    // fail nor load it, and the cached data says so while the scene is still loading.
    Progress().m_folder.WriteTextFile(Progress().GetGameFiles().GetFileName(nullptr, GameMode::ZEN), "{\"m_score\":");
    StartSingleplayerGame(GameMode::ZEN);
    ASSERT_TRUE(SceneLoader::Instance().GetIsLoadingScene());
    EXPECT_FALSE(SceneLoader::Instance().GetCachedGameData()->m_fromFile);
}

TEST_F(Menu, AGameSceneOpenedWithoutAGameStartsAnAdvancedOne) {
    ASSERT_FALSE(SceneLoader::Instance().GetCachedGameData());
    // Opening the scene by its name passes by the usual way of loading a game, so no game data is
    // prepared. The scene has to make its own: an advanced game with just the local player on
    // record.
    SceneLoader::Instance().LoadScene("GameScene");
    Settle(3);
    const AnimatedState* game = FindRunningGame();
    ASSERT_TRUE(game);
    EXPECT_EQ(game->GetState().GetYourGameMode(), GameMode::ADVANCED);
    EXPECT_EQ(SceneLoader::Instance().GetCachedGameData()->m_gameMetaData->m_players.size(), 1);
    EXPECT_THAT(m_log.Get(LogLevel::INFO),
                testing::Contains("CreateNewGame called, state is: null, metaData is: GameMetaData"));
}

// Each walkthrough of the menu writes its key as it starts, and ends when the menu is left.
TEST_F(Menu, StartsOneWalkthroughAtATimeAndEachOnce) {
    // Leaves the menu for another screen and comes back, since a walkthrough is chosen when the
    // menu gains focus. Scripts already marked for destruction are skipped, as one that was just
    // ended may still be found under the menu.
    const auto focus = [this] {
        ScreenManager::Instance().DisplayScreen(ScreenType::STATS);
        Settle();
        ScreenManager::Instance().DisplayScreen(ScreenType::MAIN_MENU);
        Settle();
        std::vector<std::string> running;
        for (const ScriptMachine* script : Get<MainMenuScreen>().GetNode().GetComponentsInChildren<ScriptMachine>())
            if (script->GetIsRunning() && !script->GetNode().GetIsBeingDestroyed())
                running.push_back(script->GetName());
        return running;
    };
    // The first one comes back on a second visit, because the key that ends it is not set until
    // below.
    EXPECT_THAT(focus(), ElementsAre("First Game"));
    EXPECT_THAT(focus(), ElementsAre("First Game"));

    // All three conditions are met at once, yet each visit starts just one walkthrough, in a fixed
    // order, and the fourth visit starts none.
    Progress().m_save.SetInt("hintTutorial", 1);
    Progress().m_wallet.SetUpgradeLevel(UpgradeType::ADVENTURE_MODE, 1);
    Progress().m_wallet.SetUpgradeLevel(UpgradeType::DAILY_MODE, 1);
    EXPECT_THAT(focus(), ElementsAre("Shop Unlocked"));
    EXPECT_THAT(focus(), ElementsAre("Adventure Unlocked"));
    EXPECT_THAT(focus(), ElementsAre("Daily Unlocked"));
    EXPECT_THAT(focus(), testing::IsEmpty());
    EXPECT_THAT(m_log.GetErrors(), testing::IsEmpty());
}

TEST_F(Menu, AWalkthroughPointsAndLeavesEveryButtonWorking) {
    // With this key set the first game's walkthrough no longer comes up, and the shop's takes its
    // place.
    Progress().m_save.SetInt("hintTutorial", 1);
    Get<MainMenuScreen>().OnFocus();
    Settle();
    const auto isShowing = [this] {
        return ScreenScript::Find(Get<MainMenuScreen>(), "tutorials/menus/ShopUnlocked.xml") != nullptr;
    };
    EXPECT_TRUE(isShowing());
    // Clicks a button other than the shop's that the walkthrough is about. The click must still
    // work, and leaving the menu must end the walkthrough with it.
    EventSystem::Click(*Get<MainMenuScreen>().GetNode().Find("Stats"));
    Settle();
    EXPECT_FALSE(Get<MainMenuScreen>().GetIsShowing());
    EXPECT_FALSE(isShowing());
}

TEST_F(Menu, NewsThatCannotBeReadIsNoNews) {
    auto& news = Get<NewsScreen>();
    // The date is written as a constructor call, which plain JSON does not allow, so the reader
    // has to accept that form. The number is milliseconds since 1970: 1797595200000 is noon UTC on
    // 18 December 2026, a Friday, which gives the heading below. State 2 is the warning.
    EXPECT_EQ(news.Initialize(R"({"m_timestamp": new Date(1797595200000), "m_text": "Hello", "m_newsState": 2})"),
              NewsState::WARNING);
    EXPECT_EQ(news.GetNewsText(), "Friday - Dec 18\nHello");
    // Text that can't be read and text that is empty end alike: the news is switched off and
    // nothing is thrown.
    EXPECT_EQ(news.Initialize("{oh dear"), NewsState::DISABLED);
    EXPECT_EQ(news.Initialize(""), NewsState::DISABLED);
}

// The counter tells the two callbacks apart: the first adds 1 and the second adds 10, so 11 means
// that each ran exactly once, and a repeated second answer would make 21.
TEST_F(Menu, AnUnlockPopupAnswersOnceAndMayLeadToTheNext) {
    int closed = 0;
    auto& popup = UnlockPopupScreen::Show({.m_title = "First"}, [&closed] {
        ++closed;
        UnlockPopupScreen::Show({.m_title = "Second"}, [&closed] { closed += 10; });
    });
    // Focus lost and regained before a frame has run does not count as closing, so the callback
    // isn't called. The closing is therefore decided later and not at the moment that focus goes.
    popup.OnLoseFocus();
    popup.OnFocus();
    Settle();
    EXPECT_EQ(closed, 0);

    popup.OnLoseFocus();
    Settle();
    EXPECT_EQ(closed, 1);
    // The first callback has already shown the second message on this same screen. Closing must
    // not hide it afterwards, or the second message would be lost.
    EXPECT_TRUE(popup.GetIsShowing());
    // Closes at once, without waiting for a frame. The second call finds the callback already used
    // and must not run it again.
    popup.ForceDisable();
    popup.ForceDisable();
    EXPECT_EQ(closed, 11);
}

// The characters stay in view for every mode; only their edit control follows the mode's lock.
TEST_F(Menu, ModeSelectShowsTheCharactersAndTheHighScoreOfEveryMode) {
    Progress().m_wallet.SetUpgradeLevel(UpgradeType::CHARACTERS, 1);
    Progress().m_wallet.SetUpgradeLevel(UpgradeType::ADVENTURE_MODE, 0);
    auto& screen = Get<ModeSelectScreen>();
    // An empty optional opens the screen for no particular game.
    screen.Initialize(std::optional<GameLoadingData>(), false);
    Settle();
    const Node& node = screen.GetNode();
    const auto& edit = node.Find("EditCharacters")->Require<Button>();
    // One mode that is open and one that the upgrade level of 0 keeps locked. The characters and
    // the high score must show for both, while the play and edit buttons follow the lock.
    for (const auto& [gameMode, isUnlocked] : {std::pair{GameMode::ZEN, true}, {GameMode::ADVENTURE_ZEN, false}}) {
        screen.OnTabSelected(gameMode);
        EXPECT_TRUE(node.Find("Characters")->GetIsActive()) << ToString(gameMode);
        EXPECT_EQ(edit.GetIsInteractable(), isUnlocked) << ToString(gameMode);
        EXPECT_EQ(node.Find("PlayMode")->Require<Button>().GetIsInteractable(), isUnlocked);
        const auto labels = node.GetComponentsInChildren<Label>();
        EXPECT_TRUE(std::ranges::any_of(labels, [](const Label* label) {
            return label->GetNode().GetIsActiveInHierarchy() && label->GetText() == "Highscore: 0";
        })) << ToString(gameMode);
    }

    // Without characters there is nothing to show or edit.
    Progress().m_wallet.SetUpgradeLevel(UpgradeType::CHARACTERS, 0);
    // The tab is selected again because the upgrade changed while the screen was open, and
    // selecting is what brings its controls up to date.
    screen.OnTabSelected(GameMode::ZEN);
    EXPECT_FALSE(node.Find("Characters")->GetIsActive());
    EXPECT_FALSE(edit.GetIsInteractable());
}

// An adventure goes on with its levels, so its play button offers to continue while one of them is open, and not for
// the file of a level that was left half way, which nothing loads.
TEST_F(Menu, ModeSelectContinuesAnAdventureOnlyFromAnOpenLevelOfOneUnderWay) {
    Progress().m_wallet.SetUpgradeLevel(UpgradeType::ADVENTURE_MODE, 1);
    Progress().m_save.SetInt("AdventureIntroTutorial", 1);
    // The levels are held by shared pointers, so the changes below reach this container at once,
    // but the game sees them only after the record has been stored again.
    AdventureContainer adventure{.m_playerEntry = PlayerEntry(), .m_gameApiVersion = GAME_API_VERSION};
    for (int level = 1; level <= 2; ++level) {
        adventure.m_adventureData.push_back(std::make_shared<AdventureModeData>());
        adventure.m_adventureData.back()->m_levelNumber = level;
        adventure.m_adventureData.back()->m_seed = level;
    }
    StoreRecord(Progress().m_save, ADVENTURE_PROGRESS_KEY, adventure);
    SceneLoader::Instance().LoadGame(AdventureStore::GetLevelGameData(adventure, 1));
    Settle(3);
    // Leaves the file of a half-played level behind, and the check after the return to the menu
    // makes sure that it is there. Without it the later steps could not show that such a file
    // alone doesn't make the button say continue.
    ASSERT_TRUE(GameStateManager::Instance().SaveGame());
    SceneLoader::Instance().LoadMenuScene(false);
    Settle(2);
    ASSERT_TRUE(Progress().GetGameFiles().GetHasSave(nullptr, GameMode::ADVENTURE_ZEN, true));

    auto& screen = Get<ModeSelectScreen>();
    // Opens the screen afresh each time, so the label is worked out from the record stored last.
    const auto getPlayLabel = [this, &screen] {
        screen.Initialize(std::optional<GameLoadingData>(), false);
        Settle();
        screen.OnTabSelected(GameMode::ADVENTURE_ZEN);
        return screen.GetNode().Find("PlayMode")->GetComponentInChildren<Label>()->GetText();
    };
    EXPECT_EQ(getPlayLabel(), "Continue Adventure");
    // All levels are complete now but the half-played file still exists, so the label must come
    // from the record and not from the file.
    for (const auto& level : adventure.m_adventureData)
        level->m_complete = true;
    StoreRecord(Progress().m_save, ADVENTURE_PROGRESS_KEY, adventure);
    EXPECT_EQ(getPlayLabel(), "Play Adventure");
    // An adventure under way with no level open is played on, not continued.
    adventure.m_adventureData.back()->m_complete = false;
    StoreRecord(Progress().m_save, ADVENTURE_PROGRESS_KEY, adventure);
    Progress().GetGameFiles().ClearSave(nullptr, GameMode::ADVENTURE_ZEN);
    EXPECT_EQ(getPlayLabel(), "Play Adventure");
}

// Stars that a level does not offer cannot be missing, but a level that offers none has nothing to complete.
TEST_F(Menu, AnAdventureLevelWearsItsCrownOnlyForAllTheStarsItOffers) {
    auto& button = Instantiate<SelectAdventureLevelButton>("AdventureLevel", ScreenManager::Instance().GetNode());
    using enum StatType;
    const std::tuple<StarsByStat, StarsByStat, bool> cases[] = {
        {{}, {{SCORE, 3}}, false},
        {{{SCORE, 3}}, {}, false},
        {{{SCORE, 3}}, {{SCORE, 2}}, false},
        {{{SCORE, 3}}, {{SCORE, 3}}, true},
        {{{SCORE, 3}, {WORDS_SPELLED, 2}}, {{SCORE, 3}}, true},
    };
    for (const auto& [total, collected, isCrowned] : cases) {
        AdventureModeData level;
        level.m_levelNumber = 1;
        level.m_progress = {.m_totalStars = total, .m_starsCollected = collected};
        // One button serves for all the cases, so each call must also undo the look that the case
        // before it left.
        button.Initialize(0, level);
        const Node& crown = *button.GetNode().Find("Crown");
        // The crown's node is active in both states and only its colour differs: opaque yellow
        // when earned, and black at 0.6 opacity when not. Checking for a hidden crown would
        // therefore prove nothing.
        EXPECT_TRUE(crown.GetIsActive());
        EXPECT_EQ(crown.Require<Icon>().GetColour(), isCrowned ? Colour(1, 1, 76.0f / 255, 1) : Colour(0, 0, 0, 0.6f))
            << collected.size();
    }
}

// Each level's path leads up to the next, and the top one's leads nowhere.
TEST_F(Menu, AnAdventureLevelDrawsItsPathOnlyToANextLevelAndIsEnabledWhenUnlocked) {
    auto& lower = Instantiate<SelectAdventureLevelButton>("AdventureLevel", ScreenManager::Instance().GetNode());
    auto& upper = Instantiate<SelectAdventureLevelButton>("AdventureLevel", ScreenManager::Instance().GetNode());
    // The link goes from the lower button to the one above it, and the path is drawn by the lower.
    // A null link hides the path, so the top level must be given one explicitly.
    lower.SetNextAdventureButton(&upper);
    upper.SetNextAdventureButton(nullptr);
    EXPECT_TRUE(lower.GetNode().Find("Path")->GetIsActive());
    EXPECT_FALSE(upper.GetNode().Find("Path")->GetIsActive());

    const Animator& animator = lower.GetNode().Require<Animator>();
    // Set both ways in turn, so that a flag which could only be switched on would be caught.
    lower.SetUnlocked(true);
    EXPECT_TRUE(animator.GetBool("enabled"));
    lower.SetUnlocked(false);
    EXPECT_FALSE(animator.GetBool("enabled"));
}

TEST_F(Menu, AnAdventureLevelCelebratesItsCompletionOnce) {
    auto& button = Instantiate<SelectAdventureLevelButton>("AdventureLevel", ScreenManager::Instance().GetNode());
    AdventureModeData level;
    level.m_levelNumber = 1;
    button.Initialize(0, level);
    const Animator& animator = button.GetNode().Require<Animator>();
    constexpr std::string_view CELEBRATION = "AdventureButton_Completed";
    // Starts from a level not yet completed, since the celebration plays only on the change to
    // completed, which it also records in the animator.
    button.SetCompleted(false);
    button.PlayCompleteAnimation();
    EXPECT_TRUE(animator.GetIsPlaying(CELEBRATION));
    EXPECT_TRUE(animator.GetBool("completed"));
    // Waits for the clip's length rounded up to whole seconds and one more: a clip of 1.4 seconds
    // gets 2 + 1 = 3. It must be over before the second call, or that call could not be told from
    // the first one still playing.
    Settle(static_cast<int>(std::ceil(animator.GetLength(CELEBRATION))) + 1);
    ASSERT_FALSE(animator.GetIsPlaying(CELEBRATION));
    button.PlayCompleteAnimation();
    EXPECT_FALSE(animator.GetIsPlaying(CELEBRATION));
}

} // namespace
} // namespace glyph
