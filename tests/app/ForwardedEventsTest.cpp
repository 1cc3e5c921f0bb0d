// What the game tells the outside analytics service reaches the stand-in that the game's own server keeps.
#include "AppTest.h"
#include "app/OnlineServices.h"
#include "engine/scene/Time.h"
#include "server/GameServer.h"
#include "server/store/Database.h"
#include "server/store/Schema.h"

namespace glyph {
namespace {

class ForwardedEvents : public AppTest {
protected:
    // By kind, oldest first.
    std::vector<std::string> ReadReports(std::string_view kind) const {
        // The fixture starts no server process here, so the records lie under the game's own data
        // folder. Opening the file on each call makes a read see what has been stored by then.
        Database database(m_folder.GetPath() / "data" / SERVER_FOLDER / GameServer::DATABASE_FILE, SCHEMA);
        std::vector<std::string> reports;
        for (const auto& row : database.Run("SELECT data FROM reports WHERE kind = ? ORDER BY id", kind))
            reports.push_back(row[0].AsString());
        return reports;
    }
};

TEST_F(ForwardedEvents, EarningSpendingAndDesignEventsAreRecordedOnTheServer) {
    Progress().m_wallet.AddCurrency(25);
    Progress().m_wallet.SpendCurrency(5, "a_hat");
    // Flushed by hand, so that one second of frames is enough and the test need not wait for the
    // timed upload.
    Progress().m_analytics.FlushAnalyticsEvents();
    Settle();
    const std::vector<std::string> events = ReadReports("event");
    EXPECT_THAT(events, testing::Contains(R"({"name":"earn_virtual_currency","parameters":{"currency":25}})"));
    EXPECT_THAT(events, testing::Contains(R"({"name":"spend_virtual_currency","parameters":{"a_hat":5}})"));
    EXPECT_THAT(events, testing::Contains(testing::HasSubstr(R"("name":"SpendCurrency_a_hat")")));
}

TEST_F(ForwardedEvents, TheUploadWaitsWhileTheGameIsStopped) {
    // Compared with a starting count, since earlier uploads may already be on record. At scale 0
    // twenty seconds of frames add none; at scale 1 sixteen seconds add exactly one, so the wait
    // runs on scaled time.
    const size_t uploaded = ReadReports("analytics").size();
    Time::SetScale(0);
    Progress().m_analytics.SendDesignEvent("Waiting:1");
    Settle(20);
    EXPECT_EQ(ReadReports("analytics").size(), uploaded);
    Time::SetScale(1);
    Settle(16);
    EXPECT_EQ(ReadReports("analytics").size(), uploaded + 1);
}

} // namespace
} // namespace glyph
