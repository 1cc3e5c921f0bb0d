// A fixture that runs the whole game with no window, from its main menu.
#pragma once

#include "app/App.h"
#include "support/LogCapture.h"
#include "support/ManualClock.h"
#include "support/TestFiles.h"
#include "ui/framework/ScreenManager.h"

#include <gmock/gmock.h>

namespace glyph {

class AppTest : public testing::Test {
protected:
    AppTest() {
        Progress().m_save.SetInt("AnalyticsEnabled", 1);
        Progress().m_feed.AddArrayValue(COMPLETED_ENTRY, "1_TutorialData");
        m_app.Boot();
        Settle();
    }

    static PlayerProgress& Progress() { return PlayerProgress::Instance(); }
    template <class T>
    static T& Get() {
        return *ScreenManager::Instance().GetScreen<T>();
    }
    void Settle(int seconds = 1) {
        for (int frame = 0; frame < 60 * seconds; ++frame) {
            m_app.GetEngine().Step();
            m_app.WaitUntilIdle();
        }
    }

    LogCapture m_log;
    TemporaryFolder m_folder;
    ManualClock m_clock;
    App m_app{{.m_dataFolder = m_folder.GetPath() / "data", .m_usesDevices = false}, m_clock};
};

} // namespace glyph
