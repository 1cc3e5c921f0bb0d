// A fixture that runs the whole game with no window, from its main menu.
#pragma once

#include "app/App.h"
#include "online/OnlineManager.h"
#include "support/LogCapture.h"
#include "support/ManualClock.h"
#include "support/ServerProcess.h"
#include "support/TestFiles.h"
#include "ui/framework/ScreenManager.h"

#include <gmock/gmock.h>

namespace glyph {

class AppTest : public testing::Test {
protected:
    // With a server, the game has signed in to it.
    explicit AppTest(bool hasServer = false)
        : m_server(hasServer ? std::make_unique<ServerProcess>(m_folder.GetPath() / "server") : nullptr),
          m_app({.m_dataFolder = m_folder.GetPath() / "data",
                 .m_serverUrl = m_server ? std::optional(m_server->GetUrl()) : std::nullopt,
                 .m_usesDevices = false},
                m_clock) {
        // Saved before Boot, so the game starts up with these values already in place.
        Progress().m_save.SetInt("AnalyticsEnabled", 1);
        Progress().m_feed.AddArrayValue(COMPLETED_ENTRY, "1_TutorialData");
        m_app.Boot();
        Settle();
        // Polls for at most ten rounds and then gives up without failing, so a test that needs the
        // account asserts the sign-in itself. Without a server the loop never runs.
        for (int second = 0; m_server && second < 10 && !OnlineManager::Instance().m_account.GetIsSignedIn(); ++second)
            Settle();
    }

    static PlayerProgress& Progress() { return PlayerProgress::Instance(); }
    template <class T>
    static T& Get() {
        return *ScreenManager::Instance().GetScreen<T>();
    }
    // Counts sixty frames as one second, and lets background work finish after each, so a result
    // is there by the next frame.
    void Settle(int seconds = 1) {
        for (int frame = 0; frame < 60 * seconds; ++frame) {
            m_app.GetEngine().Step();
            m_app.WaitUntilIdle();
        }
    }

    // Members are built in this order and destroyed in reverse: the app uses the folder, server
    // and clock, so it comes last.
    LogCapture m_log;
    TemporaryFolder m_folder;
    std::unique_ptr<ServerProcess> m_server;
    ManualClock m_clock;
    App m_app;
};

} // namespace glyph
