// What the shop, the collection, the statistics and the settings do that a journey cannot bring about or see.
#include "AppTest.h"
#include "board/game/GameStateManager.h"
#include "board/looks/CameraController.h"
#include "board/looks/CosmeticPreview.h"
#include "board/sound/SfxManager.h"
#include "engine/animation/Animator.h"
#include "engine/script/ScriptMachine.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/text/Icon.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollView.h"
#include "platform/GameServices.h"
#include "platform/SavedGames.h"
#include "ui/collection/CollectionButtons.h"
#include "ui/collection/CollectionPreview.h"
#include "ui/collection/CollectionScreen.h"
#include "ui/framework/ScreenScript.h"
#include "ui/framework/UIButton.h"
#include "ui/menu/GameButtons.h"
#include "ui/menu/SingleplayerScreen.h"
#include "ui/settings/SettingsControls.h"
#include "ui/shop/CharacterSelectElement.h"
#include "ui/shop/ShopInventory.h"
#include "ui/shop/ShopItemDisplay.h"
#include "ui/shop/ShopScreen.h"
#include "ui/stats/PlayerStatDisplay.h"
#include "ui/stats/StatsScreen.h"
#include "ui/widgets/CoinCounter.h"
#include "ui/widgets/ShareButtons.h"
#include "ui/widgets/UpgradeTickParent.h"

namespace glyph {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsSupersetOf;
using testing::Not;

// Screens are driven through the ScreenManager's node and read back from what they show. Open and
// Click settle before they return, so the next line sees the outcome; a test that cares about the
// frames in between calls the ScreenManager and the engine itself.
class Shop : public AppTest {
protected:
    // The search starts at the ScreenManager's node. The result is dereferenced, so the path must
    // exist: to show that something is hidden, ask the found node whether it is active.
    static Node& Find(std::string_view path) { return *Handle(ScreenManager::Instance().GetNode().Find(path)); }

