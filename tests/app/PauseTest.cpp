#include "AppTest.h"
#include "board/sound/SfxManager.h"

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

} // namespace
} // namespace glyph
