// What the game's own buttons and tabs do between frames, which a journey only sees the end of.
#include "AppTest.h"
#include "board/game/AnimatedState.h"
#include "board/groups/CardGroupVisualizer.h"
#include "board/hints/CardGroupSpeechBubble.h"
#include "board/hints/HintManager.h"
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "rules/actions/HintActions.h"
#include "rules/cards/State.h"
#include "support/BoardPlay.h"
#include "ui/challenges/ChallengeDisplay.h"
#include "ui/framework/SceneLoader.h"
#include "ui/hud/HudScreen.h"
#include "ui/hud/HudTab.h"
#include "ui/hud/InputScreen.h"
#include "ui/hud/PauseScreen.h"
#include "ui/hud/RunningGame.h"
#include "ui/hud/TurnPieces.h"
#include "ui/hud/WordAssist.h"
#include "ui/menu/GameButtons.h"
#include "ui/tabs/MissionList.h"
#include "ui/tabs/ObjectivesPiece.h"
#include "ui/tabs/SwapLettersPiece.h"

namespace glyph {
namespace {

class HudButtons : public AppTest {
protected:
    // The lessons, upgrades and mode are settled before the game starts, so its HUD comes up with
    // the swap tab that the tests reach for. Three seconds of frames then let the scene load and
    // the cards come to rest.
    HudButtons() {
        // Past the first game's lessons, which would hold the cards.
        for (const char* tutorial : {"SingleplayerTutorial", "hintTutorial", "SwapTutorial"})
            Progress().m_save.SetInt(tutorial, 1);
        Progress().m_wallet.SetUpgradeLevel(UpgradeType::SINGLEPLAYER_MODE, 1);
        Progress().m_wallet.SetUpgradeLevel(UpgradeType::LETTER_SWAPPING, 1);
        StartSingleplayerGame(GameMode::ZEN);
        Settle(3);
    }

    // The piece exists only while a game with letter swapping is loaded, so this may be called
    // only after the constructor has started one.
    static SwapLettersPiece& GetSwapTab() { return *ScreenManager::Instance().GetPiece<SwapLettersPiece>(); }

