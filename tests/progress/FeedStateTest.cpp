#include "Device.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

namespace glyph {
namespace {

using testing::Contains;

TEST(Feed, CompletesTheEntryThatStartedTheGameOnce) {
    Device device;
    device->m_feed.SetCompletedValue(COMPLETED_ENTRY);
    for (int game = 0; game < 2; ++game) {
        device->m_feed.SetCurrentEntry("1_TutorialData");
        device->m_feed.SetCompletedValue(COMPLETED_ENTRY);
    }
    device.Restart();
    EXPECT_EQ(device->m_feed.GetValue(COMPLETED_ENTRY).Write(), R"(["1_TutorialData"])");
    device->m_feed.ResetProgress();
    EXPECT_FALSE(device->m_feed.GetHasArrayValue(COMPLETED_ENTRY, "1_TutorialData"));
}

TEST(Feed, ForgetsAnEntryBegunBeforeItsStateWasRead) {
    const LogCapture log;
    Device device;
    device->m_feed.SetCurrentEntry("1_TutorialData");
    device->m_feed.GetValue(COMPLETED_ENTRY);
    device->m_feed.SetCompletedValue(COMPLETED_ENTRY);
    EXPECT_FALSE(device->m_feed.GetHasArrayValue(COMPLETED_ENTRY, "1_TutorialData"));

    device->m_feed.SetCurrentEntry("3_TutorialData");
    device->m_feed.SetCompletedValue(COMPLETED_ENTRY);
    EXPECT_THAT(log.Get(LogLevel::INFO), Contains(R"(Saving json: {"Completed":["3_TutorialData"]})"));
}

} // namespace
} // namespace glyph
