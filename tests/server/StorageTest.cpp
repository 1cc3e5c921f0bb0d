// What players may keep on the server's disk, attacked through real requests from one address while a genuine player
// on another stores and reads as usual.
#include "server/store/Storage.h"

#include "core/Assets.h"
#include "core/Secrets.h"
#include "core/TextFunctions.h"
#include "platform/desktop/CurlTransport.h"
#include "rules/words/WordManager.h"
#include "server/BuiltInServer.h"
#include "server/store/Schema.h"
#include "support/AttackedServer.h"
#include "support/GenuineTimes.h"
#include "support/LoopbackPeer.h"
#include "support/ManualClock.h"
#include "support/RemotePlayer.h"
#include "support/SaveBodies.h"
#include "support/TestFiles.h"

#include <gmock/gmock.h>

namespace glyph {
namespace {

class ServerStorage : public testing::Test, protected AttackedServer {
protected:
    // Rows of the server's own file.
    int64_t Count(Sql sql, std::string_view userID) { return m_stored.Find(sql, userID).value()[0].AsLong(); }

    // A genuine player on another address commits and reads back a save of a real one's size.
    template <class Attack>
    GenuineTimes TimeGenuinePlayerDuring(Attack attack) {
        const std::string data = GetNoise(REAL_SAVE_SIZE);
        return TimeGenuineRequests(
            [&] {
                const Json saved = m_ada.Ask("Saves/Commit", Save("Save_ada", data, {m_adasVersion}))["data"];
                m_adasVersion = saved["version"].AsLong();
                EXPECT_EQ(m_ada.Ask("Saves/Read", {{"version", m_adasVersion}})["data"].AsString(), data);
            },
            attack);
    }