    // Labels under a hidden node are left out, so a missing text means that the player does not
    // see it. The order is that of the component search, which exact lists such as the
    // leaderboard's rely on.
    static std::vector<std::string> GetTexts(std::string_view path) {
        std::vector<std::string> texts;
        for (const Label* label : Find(path).GetComponentsInChildren<Label>()) {
            if (label->GetNode().GetIsActiveInHierarchy())
                texts.push_back(label->GetPlainText());
        }
        return texts;
    }
    void Open(ScreenType screen) {
        ScreenManager::Instance().DisplayScreen(screen);
        Settle();
    }
    void Click(std::string_view path) {
        EventSystem::Click(Find(path));
        Settle();
    }
};

// The lesson goes from "Give" to "Unlock" when its tile is tapped and to "More" when that upgrade
// is bought. Later purchases are paid from added coins, and may start a second script of their
// own.
TEST_F(Shop, WalksThroughTheFirstPurchaseAndOffersAFeatureOnceItIsUnlocked) {
    // The tile is selected first because Buy acts on the selection. The popup is hidden afterwards
    // so that the next purchase starts from the shop alone.
    const auto buy = [this](const std::string& upgrade) {
        Click("ShopScreen/" + upgrade);
        Click("ShopScreen/Buy");
        ScreenManager::Instance().HideScreen(ScreenType::UNLOCK_POPUP);
        Settle();
    };
    // Null stands for a script that is not running on the shop screen, which is how the test tells
    // that a lesson was not started or has ended.
    const auto find = [this](std::string_view script) {
        return ScreenScript::Find(Get<ShopScreen>(), fmt::format("tutorials/menus/{}.xml", script));
    };
    Open(ScreenType::SHOP);
    ScriptMachine* purchase = find("ShopTutorial");
    ASSERT_NE(purchase, nullptr);
    // A player with no coins is given the price, and told so.
    EXPECT_EQ(purchase->GetActiveStateName(), "Give");
    EXPECT_EQ(purchase->GetVariables().Get<int>("Gift"), Progress().m_wallet.GetCoins());
    EXPECT_EQ(purchase->GetVariables().Get<Handle<Node>>("Hand Size Highlight Target").value(),
              &Find("ShopScreen/SINGLEPLAYER_MODE"));
    EXPECT_EQ(purchase->GetVariables().Get<Handle<Node>>("Buy").value(), &Find("ShopScreen/Buy"));
    // The lesson begins on the extra turn, marked alone, with the panel asking for a tap, and leads to its own tile
    // before the purchase.
    std::vector<std::string> marked;
    // Other animators may live under the screen, so the ones without a ShopInventory on their own
    // node are passed over before "selected" is read.
    for (const Animator* tile : Find("ShopScreen").GetComponentsInChildren<Animator>()) {
        if (tile->GetNode().GetComponent<ShopInventory>() && tile->GetBool("selected"))
            marked.push_back(tile->GetNode().GetName());
    }
    EXPECT_THAT(marked, ElementsAre("TURN_COUNT_SINGLEPLAYER"));
    EXPECT_TRUE(Find("ShopScreen/TapPrompt").GetIsActiveInHierarchy());
    Click("ShopScreen/SINGLEPLAYER_MODE");
    EXPECT_EQ(purchase->GetActiveStateName(), "Unlock");
    buy("SINGLEPLAYER_MODE");
    EXPECT_EQ(purchase->GetActiveStateName(), "More");

    Progress().m_wallet.AddCurrency(5000);
    // The dictionary comes first to show that a purchase alone does not start the offer; the
    // cascades, bought the same way, do, and hand the script their name and tutorial.
    buy("DICTIONARY");
    EXPECT_EQ(find("FeatureUnlocked"), nullptr);
    buy("CASCADE_BONUS");
    ScriptMachine* feature = find("FeatureUnlocked");
    ASSERT_NE(feature, nullptr);
    EXPECT_EQ(feature->GetVariables().Get<std::string>("UnlockableName"), "Cascades");
    EXPECT_EQ(feature->GetVariables().Get<std::string>("UnlockableTutorial"), "CascadeTutorial");
    EXPECT_EQ(feature->GetActiveStateName(), "Offer");

    // Leaving the shop ends what it has started.
    Open(ScreenType::STATS);
    EXPECT_EQ(find("FeatureUnlocked"), nullptr);
    Open(ScreenType::SHOP);
    // With the first upgrade bought, a fresh visit to the shop does not begin the lesson again.
    EXPECT_EQ(find("ShopTutorial"), nullptr);
    EXPECT_THAT(m_log.GetErrors(), testing::IsEmpty());
}

TEST_F(Shop, ThePreviewGivesTheCameraBackWheneverTheCollectionIsLeft) {
    // The menu's camera is remembered before any preview exists, so the end of the test can ask
    // for this same object and not merely for some camera.
    const CameraController* menuCamera = CameraController::Find();
    Settle();
    // Left before, while and after the preview loads, by way of another screen, and entered again at once.
    for (const int frames : {0, 1, 2, 3, 4, 30}) {
        // Neither screen change settles here. With 0 frames the collection is left before a single
        // step, and each round can begin while the one before is still loading or unloading its
        // preview.
        ScreenManager::Instance().DisplayScreen(ScreenType::COLLECTION);
        for (int frame = 0; frame < frames; ++frame)
            m_app.GetEngine().Step();
        ScreenManager::Instance().DisplayScreen(ScreenType::STATS);
    }
    Open(ScreenType::COLLECTION);
    // Opening the collection while it is already shown must not load a second preview, hence the
    // single GameStateManager expected below.
    Open(ScreenType::COLLECTION);
    EXPECT_EQ(World::Get().FindObjectsOfTypeAll<GameStateManager>().size(), 1u);
    EXPECT_EQ(CameraController::Find(), &GameStateManager::Instance().GetCameraController());

    Open(ScreenType::STATS);
    EXPECT_FALSE(GameStateManager::Exists());
    EXPECT_EQ(CameraController::Find(), menuCamera);
    EXPECT_THAT(m_log.GetErrors(), testing::IsEmpty());
}

// The record holds cooperative games and nothing else, so the screen has to open on that mode
// instead of an empty solo page. The last check makes sure that no solo heading or row slips in.
TEST_F(Shop, APlayerWithCoopGamesAloneSeesTheirRecords) {
    auto& stats = Progress().m_profile.GetPlayerEntry().m_stats.emplace();
    stats.MergeStats(StatScope::GAME, StatsData(), GameMode::COOPERATIVE_ZEN);
    // The stat type's value is used as an index into the record, so this works only while the
    // record is in the order of the enum.
    const auto setBest = [&stats](StatType type, StatScope scope, int value) {
        stats.m_stats->at(static_cast<size_t>(type))
            .GetOrCreateStat(scope, GameMode::COOPERATIVE_ZEN)
            ->MergeStat(value);
    };
    setBest(StatType::GAMES_COMPLETED, StatScope::TOTAL, 30);
    setBest(StatType::SCORE, StatScope::GAME, 12345);

    Open(ScreenType::STATS);
    EXPECT_THAT(GetTexts("StatsScreen"),
                IsSupersetOf({"Cooperative", "12,345pts", "Diamond", "Max Rank!", "Silver", "75"}));
    EXPECT_THAT(GetTexts("StatsScreen"), Not(Contains(testing::AnyOf("Zen", "Longest Word"))));
}

// Every mode that the screen lists gets one finished game, so that no tab is missing for want of a
// record. A tab without visible icons would still add an empty list, so the comparison checks the
// number of tabs as well.
TEST_F(Shop, AStatisticsTabShowsItsSecondIconOnlyWhenItsModeHasOne) {
    auto& stats = Progress().m_profile.GetPlayerEntry().m_stats.emplace();
    for (const GameMode gameMode : StatsScreen::STATS_GAME_MODES) {
        stats.MergeStats(StatScope::GAME, StatsData(), gameMode);
        stats.m_stats->at(static_cast<size_t>(StatType::GAMES_COMPLETED))
            .GetOrCreateStat(StatScope::TOTAL, gameMode)
            ->MergeStat(1);
    }
    Open(ScreenType::STATS);
    std::vector<std::vector<std::string>> shown;
    for (const StatTabButton* tab : Find("StatsScreen").GetComponentsInChildren<StatTabButton>()) {
        std::vector<std::string>& icons = shown.emplace_back();
        for (const Icon* icon : tab->GetNode().GetComponentsInChildren<Icon>())
            if (icon->GetNode().GetIsActiveInHierarchy())
                icons.push_back(icon->GetIcon());
    }
    EXPECT_THAT(shown, ElementsAre(ElementsAre("spa"), ElementsAre("spa", "people")));
}

// The rows are read once, then the record is reversed and the screen opened again. If the rows
// followed a fixed order of their own, the second reading would not come out reversed.
TEST_F(Shop, TheStatisticsAreListedInTheOrderOfTheRecordUnderTheModesName) {
    auto& stats = Progress().m_profile.GetPlayerEntry().m_stats.emplace();
    stats.MergeStats(StatScope::GAME, StatsData{.m_score = 50, .m_wordsSpelled = 2}, GameMode::ZEN);
    // This lookup by enum value has to come before the reversal below, after which the same index
    // would reach another statistic.
    stats.m_stats->at(static_cast<size_t>(StatType::GAMES_COMPLETED))
        .GetOrCreateStat(StatScope::TOTAL, GameMode::ZEN)
        ->MergeStat(1);
    const auto getRows = [this] {
        Open(ScreenType::STATS);
        std::vector<std::string> rows;
        // The first PlayerStatDisplay is used to reach its parent, whose children are the rows. At
        // least one display must exist, and each child needs a label.
        for (const Node* row :
             Find("StatsScreen").GetComponentsInChildren<PlayerStatDisplay>()[0]->GetNode().GetParent()->GetChildren())
            rows.push_back(row->GetComponentInChildren<Label>()->GetPlainText());
        return rows;
    };
    std::vector<std::string> rows = getRows();
    ASSERT_GT(rows.size(), 2u);
    EXPECT_EQ(Find("StatsScreen/Title").Require<Label>().GetText(), "Zen");
    // Both are reversed in place: the record that the screen draws from, and the expected rows.
    // More than two rows are required above, so the two orders can be told apart.
    std::ranges::reverse(*stats.m_stats);
    std::ranges::reverse(rows);
    EXPECT_EQ(getRows(), rows);
}

// The mode screen is opened before the purchase, so its card has already been drawn as locked.
// Coming back from the shop has to redraw it.
TEST_F(Shop, TheAdventureBoughtWhileTheModesAreOpenIsOfferedAtOnce) {
    Progress().m_wallet.SetUpgradeLevel(UpgradeType::SINGLEPLAYER_MODE, 1);
    Open(ScreenType::SINGLEPLAYER);
    // The card is looked up again on each call, so the second reading does not depend on a card
    // that may have been replaced. A missing card gives an empty list, which fails either check.
    const auto getCard = [this] {
        for (const ModeDisplay* card : Find("SingleplayerScreen").GetComponentsInChildren<ModeDisplay>()) {
            if (card->GetGameMode() != GameMode::ADVENTURE_ZEN)
                continue;
            std::vector<std::string> texts;
            for (const Label* label : card->GetNode().GetComponentsInChildren<Label>())
                texts.push_back(label->GetPlainText());
            return texts;
        }
        return std::vector<std::string>();
    };
    EXPECT_THAT(getCard(), Contains("Locked"));
    // The price is that of the step from level 0, added to whatever the wallet holds, so the
    // purchase below can be paid for.
    Progress().m_wallet.AddCurrency(UpgradeTable::Get().GetUpgrade(UpgradeType::ADVENTURE_MODE)->GetUpgradeCost(0));
    Open(ScreenType::SHOP);
    ASSERT_TRUE(Progress().m_shop.BuyUpgrade(UpgradeType::ADVENTURE_MODE));
    // Going back through the shop itself, not by opening the mode screen, tests the way a player
    // returns; the assertion then confirms that this way leads to the modes.
    ScreenManager::Instance().GetScreen<ShopScreen>()->GoBack();
    Settle();
    ASSERT_TRUE(Get<SingleplayerScreen>().GetIsShowing());
    EXPECT_THAT(getCard(), Contains("Explore"));
}

TEST_F(Shop, TheSaveCanBeSharedEvenWhenTheRestOfTheSettingsAreOutOfOrder) {
    Open(ScreenType::SETTINGS);
    const auto find = [this](std::string_view text) -> UIButton* {
        for (UIButton* button : Find("SettingsScreen").GetComponentsInChildren<UIButton>()) {
            const Label* label = button->GetNode().GetComponentInChildren<Label>();
            if (label && label->GetPlainText() == text)
                return button;
        }
        return nullptr;
    };
    // The first entry gives the list its type and the second is converted to it. Both buttons are
    // disabled by hand, and the sound of the click tells whether a button still answers: the
    // sharing one must, the recovery one must not.
    for (const auto& [text, answers] : {std::pair("Share save", true), {"Recover", false}}) {
        UIButton* button = find(text);
        ASSERT_NE(button, nullptr) << text;
        button->SetInteractable(false);
        EXPECT_EQ(GetIsHeard([button] { EventSystem::Click(button->GetNode()); }), answers) << text;
    }
}

// The silence belongs to the hold and not to the player's choice, so the saved preference stays at
// 0.75 while the volume reads 0.
TEST_F(Shop, TheMusicIsSilentOnlyWhileTheEffectsSliderIsHeld) {
    SfxManager& sfx = SfxManager::Instance();
    sfx.SetMusicVolume(0.75f, true);
    Open(ScreenType::SETTINGS);
    auto& slider = Find("EffectsVolume").Require<VolumeSlider>();

    // Two pointers hold the slider at once. Lifting the first leaves the second down, so the music
    // must stay silent; it returns when the last one is lifted.
    slider.OnPointerDown({0});
    slider.OnPointerDown({1});
    slider.OnPointerUp({0});
    EXPECT_EQ(sfx.GetMusicVolume(), 0);
    EXPECT_EQ(Progress().m_prefs.GetFloat("musicVolume"), 0.75f);
    slider.OnPointerUp({1});
    EXPECT_EQ(sfx.GetMusicVolume(), 0.75f);

    // No pointer is lifted in this part. Leaving the settings has to end the hold by itself, or
    // the music would stay silent afterwards.
    slider.OnPointerDown({0});
    Open(ScreenType::MAIN_MENU);
    EXPECT_EQ(sfx.GetMusicVolume(), 0.75f);
}

// A second question while the first is open answers the first with nothing. The row then answers
// the second, and closing the overlay answers the third, which gives "none", "Save_a", "none" in
// that order.
TEST_F(Shop, ThePickerAnswersEveryAskerOnce) {
    std::vector<std::string> answers;
    const auto ask = [&] {
        Service<SavePicker>::Get().PickSave("Choose", {{.m_fileName = "Save_a"}}, [&](std::optional<SavedGame> save) {
            answers.push_back(save ? save->m_fileName : "none");
        });
        Settle();
    };
    ask();
    ask();
    Click("SavedGameRow");
    ask();
    Click("SavePickerOverlay/Close");
    EXPECT_THAT(answers, ElementsAre("none", "Save_a", "none"));
    EXPECT_FALSE(Find("SavePickerOverlay").GetIsActive());
}

// Each call returns the function that takes its scores, so answers can arrive in any order. The
// board asked for last is the one shown, and the tag in a name has to appear as typed.
TEST_F(Shop, ALeaderboardShowsItsOwnAnswerAndNamesLiterally) {
    const auto earlier = Service<LeaderboardView>::Get().ShowLeaderboard("Advanced");
    const auto later = Service<LeaderboardView>::Get().ShowLeaderboard("Zen");
    later(std::vector<LeaderboardScore>{{1, "<b>Ann", 1200, false}, {40, "Me", 7, true}});
    // The failed answer to the earlier question is delivered last on purpose: it must neither
    // clear the scores on show nor change the title.
    earlier(std::nullopt);
    EXPECT_THAT(GetTexts("LeaderboardOverlay"), ElementsAre("Zen", "1", "<b>Ann", "1,200", "40", "Me", "You", "7"));
}

TEST_F(Shop, ButtonsWaitUntilThereIsSomethingToBuyOrSend) {
    // The template is registered as a file name and instantiated without the extension. It holds
    // just the parts that the two buttons need, so no real shop entry has to be found.
    World::Get().GetTemplates().AddText("Offer.xml", R"(
        <Column class="ShopItemDisplay">
          <Button name="Item" class="BuyItemButton"><ParticleSystem ref="itemParticles" playOnEnable="false"/></Button>
          <Button name="Link" class="LinkButton"/>
        </Column>)");
    auto& display = Instantiate<ShopItemDisplay>("Offer", ScreenManager::Instance().GetNode());
    // One frame is stepped before reading, which gives the buttons the chance to update after the
    // change made just before the call.
    const auto getCanPress = [this](std::string_view button) {
        m_app.GetEngine().Step();
        return Find(button).Require<Button>().GetIsInteractable();
    };

    Progress().m_wallet.AddCurrency(50);
    using enum ShopItemCategory;
    // With 50 coins in the wallet, a board at 10 is refused for its category and not its price, a
    // power-up at 51 is one coin too dear, and one at exactly 50 can be bought.
    for (const auto& [category, price, isForSale] :
         {std::tuple(BOARD, 10, false), {POWERUP, 51, false}, {POWERUP, 50, true}}) {
        display.Initialize({.m_category = category, .m_price = price});
        EXPECT_EQ(getCanPress("Offer/Item"), isForSale) << price;
    }
    // An address made of blanks counts as none, so the link button stays disabled until there is
    // real text to send.
    for (const auto& [url, canShare] : {std::pair("  ", false), {"https://example.com", true}}) {
        Find("Offer/Link").Require<LinkButton>().Initialize(url);
        EXPECT_EQ(getCanPress("Offer/Link"), canShare);
    }
}

TEST_F(Shop, OpensOnTheCharactersInAGameAndSuggestsNothingOverTheModes) {
    // Past the first purchase, and with more coins than any upgrade costs.
    for (const UpgradeType type : {UpgradeType::SINGLEPLAYER_MODE, UpgradeType::CHARACTERS})
        Progress().m_wallet.SetUpgradeLevel(type, 1);
    Progress().m_wallet.AddCurrency(1'000'000);
    // With isOver set, the second argument turns false and the shop comes up over the modes. The
    // tab is read before the shop is hidden again, so each call leaves the screens as they were.
    const auto openedOn = [this](bool isOver = false) {
        ScreenManager::Instance().DisplayScreen(ScreenType::SHOP, !isOver);
        Settle();
        const TabType tab = Get<ShopScreen>().GetSelectedTab();
        ScreenManager::Instance().HideScreen(ScreenType::SHOP);
        Settle();
        return tab;
    };
    EXPECT_EQ(openedOn(), TabType::SHOP_UPGRADES);
    Open(ScreenType::SHOP);
    Click("ShopScreen/CharactersTab");
    ScreenManager::Instance().DisplayScreen(ScreenType::MODE_SELECT);
    Settle();
    // The same wallet led to the upgrades on a plain visit. Over the modes the shop stays on the
    // characters' tab that was last chosen, which shows that the suggestion was not applied.
    EXPECT_EQ(openedOn(true), TabType::SHOP_CHARACTERS);

    // With nothing to suggest instead.
    Progress().m_wallet.AddCurrency(-Progress().m_wallet.GetCoins());
    Open(ScreenType::SHOP);
    Click("ShopScreen/UpgradesTab");
    // The upgrades' tab is left selected before the game starts, so opening on the characters
    // afterwards must come from being in a game and not from the last choice.
    StartSingleplayerGame(GameMode::ZEN);
    Settle(3);
    ASSERT_TRUE(GameStateManager::Instance().GetIsGameLoaded());
    EXPECT_EQ(openedOn(), TabType::SHOP_CHARACTERS);
}

// The characters' tab opens on the character that it suggests, and that tile is in sight and marked, in either
// orientation.
TEST_F(Shop, TheCharacterSuggestedIsInSightWhenItsTabOpens) {
    for (const UpgradeType type : {UpgradeType::SINGLEPLAYER_MODE, UpgradeType::CHARACTERS})
        Progress().m_wallet.SetUpgradeLevel(type, 2);
    Progress().m_wallet.AddCurrency(100'000);
    for (const Vec2 size : {Vec2(414, 736), Vec2(736, 414)}) {
        SCOPED_TRACE(size.x);
        // The display is set before the shop opens, so the screen is laid out for this orientation
        // from the start.
        m_app.GetEngine().GetWorld().SetDisplay(Display{size, {}});
        Open(ScreenType::SHOP);
        // Going by way of the upgrades makes the next click a real change of tab, whichever tab
        // the shop opened on.
        Click("ShopScreen/UpgradesTab");
        Click("ShopScreen/CharactersTab");
        std::vector<const ShopInventory*> marked;
        for (const ShopInventory* tile : Find("ShopScreen").GetComponentsInChildren<ShopInventory>()) {
            if (tile->GetNode().GetIsActiveInHierarchy() && tile->GetNode().Require<Animator>().GetBool("selected"))
                marked.push_back(tile);
        }
        ASSERT_EQ(marked.size(), 1u);
        const Rect tile = marked.front()->GetNode().GetWorldBounds();
        const Rect view = marked.front()->GetNode().GetComponentInParent<ScrollView>()->GetNode().GetWorldBounds();
        // Two opposite corners inside an upright rectangle put the whole tile inside it. The view
        // is grown by one unit so that a rounding difference at an edge does not count as out of
        // sight.
        EXPECT_TRUE(view.Grow(Vec2(1)).Contains(tile.m_min));
        EXPECT_TRUE(view.Grow(Vec2(1)).Contains(tile.GetMax()));
        ScreenManager::Instance().HideScreen(ScreenType::SHOP);
        Settle();
    }
}

// A tab gives the selection to what it suggests, unless a character is selected, which stays across the tabs, with
// the equip button only on its own.
TEST_F(Shop, ATabSelectsItsSuggestionUnlessACharacterIsSelected) {
    for (const UpgradeType type : {UpgradeType::SINGLEPLAYER_MODE, UpgradeType::CHARACTERS})
        Progress().m_wallet.SetUpgradeLevel(type, 1);
    // One character is owned, because the Equip button checked further down is expected for a
    // character that the player already has.
    Progress().m_wallet.SetUpgradeLevel(UpgradeType::CHARACTER_SIMPLE, 1);
    Progress().m_wallet.AddCurrency(1'000'000);
    // Tiles are not asked whether they are shown, so a mark left behind on another tab would
    // appear in the list and fail the exact comparison.
    const auto marked = [] {
        std::vector<std::string> names;
        for (const ShopInventory* tile : Find("ShopScreen").GetComponentsInChildren<ShopInventory>()) {
            if (tile->GetNode().Require<Animator>().GetBool("selected"))
                names.push_back(tile->GetNode().GetName());
        }
        return names;
    };
    Open(ScreenType::SHOP);
    // An upgrade picked by hand does not survive the click on its tab: the suggestion,
    // CHALLENGE_BOOK, takes its place. The character picked further down keeps its mark through
    // the same click.
    Click("ShopScreen/SINGLEPLAYER_HAND_SIZE");
    Click("ShopScreen/UpgradesTab");
    EXPECT_THAT(marked(), ElementsAre("CHALLENGE_BOOK"));
    Click("ShopScreen/CharactersTab");
    EXPECT_THAT(marked(), ElementsAre(testing::StartsWith("CHARACTER_")));

    Click("ShopScreen/CHARACTER_SIMPLE");
    EXPECT_TRUE(Find("ShopScreen/Equip").GetIsActive());
    Click("ShopScreen/UpgradesTab");
    EXPECT_EQ(Get<ShopScreen>().GetSelectedTab(), TabType::SHOP_UPGRADES);
    EXPECT_THAT(marked(), ElementsAre("CHARACTER_SIMPLE"));
    EXPECT_FALSE(Find("ShopScreen/Equip").GetIsActive());
    Click("ShopScreen/CharactersTab");
    EXPECT_THAT(marked(), ElementsAre("CHARACTER_SIMPLE"));
    EXPECT_TRUE(Find("ShopScreen/Equip").GetIsActive());
}

// A tile is "maxUpgraded" whenever nothing can be bought on it now, save an owned character while the modes are being
// chosen; its star is for a full bar alone.
TEST_F(Shop, ATileOutOfReachIsMarkedSoButOnlyAFullOneHasItsStar) {
    Wallet& wallet = Progress().m_wallet;
    for (const UpgradeType type : {UpgradeType::SINGLEPLAYER_MODE, UpgradeType::CHARACTERS})
        wallet.SetUpgradeLevel(type, 1);
    wallet.SetUpgradeLevel(UpgradeType::CHARACTER_SIMPLE, 1);
    // The two marks are read apart, since a tile that is merely too dear shares the animator's
    // flag with a full one but must not show the star.
    const auto look = [](std::string_view type) {
        const Node& tile = Find(fmt::format("ShopScreen/{}", type));
        const Animator& animator = tile.Require<Animator>();
        return std::tuple(animator.GetBool("maxUpgraded"), tile.Find("Maxed")->GetIsActive());
    };
    // The hand size tile is marked with 0 coins and clear with 1,000. The owned character is
    // marked in the plain shop and clear over the modes, while CHARACTER_LOVERS, which is not
    // owned, stays marked there.
    for (const auto& [coins, isOverModes, type, isMarked, hasStar] :
         {std::tuple(0, false, "SINGLEPLAYER_MODE", true, true),
          {0, false, "SINGLEPLAYER_HAND_SIZE", true, false},
          {1'000, false, "SINGLEPLAYER_HAND_SIZE", false, false},
          {0, false, "CHARACTER_SIMPLE", true, false},
          {0, true, "CHARACTER_SIMPLE", false, false},
          {0, true, "CHARACTER_LOVERS", true, false}}) {
        SCOPED_TRACE(testing::Message() << type << coins << isOverModes);
        // Adding the difference sets the balance exactly: going from 0 to 1,000 adds 1,000, and
        // the next row takes the same amount away again.
        wallet.AddCurrency(coins - wallet.GetCoins());
        if (isOverModes)
            Open(ScreenType::MODE_SELECT);
        ScreenManager::Instance().DisplayScreen(ScreenType::SHOP, !isOverModes);
        Settle();
        EXPECT_EQ(look(type), std::tuple(isMarked, hasStar));
        // Both screens are hidden whether or not this row opened the modes, so no row inherits the
        // screens of the one before.
        for (const ScreenType screen : {ScreenType::SHOP, ScreenType::MODE_SELECT})
            ScreenManager::Instance().HideScreen(screen);
        Settle();
    }
}

// On a tall display the upgrades' grid over the details shows whole rows at rest, the suggested tile among them, and
// comes back to whole rows when it stops between them; the details stand whole below it.
TEST_F(Shop, TheUpgradesRestOnWholeRowsOverTheDetails) {
    Progress().m_wallet.SetUpgradeLevel(UpgradeType::SINGLEPLAYER_MODE, 1);
    Progress().m_wallet.AddCurrency(100'000);
    // Tiles that do not meet the view are skipped, and every other one must lie wholly inside it.
    // Since an empty list would pass that test, at least three tiles have to be in view.
    const auto expectWholeRows = [](const ScrollView& list, const Vec2 size) {
        const Rect view = list.GetNode().GetWorldBounds().Grow(Vec2(1));
        int shown = 0;
        for (const ShopInventory* tile : list.GetNode().GetComponentsInChildren<ShopInventory>()) {
            const Rect bounds = tile->GetNode().GetWorldBounds();
            if (view.Intersect(bounds).GetIsEmpty())
                continue;
            ++shown;
            EXPECT_TRUE(view.Contains(bounds.m_min) && view.Contains(bounds.GetMax()))
                << size.x << "x" << size.y << " " << tile->GetNode().GetName();
        }
        EXPECT_GE(shown, 3) << size.x << "x" << size.y;
    };
    for (const Vec2 size : {Vec2(414, 736), Vec2(360, 640), Vec2(414, 600), Vec2(390, 844), Vec2(600, 800)}) {
        m_app.GetEngine().GetWorld().SetDisplay(Display{size, {}});
        Open(ScreenType::SHOP);
        Click("ShopScreen/UpgradesTab");
        Settle();
        // This tile serves as a way in: its nearest ScrollView above is the upgrades' list, which
        // has no path of its own in this test.
        ScrollView& list = *Find("ShopScreen/CASCADE_BONUS").GetComponentInParent<ScrollView>();
        expectWholeRows(list, size);
        for (const ShopInventory* tile : list.GetNode().GetComponentsInChildren<ShopInventory>()) {
            if (tile->GetNode().Require<Animator>().GetBool("selected")) {
                // The middle is enough here, because the check before it has shown that a tile in
                // view is there whole.
                const Vec2 middle = tile->GetNode().GetWorldBounds().GetCentre();
                EXPECT_TRUE(list.GetNode().GetWorldBounds().Contains(middle)) << size.x << "x" << size.y;
            }
        }
        const Rect details = Find("ShopScreen/UpgradeDetails").GetWorldBounds();
        EXPECT_TRUE(Rect(Vec2(0), size).Grow(Vec2(1)).Contains(details.m_min)) << size.x << "x" << size.y;
        // The vertical axis points upward, so the list's lower edge has to be at or above the top
        // of the details.
        EXPECT_GE(list.GetNode().GetWorldBounds().m_min.y, details.GetMax().y) << size.x << "x" << size.y;

        // A shift of 40 is meant to leave the list between two rows. After it settles the same
        // check must hold again, without saying which row it came to rest on.
        list.SetOffset(list.GetOffset() + 40);
        Settle();
        expectWholeRows(list, size);
        ScreenManager::Instance().HideScreen(ScreenType::SHOP);
        Settle();
    }
}

// Each slot shows its character at the level it was equipped at, which the next game brings up to date.
TEST_F(Shop, EquippingWalksThroughTheOpenSlots) {
    Wallet& wallet = Progress().m_wallet;
    for (const UpgradeType type : {UpgradeType::SINGLEPLAYER_MODE, UpgradeType::CHARACTERS})
        wallet.SetUpgradeLevel(type, 1);
    wallet.SetUpgradeLevel(UpgradeType::CHARACTER_SIMPLE, 2);
    wallet.SetUpgradeLevel(UpgradeType::CHARACTER_LOVERS, 1);
    Open(ScreenType::SHOP);
    Click("ShopScreen/CharactersTab");
    const auto& picker = *Find("ShopScreen").GetComponentInChildren<CharacterSelectElement>();
    // The slot returned is the one chosen after equipping, so it tells where the next character
    // will go and not where this one went.
    const auto equip = [&](std::string_view tile) {
        Click(fmt::format("ShopScreen/{}", tile));
        Click("ShopScreen/Equip");
        return picker.GetSelectedSlot();
    };
    // One slot open: it stays the one to fill.
    EXPECT_EQ(equip("CHARACTER_LOVERS"), 0);
    wallet.SetUpgradeLevel(UpgradeType::CHARACTERS, 2);
    // With two slots open the choice moves on and wraps round: the simple character fills slot 0
    // and slot 1 is chosen, then the lovers fill slot 1 and slot 0 is chosen again.
    EXPECT_EQ(equip("CHARACTER_SIMPLE"), 1);
    EXPECT_EQ(equip("CHARACTER_LOVERS"), 0);
    EXPECT_THAT(wallet.GetCharactersForMode(GameMode::ZEN),
                ElementsAre(Character(CharacterType::SIMPLE, 2), Character(CharacterType::LOVERS, 1)));
    // The upgrade to level 3 comes after the character was equipped at 2, so the slot still says
    // "Level 2", and the later swap carries that same level along.
    wallet.SetUpgradeLevel(UpgradeType::CHARACTER_SIMPLE, 3);
    Settle();
    EXPECT_THAT(GetTexts("ShopScreen/FirstSlot"), Contains("Level 2"));

    // A character already in another slot changes places with the one in the slot chosen.
    EXPECT_EQ(equip("CHARACTER_LOVERS"), 1);
    EXPECT_THAT(wallet.GetCharactersForMode(GameMode::ZEN),
                ElementsAre(Character(CharacterType::LOVERS, 1), Character(CharacterType::SIMPLE, 2)));
    const std::vector<std::string> lines = m_log.Get(LogLevel::INFO);
    EXPECT_THAT(lines, Contains("Swapping LOVERS from 0 (LOVERS) to 1"));
    // Four characters were equipped, but the last was a swap, which has its own message; that
    // leaves three lines beginning with "Equipped ".
    EXPECT_EQ(std::ranges::count_if(lines, [](const std::string& line) { return line.starts_with("Equipped "); }), 3);
    // Only a character tile is equipped.
    Click("ShopScreen/UpgradesTab");
    Click("ShopScreen/SINGLEPLAYER_HAND_SIZE");
    // The handler is called directly, as the Equip button is hidden on this tab. With an upgrade
    // selected it must stay silent and leave both slots alone.
    EXPECT_FALSE(GetIsHeard([this] { Get<ShopScreen>().OnEquipPressed(); }));
    EXPECT_THAT(wallet.GetCharactersForMode(GameMode::ZEN),
                ElementsAre(Character(CharacterType::LOVERS, 1), Character(CharacterType::SIMPLE, 2)));
}

// A refused purchase has to differ from a dead button: the press is heard, yet the balance stays
// at 0 and no unlock popup follows.
TEST_F(Shop, APressThatCannotBuyStillAnswersWithItsSoundAndSpendsNothing) {
    Progress().m_wallet.SetUpgradeLevel(UpgradeType::SINGLEPLAYER_MODE, 1);
    Open(ScreenType::SHOP);
    ASSERT_EQ(Progress().m_wallet.GetCoins(), 0);
    EXPECT_TRUE(GetIsHeard([this] { Get<ShopScreen>().OnUpgradeSelectedItemPressed(); }));
    Settle();
    EXPECT_EQ(Progress().m_wallet.GetCoins(), 0);
    EXPECT_FALSE(ScreenManager::Instance().GetIsDisplayingScreen(ScreenType::UNLOCK_POPUP));
}

TEST_F(Shop, TheCoinCounterTicksForASecondAlongItsCurveAndTruncates) {
    // The curve is a straight line, so the count at any frame can be worked out by hand instead of
    // depending on the shape that the game's own counter uses.
    World::Get().GetTemplates().AddText("Straight.xml", "<CoinCounter tickCurve='0: 0, 1: 1'/>");
    auto& counter = Instantiate<CoinCounter>("Straight", ScreenManager::Instance().GetNode());
    m_app.GetEngine().Step();
    counter.StartRoutine(counter.CoinTickAnim(0, -70, 1));
    std::vector<int> shown;
    // Sixty frames make up the second, so 64 go past its end and the last value must be the full
    // -70.
    for (int frame = 0; frame < 64; ++frame) {
        shown.push_back(std::stoi(counter.GetNode().GetComponentInChildren<Label>()->GetPlainText()));
        m_app.GetEngine().Step();
    }
    // A coin and a sixth a frame, toward zero.
    EXPECT_THAT(std::vector(shown.begin(), shown.begin() + 4), ElementsAre(-1, -2, -3, -4));
    // After 58 frames the count is 58 times 70/60, about -67.67. Truncation gives -67, where
    // rounding or rounding down would give -68.
    EXPECT_EQ(shown[57], -67);
    EXPECT_EQ(shown.back(), -70);
}

// The preview cards are lettered in order. The background has no tile and appears here as '-', so
// the first card after it must still get A and not B.
TEST_F(Shop, ADealOfABackgroundTakesNoLetterFromTheCardsAfterIt) {
    auto& collection = Get<CollectionScreen>();
    const CosmeticCatalogue& catalogue = CosmeticCatalogue::Get();
    collection.ShowDeals({std::make_shared<BackgroundCosmetic>(catalogue.m_backgrounds.front().MakeCosmetic()),
                          std::make_shared<PlayerCosmetic>(catalogue.GetCardContainer(CardSkin::ROBOT)->MakeCosmetic()),
                          std::make_shared<PlayerCosmetic>(catalogue.m_cosmeticContainers.front().MakeCosmetic())});
    std::string letters;
    for (const auto* row : collection.GetNode().GetComponentsInChildren<CosmeticInventoryItem>()) {
        const std::optional<Tile>& tile = row->GetNode().GetComponentInChildren<CosmeticPreview>()->GetTile();
        letters += tile ? tile->GetLetter() : '-';
    }
    EXPECT_EQ(letters, "-AB");
}

// The identity is fixed before the collection opens because the deals depend on it. The exact list
// also confirms that three deals were drawn and that one alone is selected.
TEST_F(Shop, TheFirstDealIsSelectedOnceTheDealsAreDrawn) {
    Progress().m_profile.SetIdentity("collector", "Collector");
    Open(ScreenType::COLLECTION);
    std::vector<bool> selected;
    for (const auto* row : Get<CollectionScreen>().GetNode().GetComponentsInChildren<CosmeticInventoryItem>())
        selected.push_back(row->GetNode().Require<Animator>().GetBool("selected"));
    EXPECT_THAT(selected, ElementsAre(true, false, false));
}

TEST_F(Shop, TheCollectionTriesOnADealOnlyWhenAskedAndSellsItsVariantAsTheDeal) {
    // The deals are drawn for the player and the day, and these have one that is a discount.
    Progress().m_profile.SetIdentity("collector", "Collector");
    ScreenManager::Instance().DisplayScreen(ScreenType::COLLECTION);
    // A single frame is stepped instead of settling, to catch the collection while its preview is
    // still loading. The variant buttons must be disabled then and enabled once it is there.
    m_app.GetEngine().Step();
    const Node& screen = Get<CollectionScreen>().GetNode();
    const auto& preview = *screen.GetComponentInChildren<CollectionPreview>();
    const auto getCanPick = [&] { return Find("CardVariantButton NORMAL").Require<Button>().GetIsInteractable(); };
    EXPECT_FALSE(getCanPick());
    Settle(3);
    EXPECT_TRUE(getCanPick());

    std::vector<std::string> pickers;
    for (const Node* picker : Find("CollectionScreen/Variants").GetChildren())
        pickers.push_back(picker->GetName());
    // The order matters as well as the names: backgrounds come before cards, and each card look
    // has its shiny form ahead of the plain one.
    EXPECT_THAT(pickers, ElementsAre("BackgroundVariantButton RADIANT", "BackgroundVariantButton NORMAL",
                                     "CardVariantButton SHINY,STEPPED_GRADIENT", "CardVariantButton STEPPED_GRADIENT",
                                     "CardVariantButton SHINY,GRADIENT", "CardVariantButton GRADIENT",
                                     "CardVariantButton SHINY,NORMAL", "CardVariantButton NORMAL"));

    const PlayerCosmetic* deal = nullptr;
    for (const auto* row : screen.GetComponentsInChildren<CosmeticInventoryItem>()) {
        // The cast gives null for a background, which is how the loop passes over it and keeps the
        // first card that is on sale.
        const auto* card = dynamic_cast<const PlayerCosmetic*>(&row->GetCosmetic());
        if (!deal && card && card->m_onSale)
            deal = card;
    }
    ASSERT_NE(deal, nullptr);
    // The deal is listed but has not been clicked, so the preview must still wear something else.
    EXPECT_FALSE(preview.GetCosmetic(CosmeticCategory::CARD).GetIsSameID(*deal));

    // The deal's skin, then its look.
    Get<CollectionScreen>().SelectTab(TabType::COSMETIC_COLLECTION);
    Click(GetSkin(*deal).m_displayName);
    // The button's name is rebuilt from the deal: a shiny one with the NORMAL effect gives
    // "CardVariantButton SHINY,NORMAL", and a plain one has no prefix.
    Click(fmt::format("CardVariantButton {}{}", deal->m_shiny ? "SHINY," : "", ToString(deal->m_cosmeticColourEffect)));
    // The same look reached through the collection must carry the deal's product, so that it is
    // sold on the deal's terms.
    EXPECT_EQ(preview.GetCosmetic(CosmeticCategory::CARD).GetProductID(), deal->GetProductID());
}

} // namespace
} // namespace glyph
