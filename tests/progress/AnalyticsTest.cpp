/*
 * Drives a device's analytics through consent, batching, upload, the offline file and the error
 * counts, with a fake server in place of the network. The fixture's upload hook records a batch
 * and answers at once, so a test sends events, flushes, and then looks at what arrived. The hook
 * belongs to the PlayerProgress of one run: after Device::Restart a test must call Connect again
 * before it expects uploads, while the recorded batches stay in the fixture and the consent stays
 * with the device.
 */
#include "Device.h"
#include "support/LogCapture.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

namespace glyph {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

struct Analytics : testing::Test {
    Analytics() { Connect(); }

    void Connect() {
        m_device->m_analytics.SetUpload([this](Json events, const auto& onAnswer) {
            // Recorded before it is answered, so batches that the server refuses are in m_uploads
            // too.
            m_uploads.push_back(events.AsArray());
            // Events that come back from the offline file carry eventOffline. Looking at the first
            // one tells the two kinds of batch apart, so a test can fail one kind and accept the
            // other. front() needs a batch with at least one event.
            const bool isOffline = events.AsArray().front().Find("eventOffline");
            onAnswer(isOffline ? m_offlineAnswer : m_answer);
        });
    }

    void SendAndFlush(std::string_view name) {
        m_device->m_analytics.SendDesignEvent(name);
        m_device->m_analytics.FlushAnalyticsEvents();
    }

    bool GetHasOfflineFile() { return m_device->m_folder.GetDoesFileExist(EventUploader::FILE_NAME); }

