#include "Device.h"
#include "progress/analytics/EventUploader.h"
#include "support/LogCapture.h"

#include <fmt/core.h>

namespace glyph {
namespace {

using AnalyticsUploads = OnlineTest;

// What was kept while the server was out of reach, more than it takes in one batch, reaches it in batches that it takes
// whole, each as large as it takes.
TEST_F(AnalyticsUploads, OfflineEventsOfMoreThanTheServerTakesAtOnceAllArrive) {
    const auto device = Launch("phone");
    std::string text;
    for (int index = 0; index < 2'400; ++index) {
        Json event = Json::Object{{"$type", "DesignEvent"}, {"eventName", fmt::format("Offline:{}", index)}};
        event.Set("locationName", std::string(500, 'x'));
        event.Set("eventOffline", true);
        text += (text.empty() ? "" : ",") + event.Write();
    }
    ASSERT_GT(text.size(), 2 * (512 << 10));
    device->m_progress.m_folder.WriteTextFile(EventUploader::FILE_NAME, text);

    const LogCapture log;
    device->m_progress.m_analytics.SetAnalyticsConsent(true);
    device->m_progress.m_analytics.SendDesignEvent("Online:1");
    device->m_progress.m_analytics.FlushAnalyticsEvents();
    device->Settle();
    EXPECT_FALSE(device->m_progress.m_folder.GetDoesFileExist(EventUploader::FILE_NAME));
    const auto results = log.Get(LogLevel::INFO);
    const auto count = [&](std::string_view start) {
        return std::ranges::count_if(results, [&](const std::string& line) { return line.starts_with(start); });
    };
    // The flush and the three batches of the file.
    EXPECT_GE(count("Result: true"), 4);
    EXPECT_EQ(count("Result: false"), 0);
}

} // namespace
} // namespace glyph
