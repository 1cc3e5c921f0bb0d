#include "AppTest.h"
#include "board/sound/SfxManager.h"
#include "ui/dictionary/DictionaryScreen.h"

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

} // namespace
} // namespace glyph