    Device m_device;
    std::vector<Json::Array> m_uploads;
    // The first value says whether the upload worked; a test assigns {} to make it fail.
    UploadAnswer m_answer{true};
    UploadAnswer m_offlineAnswer{true};
};

TEST_F(Analytics, NothingFromBeforeOrWithoutConsentIsSent) {
    AnalyticsManager& analytics = m_device->m_analytics;
    // Must be dropped and not held back: the first batch after consent is expected to have exactly
    // one event.
    analytics.SendDesignEvent("BeforeTheQuestion");
    analytics.SetAnalyticsConsent(false);
    analytics.SendErrorEvent("Refused");
    SendAndFlush("Refused");
    EXPECT_TRUE(m_uploads.empty());

    std::string forwarded;
    // Forwarded events take another form than uploaded ones: the name's parts are joined by an
    // underscore, and the last part, 120, becomes the value. Write() gives JSON, hence the quotes
    // around 120.
    const auto connection = analytics.m_onForwardedEvent.Connect(
        [&](const std::string& name, const Json& parameters) { forwarded = name + parameters["eventValue"].Write(); });
    analytics.SetAnalyticsConsent(true);
    SendAndFlush("GameComplete:Score:120");
    ASSERT_EQ(m_uploads.at(0).size(), 1);
    EXPECT_THAT(m_uploads[0][0].Write(), testing::StartsWith(R"({"$type":"DesignEvent","eventName":"GameComplete:)"));
    EXPECT_EQ(m_uploads[0][0]["eventCount"], Json(1));
    EXPECT_EQ(m_uploads[0][0]["clientTime"], Json("2026-12-18 12:00:00.000000"));
    EXPECT_EQ(forwarded, R"(GameComplete_Score"120")");
}

TEST_F(Analytics, TheLogShowsEventsWithoutWhoseTheyAre) {
    const LogCapture log;
    m_device->m_analytics.SetAnalyticsConsent(true);
    m_device->m_analytics.SendErrorEvent("Oops", "in the shop");
    SendAndFlush("GameComplete:Score:120");
    // The upload itself still carries the real ID, which the log lines below are then searched
    // for.
    const std::string userID = m_uploads.at(0).at(0)["userID"].AsString();
    ASSERT_FALSE(userID.empty());
    const std::vector<std::string> lines = log.Get(LogLevel::INFO);
    // The ~ in the raw string's delimiter is needed because the text itself contains a parenthesis
    // followed by a quote, which would end a plain raw string.
    EXPECT_THAT(lines, testing::Contains(testing::AllOf(testing::StartsWith(R"({"$type":"DesignEvent","eventName":)"),
                                                        HasSubstr(R"~("userID":"(not logged: the player's own)")~"))));
    // The exception is stored as JSON text inside a JSON string, so its own quotes appear escaped.
    EXPECT_THAT(lines, testing::Contains(testing::AllOf(testing::StartsWith(R"({"$type":"ErrorEvent",)"),
                                                        HasSubstr(R"("exception":"\"Oops\"")"))));
    EXPECT_THAT(lines, testing::Contains(testing::StartsWith("Sending data: [{")));
    EXPECT_THAT(lines, testing::Each(testing::Not(HasSubstr(userID))));

    // A batch that fails and cannot be kept either is lost, so the log says what it held.
    m_answer = {};
    // Makes only the writing step fail, so the upload fails first and then the attempt to keep the
    // batch in the offline file.
    m_device->m_folder.m_beforeWriteStep = [](WriteStep step) {
        if (step == WriteStep::WRITE)
            throw std::runtime_error("disk full");
    };
    SendAndFlush("Lost:1");
    EXPECT_THAT(log.GetErrors(),
                testing::Contains(testing::AllOf(
                    testing::StartsWith("SaveAnalyticsEventsToFile failed, error: disk full, data: [{"),
                    HasSubstr(R"("eventName":"Lost:1")"), HasSubstr(R"("eventOffline":true)"),
                    HasSubstr(R"~("userID":"(not logged: the player's own)")~"), testing::Not(HasSubstr(userID)))));
}

// Events are sent in seconds 0 to 10, eleven in all. The tenth, in second 9, fills the first
// batch. The eleventh waits alone until the update of second 24, the fifteenth since that batch.
TEST_F(Analytics, ABatchGoesAtTenEventsOrFifteenSeconds) {
    m_device->m_analytics.SetAnalyticsConsent(true);
    for (int second = 0; second < 25; ++second) {
        if (second <= 10)
            m_device->m_analytics.SendDesignEvent("Tick");
        m_device->Update(1);
        EXPECT_EQ(m_uploads.size(), (second >= 9) + (second >= 24)) << second;
    }
}

// Three errors in the first run give one event. The fourth comes 25 hours later in another run,
// and its event reports 4, so the count outlives the restart and includes the occurrences that
// were not sent. A thrown exception and a plain text with the same words count as one error.
TEST_F(Analytics, AnErrorIsReportedOnceADayWithItsCountAcrossRuns) {
    m_device->m_analytics.SetAnalyticsConsent(true);
    for (int count = 0; count < 3; ++count)
        m_device->m_analytics.SendErrorEvent(std::runtime_error("Oops"));
    m_device->m_analytics.FlushAnalyticsEvents();
    m_device.Restart();
    Connect();
    m_device.m_clock.Advance(25h);
    m_device->m_analytics.SendErrorEvent("Oops");
    m_device->m_analytics.FlushAnalyticsEvents();

    ASSERT_THAT(m_uploads, testing::ElementsAre(testing::SizeIs(1), testing::SizeIs(1)));
    EXPECT_EQ(m_uploads[0][0]["exception"], Json(R"("Oops")"));
    EXPECT_EQ(m_uploads[1][0]["timesOccurred"], Json(4));
}

TEST_F(Analytics, TheErrorsKeptForCountingAreTheLatestSeenAndNotTheirTexts) {
    AnalyticsManager& analytics = m_device->m_analytics;
    analytics.SetAnalyticsConsent(true);
    const auto readKept = [&] {
        // The counts are kept next to the data folder and not in it: for a folder named "data" the
        // file is "dataErrors.json". value() throws if the file is missing, which fails the test.
        const DataFolder beside(m_device->m_folder.GetPath().parent_path());
        return Json::Parse(
            beside.ReadTextFile(m_device->m_folder.GetPath().filename().string() + "Errors.json").value());
    };
    analytics.SendErrorEvent("Ada's save is broken");
    m_device.Restart();
    EXPECT_EQ(readKept().AsObject().size(), 1);
    EXPECT_THAT(readKept().Write(), testing::Not(testing::HasSubstr("Ada")));

    // A quiet day does not start the count again, and an error seen again is the last to be forgotten.
    m_device.m_clock.Advance(49h);
    m_device.Restart();
    // Sends one error fewer than the maximum, so that together with the one from the first run the
    // history is exactly full.
    for (size_t error = 0; error + 1 < ErrorHistory::MAX_ERRORS; ++error)
        m_device->m_analytics.SendErrorEvent(fmt::format("Error {}", error));
    // Seeing this error again makes it recent and leaves "Error 0" as the one seen longest ago.
    // The next new error therefore pushes out "Error 0".
    m_device->m_analytics.SendErrorEvent("Ada's save is broken");
    m_device->m_analytics.SendErrorEvent("One too many");
    m_device.Restart();
    EXPECT_EQ(readKept().AsObject().size(), ErrorHistory::MAX_ERRORS);

    // Connected only now, so the many errors above leave nothing in m_uploads and the batch below
    // is the first.
    Connect();
    m_device.m_clock.Advance(25h);
    m_device->m_analytics.SendErrorEvent("Ada's save is broken");
    m_device->m_analytics.SendErrorEvent("Error 1");
    m_device->m_analytics.SendErrorEvent("Error 0");
    m_device->m_analytics.FlushAnalyticsEvents();
    ASSERT_EQ(m_uploads.size(), 1);
    std::vector<int> counts;
    for (const Json& event : m_uploads[0])
        counts.push_back(event["timesOccurred"].AsInt());
    // The first error was seen in three runs, "Error 1" in two, and "Error 0" was forgotten and
    // starts again at 1.
    EXPECT_THAT(counts, testing::ElementsAre(3, 2, 1));
}

TEST_F(Analytics, FailedBatchesWaitInAFileUntilTheyAreTakenOrTooLarge) {
    m_device->m_analytics.SetAnalyticsConsent(true);
    // A batch is given up when it is taken or when the server calls it too large (413); any other
    // failure here keeps it. The kept case has to be last, since its two events would otherwise be
    // added to those of the next case.
    const std::pair<UploadAnswer, bool> cases[] = {
        {{true, 200}, false}, {{false, 413}, false}, {{false, 500, "request 84137 failed"}, true}};
    for (const auto& [answer, isKept] : cases) {
        m_answer = {};
        SendAndFlush("One");
        SendAndFlush("Two");
        m_answer = {true};
        m_offlineAnswer = answer;
        // A batch that gets through is what sets off the sending of the offline file, so the last
        // upload holds "One" and "Two" together.
        SendAndFlush("Three");
        EXPECT_EQ(m_uploads.back().size(), 2);
        EXPECT_EQ(GetHasOfflineFile(), isKept);
    }

    // Text that cannot be parsed is moved aside unchanged, so that it neither blocks later events
    // nor disappears.
    m_device->m_folder.WriteTextFile(EventUploader::FILE_NAME, R"({"cut":)");
    SendAndFlush("Four");
    EXPECT_FALSE(GetHasOfflineFile());
    EXPECT_EQ(m_device->m_folder.ReadTextFile("Damaged_Events.txt_1"), R"({"cut":)");
}

// What a player made while out of reach may be far more than the server takes at once.
TEST_F(Analytics, OfflineEventsGoInBatchesTheServerTakesAndNoneIsLostButOneItRefuses) {
    m_device->m_analytics.SetAnalyticsConsent(true);
    constexpr size_t SERVERS_BOUND = 512 << 10;
    std::vector<std::string> kept;
    std::string text;
    for (int index = 0; index < 2'600; ++index) {
        // One alone is more than the server takes.
        const bool isHuge = index == 1'300;
        const std::string name = fmt::format("Offline:{}", index);
        Json event = Json::Object{{"eventName", name}, {"eventOffline", true}};
        // The filler alone is as long as the bound, so with its field names the huge event exceeds
        // it even in a batch of its own. The others are about 570 characters each, nearly three
        // times the bound in total.
        event.Set("locationName", std::string(isHuge ? SERVERS_BOUND : 500, 'x'));
        // The offline file holds events separated by commas, without brackets around them.
        text += (text.empty() ? "" : ",") + event.Write();
        if (!isHuge)
            kept.push_back(name);
    }
    m_device->m_folder.WriteTextFile(EventUploader::FILE_NAME, text);

    std::vector<std::string> arrived;
    int refused = 0;
    // How many more batches get through before the connection drops.
    int taken = 1;
    m_device->m_analytics.SetUpload([&](Json events, const auto& onAnswer) {
        if (!events.AsArray().front().Find("eventOffline"))
            return onAnswer({true, 200});
        if (events.Write().size() > SERVERS_BOUND) {
            ++refused;
            return onAnswer({false, 413});
        }
        // Once the allowance is used up the connection is gone, and whatever has not been taken
        // must stay in the file.
        if (taken == 0)
            return onAnswer({false, 0, "No connection"});
        --taken;
        for (const Json& event : events.AsArray())
            arrived.push_back(event["eventName"].AsString());
        onAnswer({true, 200});
    });
    SendAndFlush("One");
    EXPECT_TRUE(GetHasOfflineFile());
    EXPECT_GT(arrived.size(), 0);
    EXPECT_LT(arrived.size(), kept.size());
    taken = 100;
    SendAndFlush("Two");
    EXPECT_FALSE(GetHasOfflineFile());
    // Equal in order as well as content: the second flush goes on where the first was cut off,
    // without repeating a batch that had arrived.
    EXPECT_EQ(arrived, kept);
    EXPECT_EQ(refused, 1);
}

} // namespace
} // namespace glyph
