/*
 * Runs the whole app, and once the bare HTTP transport, against a server process that can be
 * frozen mid-test. Game time moves only when a test advances its ManualClock by 20 ms before each
 * engine step, while the transport's silence limit passes in real time. Progress is set through
 * the PlayerProgress singleton between constructing an App and booting it.
 */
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

#include <thread>

namespace glyph {
namespace {

// MAX stands for no screen, whether the manager does not exist yet or has nothing active, so a
// loop can poll this during boot.
ScreenType GetActiveScreenType() {
    const UIScreen* screen = ScreenManager::Exists() ? ScreenManager::Instance().GetActiveScreen() : nullptr;
    return screen ? screen->GetScreenType() : ScreenType::MAX;
}

// A server that takes connections and answers nothing keeps the boot waiting until the sign-in gives it up.
TEST(SilentServer, TheGameBootsAndStartsZen) {
    const TemporaryFolder folder;
    ServerProcess server(folder.GetPath() / "server");
    server.Freeze();
    ManualClock clock;
    App app({.m_dataFolder = folder.GetPath() / "data",
             .m_serverUrl = server.GetUrl(),
             .m_serverSilence = std::chrono::seconds(1),
             .m_usesDevices = false},
            clock);
    // A stored consent answer and a finished first lesson let the boot end at the main menu rather
    // than at the intro or the lessons.
    PlayerProgress::Instance().m_save.SetInt("AnalyticsEnabled", 1);
    PlayerProgress::Instance().m_feed.AddArrayValue(COMPLETED_ENTRY, "1_TutorialData");
    const auto step = [&] {
        clock.Advance(std::chrono::milliseconds(20));
        app.GetEngine().Step();
        Workers::WaitUntilIdle();
        // The real sleep gives the one-second silence limit time to run out, which advancing the
        // ManualClock cannot do.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    app.Boot();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (GetActiveScreenType() != ScreenType::MAIN_MENU && std::chrono::steady_clock::now() < deadline)
        step();
    ASSERT_EQ(GetActiveScreenType(), ScreenType::MAIN_MENU);
    StartSingleplayerGame(GameMode::ZEN);
    for (int frame = 0; frame < 150; ++frame)
        step();
    EXPECT_TRUE(FindRunningGame());
}

// The player answered the intro on their phone, and comes back on a tablet while the server is slow to answer.
TEST(SlowServer, APlayerBackOnANewDeviceGoesStraightToTheirMenu) {
    const TemporaryFolder folder;
    ServerProcess server(folder.GetPath() / "server");
    ManualClock clock;
    AppOptions options{
        .m_serverUrl = server.GetUrl(), .m_accountFile = folder.GetPath() / "ada.key", .m_usesDevices = false};
    // One second is 50 frames of 20 ms, so 3 seconds are 150 steps. Waiting for the whole app is
    // kept for a server that answers; otherwise only the workers are waited for.
    const auto run = [&](App& app, int seconds, bool isServerAnswering) {
        for (int frame = 0; frame < 50 * seconds; ++frame) {
            clock.Advance(std::chrono::milliseconds(20));
            app.GetEngine().Step();
            if (isServerAnswering)
                app.WaitUntilIdle();
            else
                Workers::WaitUntilIdle();
        }
    };
    {
        options.m_dataFolder = folder.GetPath() / "phone";
        App phone(options, clock);
        PlayerProgress::Instance().m_save.SetInt("AnalyticsEnabled", 1);
        PlayerProgress::Instance().m_feed.AddArrayValue(COMPLETED_ENTRY, "1_TutorialData");
        phone.Boot();
        run(phone, 3, true);
        ASSERT_EQ(GetActiveScreenType(), ScreenType::MAIN_MENU);
        // No frame follows, so the coins must reach the server by the time the phone's App is
        // destroyed at the end of this block.
        PlayerProgress::Instance().m_wallet.AddCurrency(321);
    }

    options.m_dataFolder = folder.GetPath() / "tablet";
    App tablet(options, clock);
    server.Freeze();
    tablet.Boot();
    run(tablet, 6, false);
    EXPECT_NE(GetActiveScreenType(), ScreenType::INTRO_SCREEN);
    // The answer is still absent locally, so the intro was not skipped because the progress had
    // already arrived.
    EXPECT_FALSE(PlayerProgress::Instance().m_save.HasKey("AnalyticsEnabled"));
    server.Thaw();
    run(tablet, 3, true);
    EXPECT_EQ(GetActiveScreenType(), ScreenType::MAIN_MENU);
    EXPECT_EQ(PlayerProgress::Instance().m_save.GetInt("AnalyticsEnabled"), 1);
    EXPECT_EQ(PlayerProgress::Instance().m_wallet.GetCoins(), 321);
}

TEST(SilentServer, ARequestGivesUp) {
    const TemporaryFolder folder;
    ServerProcess server(folder.GetPath());
    server.Freeze();
    CurlTransport http({.m_silence = std::chrono::seconds(1)});
    const HttpResponse response = http.Send(HttpRequest::Post(server.GetUrl() + "Ping", Json::Object())).Get();
    // Status 0 means that no HTTP answer came; the reason is in the text.
    EXPECT_EQ(response.m_status, 0);
    EXPECT_THAT(response.m_text, testing::HasSubstr("Timeout"));
}

} // namespace
} // namespace glyph