    int64_t m_adasVersion = 0;
};

// Throw-away accounts from one address share one allowance: each keeps a few versions of a save near the game's size,
// and all of them together no more than the address may, while another address stores as before.
TEST_F(ServerStorage, AnAddresssAccountsTogetherKeepOnlyItsAllowance) {
    std::vector<RemotePlayer> accounts;
    int64_t stored = 0;
    std::map<int, int> refusals;
    const auto attack = [&] {
        for (int account = 0; account < 24; ++account) {
            const RemotePlayer& mallory = accounts.emplace_back(m_mallorysHttp, m_server.GetUrl());
            for (int version = 0; version <= MAX_SAVE_VERSIONS; ++version) {
                const HttpResponse response =
                    mallory.Post("Saves/Commit", Save(fmt::format("Save_{}", version), GetNoise(MAX_SAVE_SIZE)));
                stored += response.GetIsSuccess() ? MAX_SAVE_SIZE : 0;
                ++refusals[response.m_status];
            }
        }
    };
    ExpectUsualTimes(TimeGenuinePlayerDuring(attack));
    EXPECT_LE(stored, BYTES_PER_ADDRESS);
    EXPECT_GT(stored, BYTES_PER_ADDRESS - static_cast<int64_t>(MAX_SAVE_SIZE)) << "the allowance is all usable";
    EXPECT_GT(refusals[409], 0) << "the versions past a few";
    EXPECT_GT(refusals[507], 0) << "the saves past the address's allowance";

    const RemotePlayer& mallory = accounts.front();
    EXPECT_EQ(mallory.Post("Saves/Commit", Save("Save_big", GetNoise(MAX_SAVE_SIZE + 4))).m_status, 413);
    // Room that an account makes by replacing its own version is its own again.
    const Json first = mallory.Ask("Saves/List")["data"].AsArray().at(0);
    const Json replaced =
        mallory.Ask("Saves/Commit", Save(first["name"].AsString(), GetNoise(MAX_SAVE_SIZE), {first["version"]}));
    EXPECT_GT(replaced["data"]["version"].AsLong(), first["version"].AsLong());

    // Another address's players are not held to it.
    LoopbackTransport elsewhere("127.0.0.10");
    const RemotePlayer cleo(elsewhere, m_server.GetUrl());
    EXPECT_EQ(cleo.Post("Saves/Commit", Save("Save_cleo", GetNoise(MAX_SAVE_SIZE))).m_status, 200);
}

// Each account's reports push out only its own oldest, so that one who uploads replay after replay leaves every other
// player's where they were.
TEST_F(ServerStorage, OnePlayersReportsPushOutNoOnesButTheirOwn) {
    const Json::Object event{{"name", "level_up"}, {"parameters", Json::Object{{"level", 2}}}};
    m_ada.Ask("Analytics/Log", event);
    m_ada.Ask("UploadReplay", {{"gameData", Json(Json::Object{{"m_score", 12}}).Write()}});
    m_ada.Ask("InsertAnalytics", {{"data", Json::Array{Json(event)}}});

    const RemotePlayer mallory(m_mallorysHttp, m_server.GetUrl());
    const std::string big = Json(Json::Object{{"noise", GetNoise(MAX_REPORT_SIZE - 32)}}).Write();
    std::map<int, int> answers;
    const GenuineTimes times = TimeGenuinePlayerDuring([&] {
        for (int upload = 0; upload < 60; ++upload)
            ++answers[mallory.Post("UploadReplay", {{"gameData", big}}).m_status];
        // Past the two thousand of all players' that were kept before.
        for (int upload = 0; upload < 2050; ++upload)
            ++answers[mallory.Post("Analytics/Log", event).m_status];
    });
    ExpectUsualTimes(times);
    EXPECT_EQ(answers[200], 60 + 2050);
    EXPECT_EQ(Count("SELECT count(*) FROM reports WHERE user = ?", m_ada.m_entry.m_userID), 3);
    EXPECT_EQ(Count("SELECT count(*) FROM reports WHERE user = ?", mallory.m_entry.m_userID), REPORTS_PER_ACCOUNT);
    EXPECT_LE(Count("SELECT sum(length(data)) FROM reports WHERE user = ?", mallory.m_entry.m_userID),
              REPORT_BYTES_PER_ACCOUNT);
    EXPECT_EQ(mallory.Post("UploadReplay", {{"gameData", big + std::string(64, ' ')}}).m_status, 413);
}

// Players behind one address whose games' reports fill its allowance, as the game sends them: a save of another of its
// players is kept all the same, and the reports of the one that holds the most make room, its oldest first.
TEST_F(ServerStorage, ReportsThatFillAnAddresssAllowanceMakeRoomForItsPlayersSaves) {
    LoopbackTransport household("127.0.0.11");
    const std::string big = Json(Json::Object{{"noise", GetNoise(MAX_REPORT_SIZE - 32)}}).Write();
    std::vector<RemotePlayer> players;
    for (int64_t player = 0; player < BYTES_PER_ADDRESS / static_cast<int64_t>(REPORT_BYTES_PER_ACCOUNT); ++player) {
        const RemotePlayer& one = players.emplace_back(household, m_server.GetUrl());
        for (int upload = 0; upload < 2; ++upload)
            one.Ask("UploadReplay", {{"gameData", big}});
    }
    const RemotePlayer& last = players.emplace_back(household, m_server.GetUrl());
    const Json saved = last.Ask("Saves/Commit", Save("Save_last", GetNoise(REAL_SAVE_SIZE)))["data"];
    EXPECT_FALSE(last.Ask("Saves/Read", {{"version", saved["version"]}})["data"].AsString().empty());

    int64_t reports = 0, reportBytes = 0;
    for (const RemotePlayer& player : players) {
        reports += Count("SELECT count(*) FROM reports WHERE user = ?", player.m_entry.m_userID);
        reportBytes +=
            Count("SELECT coalesce(sum(length(data)), 0) FROM reports WHERE user = ?", player.m_entry.m_userID);
    }
    EXPECT_EQ(reports, 2 * (std::ssize(players) - 1) - 1) << "one report made room";
    EXPECT_LE(reportBytes + static_cast<int64_t>(REAL_SAVE_SIZE), BYTES_PER_ADDRESS);
}

} // namespace
} // namespace glyph
