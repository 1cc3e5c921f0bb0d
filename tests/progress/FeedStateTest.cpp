/*
 * Drives the feed state through its own calls and checks which rows are kept, both by asking for
 * them and by reading the JSON in the log. An entry is first made current and SetCompletedValue
 * then records it, so the order of these calls decides the outcome. The last test compares the
 * stored form of a row with its logged form.
 */
#include "Device.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

namespace glyph {
namespace {

using testing::Contains;

TEST(Feed, CompletesTheEntryThatStartedTheGameOnce) {
    Device device;
    // No entry is current yet, so this must record nothing: the final array holds a single row.
    device->m_feed.SetCompletedValue(COMPLETED_ENTRY);
    // The second game completes the same entry again, and the duplicate must not be added.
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
    // The first read of the state drops the entry made current above, so the completion after it
    // finds nothing to record.
    device->m_feed.GetValue(COMPLETED_ENTRY);
    device->m_feed.SetCompletedValue(COMPLETED_ENTRY);
    EXPECT_FALSE(device->m_feed.GetHasArrayValue(COMPLETED_ENTRY, "1_TutorialData"));

    device->m_feed.SetCurrentEntry("3_TutorialData");
    device->m_feed.SetCompletedValue(COMPLETED_ENTRY);
    EXPECT_THAT(log.Get(LogLevel::INFO), Contains(R"(Saving json: {"Completed":["3_TutorialData"]})"));
}

// A co-op row is named after the partner: the log and the help files keep the row and leave out whose it is.
TEST(Feed, ACoopRowIsLoggedWithoutThePartnersId) {
    const LogCapture log;
    Device device;
    device->m_feed.AddArrayValue(SPAWNED_ENTRY, "Multiplayer_ae17a6da-9637_683c");
    device->m_feed.AddArrayValue(SPAWNED_ENTRY, "matchmaking");
    EXPECT_THAT(log.Get(LogLevel::INFO),
                Contains(R"x(Saving json: {"Spawned":["Multiplayer_(not logged: the player's own)","matchmaking"]})x"));
    // Only the log text is shortened; a lookup by the full name still finds the row.
    EXPECT_TRUE(device->m_feed.GetHasArrayValue(SPAWNED_ENTRY, "Multiplayer_ae17a6da-9637_683c"));

    // A bare prefix has no id to withhold and stays as it is. An escaped quote ends an id, so two
    // rows in one string are replaced separately.
    for (const auto& [text, logged] : std::initializer_list<std::pair<std::string_view, std::string_view>>{
             {"", ""},
             {"Multiplayer_", "Multiplayer_"},
             {R"(\"Multiplayer_a1\",\"Multiplayer_b2\")",
              R"x(\"Multiplayer_(not logged: the player's own)\",\"Multiplayer_(not logged: the player's own)\")x"},
         })
        EXPECT_EQ(WithheldRowsForLog(text), logged) << text;
}

} // namespace
} // namespace glyph
