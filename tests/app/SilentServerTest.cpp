#include "app/App.h"
#include "core/Workers.h"
#include "platform/desktop/CurlTransport.h"
#include "support/ManualClock.h"
#include "support/ServerProcess.h"
#include "support/TestFiles.h"
#include "ui/framework/ScreenManager.h"
#include "ui/hud/RunningGame.h"
#include "ui/menu/GameButtons.h"

#include <gmock/gmock.h>

namespace glyph {
namespace {

TEST(SilentServer, TheGameBootsAndStartsZen) {
    const TemporaryFolder folder;
    ServerProcess server(folder.GetPath() / "server");
    server.Freeze();
    ManualClock clock;
    App app({.m_dataFolder = folder.GetPath() / "data", .m_serverUrl = server.GetUrl(), .m_usesDevices = false}, clock);
    PlayerProgress::Instance().m_save.SetInt("AnalyticsEnabled", 1);
    PlayerProgress::Instance().m_feed.AddArrayValue(COMPLETED_ENTRY, "1_TutorialData");
    const auto run = [&](int seconds) {
        for (int frame = 0; frame < 50 * seconds; ++frame) {
            clock.Advance(std::chrono::milliseconds(20));
            app.GetEngine().Step();
            Workers::WaitUntilIdle();
        }
    };
    app.Boot();
    run(5);
    const UIScreen* screen = ScreenManager::Instance().GetActiveScreen();
    ASSERT_TRUE(screen && screen->GetScreenType() == ScreenType::MAIN_MENU);
    StartSingleplayerGame(GameMode::ZEN);
    run(3);
    EXPECT_TRUE(FindRunningGame());
}

TEST(SilentServer, ARequestGivesUp) {
    const TemporaryFolder folder;
    ServerProcess server(folder.GetPath());
    server.Freeze();
    CurlTransport http({.m_silence = std::chrono::seconds(1)});
    const HttpResponse response = http.Send(HttpRequest::Post(server.GetUrl() + "Ping", Json::Object())).Get();
    EXPECT_EQ(response.m_status, 0);
    EXPECT_THAT(response.m_text, testing::HasSubstr("Timeout"));
}

} // namespace
} // namespace glyph