    // The letters on offer, and the one chosen of them, if any.
    std::pair<std::string, std::string> GetOffer() {
        // An old offer goes at the end of the frame.
        m_app.GetEngine().Step();
        std::pair<std::string, std::string> offer;
        // The letters are joined in button order, so position 1 in the string is the second
        // button. A choice is read from the animator's flag, which is what the player sees; were
        // two buttons lit, the second string would have two letters and no comparison with one
        // letter would hold.
        for (const auto* button : GetSwapTab().GetNode().GetComponentsInChildren<SelectSwappedLetterButton>()) {
            offer.first += button->GetTile().m_value;
            if (button->GetNode().Require<Animator>().GetBool("selected"))
                offer.second += button->GetTile().m_value;
        }
        return offer;
    }
};

TEST_F(HudButtons, TheSwapTabKeepsItsChoiceToItsOwnOfferAndToAnOpenTab) {
    SwapLettersPiece& tab = GetSwapTab();
    tab.SetSelected(true);
    const auto [letters, chosen] = GetOffer();
    // At least two letters are needed, since the test goes on to try the second one while the
    // first is chosen.
    ASSERT_GE(letters.size(), 2u);
    ASSERT_EQ(chosen, letters.substr(0, 1));

    tab.SetSelected(false);
    // Sent to a closed tab, the choice of another letter must be dropped: once open again, the tab
    // still has its first choice.
    tab.SelectLetter(Tile(letters[1]));
    tab.SetSelected(true);
    EXPECT_EQ(GetOffer().second, chosen);

    // New cards bring a new offer while the tab is closed, and its first letter is the one chosen.
    tab.SetSelected(false);
    tab.ForceRefreshOptions();
    tab.SetSelected(true);
    const auto [newLetters, newChosen] = GetOffer();
    EXPECT_EQ(newChosen, newLetters.substr(0, 1));
}

// However short the press, and even when the finger lifts within the frame that it came down in.
TEST_F(HudButtons, AQuickTapOnACardChoosesItForTheSwap) {
    SwapLettersPiece& tab = GetSwapTab();
    tab.SetSelected(true);
    Settle();
    const AnimatedState& view = *FindRunningGame();
    // Steps a single frame and then looks for the tab's status line by its wording. If neither
    // wording is found the result is empty, which fails both comparisons below.
    const auto getStatus = [&] {
        m_app.GetEngine().Step();
        for (const Label* label : tab.GetNode().GetComponentsInChildren<Label>()) {
            if (label->GetText().starts_with("Swap '") || label->GetText() == "Select a card to swap")
                return label->GetText();
        }
        return std::string();
    };
    ASSERT_EQ(getStatus(), "Select a card to swap");
    // Takes the second slot of the board's own group, in screen coordinates, as pointer events
    // expect.
    const Vec2 card = GetSlotOnScreen(view, view.GetState().GetBoardGroupIndex(), 1);
    // Both events are queued before any frame runs, so the next step has to handle the press and
    // the release together. A button that only looked at the pointer's state once a frame would
    // miss the tap.
    Input::FeedPointer({PointerChange::MOUSE, PointerPhase::DOWN, card});
    Input::FeedPointer({PointerChange::MOUSE, PointerPhase::UP, card});
    EXPECT_THAT(getStatus(), testing::StartsWith("Swap '"));
    // The tap goes to the swap alone; the card must not be picked up for play as well.
    EXPECT_EQ(InputScreen::GetSelectedCard(), nullptr);
}

TEST_F(HudButtons, TheHintButtonIsGreyedExactlyWhileItCannotBePressed) {
    const Node& bulb = *ScreenManager::Instance().GetScreen<HudScreen>()->GetHintsButton();
    AnimatedState& view = *FindRunningGame();
    // Checks the button and its animation together, since they are set apart from each other: one
    // decides whether a press counts, the other whether the bulb looks grey. They must be opposite
    // in every state, or the bulb would mislead the player.
    const auto check = [&](bool canPress, const char* when) {
        Settle();
        EXPECT_EQ(bulb.Require<Button>().GetIsInteractable(), canPress) << when;
        EXPECT_EQ(bulb.Require<Animator>().GetBool("disabled"), !canPress) << when;
    };
    check(true, "at rest");
    view.SetInputEnabled(false);
    check(false, "with the cards held back");
    // The override wins over the held cards: input is still off here, yet the hint can be pressed,
    // since the tutorial needs the player to press it.
    HintManager::Instance().SetTutorialOverride(true, SpeechDisplayState::HINT_BASIC);
    check(true, "while a tutorial leads the hints");
    // The override is lifted before the cards are freed, so the last check sees the button at rest
    // with nothing left over from the tutorial.
    HintManager::Instance().SetTutorialOverride(false, SpeechDisplayState::HIDDEN);
    view.SetInputEnabled(true);
    check(true, "at rest again");
}

TEST_F(HudButtons, TheFullRevealIsOfferedWithItsPriceAndATutorialKeepsItsCaption) {
    // The bubble isn't open yet, so the button is sought through the whole world and not through a
    // screen. Exactly one is expected, or the checks below might read a different button from the
    // one on show.
    const auto buttons = World::Get().FindObjectsOfTypeAll<HintSpriteButton>();
    ASSERT_EQ(buttons.size(), 1u);
    const HintSpriteButton& reveal = *buttons.front();
    const auto getCaption = [&] { return reveal.GetNode().GetComponentInChildren<Label>()->GetText(); };
    AnimatedState& view = *FindRunningGame();
    // The bulb's hint opens the speech bubble that offers it.
    EventSystem::Click(*ScreenManager::Instance().GetScreen<HudScreen>()->GetHintsButton());
    Settle();
    EXPECT_TRUE(reveal.GetIsInteractable());
    // The price itself may change, so only the icon in front and the words behind it are checked.
    // The full text is kept to compare with later captions.
    const std::string priced = getCaption();
    EXPECT_THAT(priced, testing::AllOf(testing::StartsWith("<sprite="), testing::EndsWith(" Full Reveal")));
    // While the cards are held back the button can't be pressed and its caption goes blank; both
    // come back when input does.
    view.SetInputEnabled(false);
    Settle();
    EXPECT_FALSE(reveal.GetIsInteractable());
    EXPECT_EQ(getCaption(), "");
    view.SetInputEnabled(true);
    Settle();
    EXPECT_EQ(getCaption(), priced);

    // The override is set before input is cut, so the tutorial's rule is in force when the cards
    // are held. The button then keeps both its price and its press, where the same hold blanked it
    // before.
    HintManager::Instance().SetTutorialOverride(true, SpeechDisplayState::HINT_FULL);
    view.SetInputEnabled(false);
    Settle();
    ASSERT_TRUE(reveal.GetNode().GetIsActiveInHierarchy());
    EXPECT_TRUE(reveal.GetIsInteractable());
    EXPECT_EQ(getCaption(), priced);
    // Undoes both changes, as the hint manager is shared and an override left on would outlast
    // this check.
    HintManager::Instance().SetTutorialOverride(false, SpeechDisplayState::HIDDEN);
    view.SetInputEnabled(true);
}

TEST_F(HudButtons, TheTurnOptionsPutTheHudBackUnderTheScreensWhenTheyShow) {
    ScreenManager& manager = ScreenManager::Instance();
    auto* options = manager.GetPiece<TurnOptionsPiece>();
    ASSERT_NE(options, nullptr);
    // Moves the HUD on top first and checks that it isn't at 0 already. Without this the final
    // check could pass with the options doing nothing.
    manager.GetHudArea().SetAsLastSibling();
    ASSERT_GT(manager.GetHudArea().GetSiblingIndex(), 0);
    options->SetDisplayState(true);
    EXPECT_EQ(manager.GetHudArea().GetSiblingIndex(), 0);
}

TEST_F(HudButtons, ABestWordsHintShowsTheFindWordsButtonAndOpensTheList) {
    UIPiece* button = ScreenManager::Instance().LoadPiece<FindWordsButtonPiece>(false);
    ASSERT_TRUE(button);
    // Hidden by hand, so that in the first round only the hint can have brought it back.
    button->GetNode().SetActive(false);
    // A list that is open already is closed by the button's display, and sought and opened again.
    for (const char* when : {"closed", "open"}) {
        // The first round leaves the list open, and that is the state the second one starts from.
        SCOPED_TRACE(when);
        FindRunningGame()->Play(BestWordsHintData().CreateAction());
        Settle(2);
        EXPECT_TRUE(button->GetNode().GetIsActive());
        const auto* list = ScreenManager::Instance().GetPiece<PotentialWordsPiece>();
        ASSERT_TRUE(list);
        EXPECT_TRUE(list->GetIsSelected());
    }
}

// The player is named to themselves whatever they let others see, the open tab makes way for the panel, and a tap
// that lands and lifts in one frame, as a quick one on a touchpad does, opens it rather than counting as one beside it.
TEST_F(HudButtons, GameInfoOpensAtTheFirstTapClearOfTheTabsAndNamesThePlayer) {
    Progress().m_profile.SetIdentity("", "Robin");
    // The fixture switched this on; off, it is the setting under which others would not be shown
    // the name. The player's own panel must ignore it.
    Progress().m_save.SetInt("AnalyticsEnabled", 0);
    // Opens a tab first, so that the panel has one to close; the assertion after it makes sure
    // that it did open.
    GetSwapTab().OnTabButtonPressed();
    Settle();
    ASSERT_NE(Get<HudScreen>().GetCurrentTab(), nullptr);

    ScreenManager::Instance().ToggleMenu();
    Settle();
    const auto labels = Get<PauseScreen>().GetNode().GetComponentsInChildren<Label>();
    const auto info = std::ranges::find_if(labels, [](const Label* label) { return label->GetText() == "Game Info"; });
    ASSERT_NE(info, labels.end());
    // The caption sits inside its button, so the parent's bounds give the area to tap, and their
    // centre is clear of its edges.
    const Vec2 middle = (*info)->GetNode().GetParent()->GetWorldBounds().GetCentre();
    Input::FeedPointer({PointerChange::MOUSE, PointerPhase::DOWN, middle});
    Input::FeedPointer({PointerChange::MOUSE, PointerPhase::UP, middle});
    Settle();
    EXPECT_FALSE(Get<PauseScreen>().GetIsShowing());
    ASSERT_TRUE(Get<GameInfoScreen>().GetIsShowing());
    // The panel has replaced the pause screen and closed the open tab, which would otherwise lie
    // in its way.
    EXPECT_EQ(Get<HudScreen>().GetCurrentTab(), nullptr);
    std::vector<std::string> texts;
    for (const Label* label : Get<GameInfoScreen>().GetNode().GetComponentsInChildren<Label>())
        texts.push_back(label->GetText());
    EXPECT_THAT(texts, testing::Contains("Robin"));
    EXPECT_THAT(texts, testing::Not(testing::Contains("Matchmade Player")));
}

class HudMissions : public AppTest {
protected:
    // Starts its own game with the challenge book unlocked. It doesn't build on the other HUD
    // fixture because that one would already have started a game without this upgrade.
    HudMissions() {
        for (const char* tutorial : {"SingleplayerTutorial", "hintTutorial", "SwapTutorial"})
            Progress().m_save.SetInt(tutorial, 1);
        for (const UpgradeType type : {UpgradeType::SINGLEPLAYER_MODE, UpgradeType::CHALLENGE_BOOK})
            Progress().m_wallet.SetUpgradeLevel(type, 1);
        StartSingleplayerGame(GameMode::ZEN);
        Settle(3);
    }
};

TEST_F(HudMissions, AMissionRowStandsAtThePlayersLevelOnItsLadder) {
    const auto* piece = ScreenManager::Instance().GetPiece<ObjectivesPiece>();
    ASSERT_NE(piece, nullptr);
    const ObjectivesPiece& objectives = *piece;
    ASSERT_NE(objectives.GetTracker(), nullptr);
    ASSERT_FALSE(objectives.GetTracker()->GetRows().empty());
    // Copied and not referenced, so it stays valid whatever the refill below does to the tracker's
    // rows.
    const ChallengeMetadata metadata = objectives.GetTracker()->GetRows().front().m_mission.m_challengeMetadata;
    // The level is changed after the list was first built, so the list has to be filled again. The
    // row then takes its level from the player's challenges and shows 3.
    Progress().m_challenges.SetLevel(metadata, 3);
    ASSERT_NE(objectives.GetNode().GetComponentInChildren<MissionList>(), nullptr);
    auto& list = *objectives.GetNode().GetComponentInChildren<MissionList>();
    list.Fill(objectives.GetTracker());
    EXPECT_EQ(list.GetDisplays().front()->GetCurrentData().m_level, 3);
}

// A co-op game with every tab, and a partner whose name takes up all of their plate.
class CoopHud : public AppTest {
protected:
    // The three upgrades bring the three tabs that the test expects. The partner is added after
    // the local player, and thirty-two of a wide letter make a name that fills the plate, which is
    // the worst case for a button beside it.
    CoopHud() {
        for (const char* tutorial : {"SingleplayerTutorial", "hintTutorial", "SwapTutorial", "CoopMaxCardTutorial"})
            Progress().m_save.SetInt(tutorial, 1);
        for (const UpgradeType type :
             {UpgradeType::CHALLENGE_BOOK, UpgradeType::LETTER_SWAPPING, UpgradeType::HIGHLIGHTS})
            Progress().m_wallet.SetUpgradeLevel(type, 1);
        GameLoadingData data{.m_gameMode = GameMode::COOPERATIVE_ZEN,
                             .m_gameMetaData = Progress().m_profile.GetLocalUser().CreateSoloMetaData()};
        data.m_gameMetaData->m_players.emplace_back(PlayerEntry("partner", std::string(32, 'W'), true));
        SceneLoader::Instance().LoadGame(data);
        Settle(3);
    }

