#include "AppTest.h"
#include "board/sound/SfxManager.h"
#include "engine/input/Input.h"
#include "engine/text/Label.h"
#include "ui/dictionary/DictionaryScreen.h"
#include "ui/hud/HudScreen.h"
#include "ui/hud/PauseScreen.h"
#include "ui/menu/GameButtons.h"
#include "ui/tabs/SwapLettersPiece.h"

namespace glyph {
namespace {

using testing::Contains;

// Minimised, the game is paused: it says so, keeps its save, and its sound stops where it is until it comes back.
class Pause : public AppTest {};

TEST_F(Pause, TheSoundWaitsWhileTheGameIsAwayAndTheSaveIsKept) {
    const AudioSystem& audio = SfxManager::Instance().GetAudio();
    World& world = m_app.GetEngine().GetWorld();
    Progress().m_save.SetInt("HighScore_ZEN", 41);
    ASSERT_TRUE(Progress().m_save.GetHasQueuedSave());
    world.SetPaused(true);
    EXPECT_TRUE(audio.GetIsSuspended());
    EXPECT_THAT(m_log.Get(LogLevel::INFO), Contains("Application paused"));
    EXPECT_FALSE(Progress().m_save.GetHasQueuedSave());

    world.SetPaused(false);
    EXPECT_FALSE(audio.GetIsSuspended());
    EXPECT_THAT(m_log.Get(LogLevel::INFO), Contains("Application resumed"));
}

// A word is listed once however often it is spelled, and not again after the list is cleared for a new game, unless
// it was undone.
TEST_F(Pause, TheDictionaryListsEachSpelledWordOnce) {
    auto& screen = Get<DictionaryScreen>();
    const auto count = [&screen] {
        return std::ranges::count_if(screen.GetNode().GetComponentsInChildren<DictionaryLookupButton>(),
                                     [](const DictionaryLookupButton* button) {
                                         return button->GetNode().GetIsActive() && button->GetWord().m_text == "CAT";
                                     });
    };
    screen.AddWord({"", 0}, true);
    screen.RemoveWord("");
    EXPECT_THAT(m_log.Get(LogLevel::WARNING), Contains("Tried to add null word to dictionary screen"));
    EXPECT_THAT(m_log.Get(LogLevel::WARNING), Contains("Tried to remove null word from dictionary screen"));

    screen.AddWord({"CAT", 5}, true);
    screen.AddWord({"CAT", 5}, true);
    EXPECT_EQ(count(), 1);
    screen.Cleanup();
    Settle();
    screen.AddWord({"CAT", 5}, true);
    EXPECT_EQ(count(), 0);
    screen.RemoveWord("CAT");
    screen.AddWord({"CAT", 5}, true);
    EXPECT_EQ(count(), 1);
}

class GameInfo : public AppTest {
protected:
    GameInfo() {
        for (const char* tutorial : {"SingleplayerTutorial", "hintTutorial", "SwapTutorial"})
            Progress().m_save.SetInt(tutorial, 1);
        Progress().m_wallet.SetUpgradeLevel(UpgradeType::SINGLEPLAYER_MODE, 1);
        Progress().m_wallet.SetUpgradeLevel(UpgradeType::LETTER_SWAPPING, 1);
        StartSingleplayerGame(GameMode::ZEN);
        Settle(3);
    }

    // A press that lands and lifts within one frame, as a quick tap on a touchpad does.
    void TapInOneFrame(const Node& node) {
        const Vec2 screen = node.GetWorldBounds().GetCentre();
        Input::FeedPointer({PointerChange::MOUSE, PointerPhase::DOWN, screen});
        Input::FeedPointer({PointerChange::MOUSE, PointerPhase::UP, screen});
        Settle();
    }

    static const Node& FindButton(const UIScreen& screen, std::string_view text) {
        for (const Label* label : screen.GetNode().GetComponentsInChildren<Label>()) {
            if (label->GetText() == text)
                return *label->GetNode().GetParent();
        }
        throw std::runtime_error("no such button");
    }
};

// The player is named to themselves whatever they let others see, the open tab makes way for the panel, and the
// tap that opens the panel does not count as one beside it.
TEST_F(GameInfo, OpensAtTheFirstTapOverTheBoardAndNamesThePlayer) {
    Progress().m_profile.SetIdentity("", "Robin");
    Progress().m_save.SetInt("AnalyticsEnabled", 0);
    ScreenManager::Instance().GetPiece<SwapLettersPiece>()->OnTabButtonPressed();
    Settle();
    ASSERT_NE(Get<HudScreen>().GetCurrentTab(), nullptr);

    ScreenManager::Instance().ToggleMenu();
    Settle();
    TapInOneFrame(FindButton(Get<PauseScreen>(), "Game Info"));
    EXPECT_FALSE(Get<PauseScreen>().GetIsShowing());
    ASSERT_TRUE(Get<GameInfoScreen>().GetIsShowing());
    EXPECT_EQ(Get<HudScreen>().GetCurrentTab(), nullptr);
    std::vector<std::string> texts;
    for (const Label* label : Get<GameInfoScreen>().GetNode().GetComponentsInChildren<Label>())
        texts.push_back(label->GetText());
    EXPECT_THAT(texts, Contains("Robin"));
    EXPECT_THAT(texts, testing::Not(Contains("Matchmade Player")));
}

} // namespace
} // namespace glyph