    // Turns a world rectangle into display coordinates corner by corner. The smaller and larger of
    // each coordinate are taken afterwards, so the result is a proper rectangle even if the
    // projection swaps the corners.
    static Rect OnDisplay(const Rect& bounds) {
        const Vec2 a = Camera::GetMain()->WorldToScreen(bounds.m_min);
        const Vec2 b = Camera::GetMain()->WorldToScreen(bounds.GetMax());
        return Rect::FromCorners(glm::min(a, b), glm::max(a, b));
    }
    // Allows an overlap thinner than one unit in either direction, so edges that just touch or
    // differ by rounding pass. A shared strip of 0.5 by 40 is clear; one of 2 by 40 is not.
    static bool GetIsClear(const Rect& a, const Rect& b) {
        const Rect shared = a.Intersect(b);
        return shared.GetIsEmpty() || shared.m_size.x < 1 || shared.m_size.y < 1;
    }
};

// However the display is shaped, the tabs' buttons leave the partner's name and level, and every row, in sight; on a
// tall display an open tab's sheet stands on its button, over the partner's side and clear of the shared row.
TEST_F(CoopHud, TheTabsLeaveThePartnersPlateAndTheRowsInSight) {
    AnimatedState& view = *FindRunningGame();
    // With two players the indices are 0 and 1, so one minus the player's own gives the partner's.
    const CardGroupVisualizer& partner = *view.GetVisualizerByIndex(1 - view.GetState().GetYourPlayerIndex());
    const CardGroupVisualizer& shared = *view.GetSharedGroupVisualizer();
    std::vector<HudTab*> tabs;
    for (HudTab* tab : Get<HudScreen>().GetNode().GetComponentsInChildren<HudTab>())
        tabs.push_back(tab);
    ASSERT_EQ(tabs.size(), 3u);
    // Five tall displays and two wide ones, all on the same running game, so each change must also
    // lay out the HUD again.
    for (const Vec2 display : {Vec2(414, 736), Vec2(360, 640), Vec2(414, 600), Vec2(390, 844), Vec2(600, 800),
                               Vec2(736, 414), Vec2(844, 390)}) {
        World::Get().SetDisplay({display});
        Settle(2);
        // Collected anew for each display, since everything moves with its shape. It holds the two
        // texts on the partner's plate, measured by their drawn text and not by their nodes, and
        // then each row of cards.
        std::vector<Rect> kept;
        for (const Label* text : partner.GetNode().Find("PlayerNamePlate")->GetComponentsInChildren<Label>())
            kept.push_back(OnDisplay(text->GetNode().GetWorldTransform().Apply(text->GetTextBounds())));
        ASSERT_EQ(kept.size(), 2u);
        for (const auto& row : view.GetVisualizers())
            kept.push_back(OnDisplay(row->GetWorldBounds()));
        for (HudTab* tab : tabs) {
            // Buttons and sheets are compared as they are, while rows and plate texts first go
            // through the camera. Mixing the two would compare different units.
            const Rect button = tab->GetTabButton()->GetWorldBounds();
            EXPECT_TRUE((Rect{Vec2(0), display}.Contains(button.GetCentre()))) << display.x << "x" << display.y;
            for (const Rect& each : kept)
                EXPECT_TRUE(GetIsClear(button, each))
                    << display.x << "x" << display.y << " " << tab->GetNode().GetName();
            // The sheet's place is only checked on tall displays; on a wide or square one the
            // buttons alone are.
            if (display.x >= display.y)
                continue;
            Get<HudScreen>().SelectTab(*tab, true);
            Settle();
            const Rect sheet = tab->GetVisuals()->GetWorldBounds();
            // The y axis points up here, so a sheet that stands on its button has its lowest edge
            // above the button's highest.
            EXPECT_GT(sheet.m_min.y, button.GetMax().y) << display.x << "x" << display.y;
            EXPECT_TRUE(GetIsClear(sheet, OnDisplay(shared.GetWorldBounds()))) << display.x;
            // Closed again, so that the next tab's sheet and the next display are measured with no
            // other tab open.
            Get<HudScreen>().DismissTabs();
            Settle();
        }
    }
}

} // namespace
} // namespace glyph
