// The real program, over real sockets, against players who mean it harm and a machine that stops.
#include "support/ServerProcess.h"

#include "core/Assets.h"
#include "core/Gzip.h"
#include "platform/desktop/CurlTransport.h"
#include "rules/records/LeaderboardData.h"
#include "rules/words/WordManager.h"
#include "server/GameServer.h"
#include "server/actions/AddressTurn.h"
#include "server/store/Storage.h"
#include "support/RemotePlayer.h"
#include "support/SaveBodies.h"
#include "support/TestFiles.h"

#include <gmock/gmock.h>

#include <fstream>

namespace glyph {
namespace {

class ServerProgram : public testing::Test {
protected:
    const ScopedWordList m_words{Assets::Read(WordManager::WORD_LIST_ASSET)};

    RemotePlayer Join() { return {m_http, m_server.GetUrl()}; }

    // Every commit lengthens the journal or changes the database.
    std::string GetStoredDigest() const {
        const DataFolder folder(m_folder.GetPath());
        const std::string name(GameServer::DATABASE_FILE);
        std::ostringstream bytes;
        for (const std::string& file : {name, name + "-wal"})
            bytes << std::ifstream(folder.GetFilePath(file), std::ios::binary).rdbuf();
        return EncodeHex(GetSha256(bytes.str()));
    }

    TemporaryFolder m_folder;
    ServerProcess m_server{m_folder.GetPath()};
    CurlTransport m_http;
};

// An array of that many zeros, which inflates from a few kilobytes to many values.
std::string GetZeros(size_t count) {
    std::string text = "[0";
    for (size_t index = 1; index < count; ++index)
        text += ",0";
    return text + ']';
}

Json::Object With(Json::Object members, const Json::Object& more) {
    members.insert(members.end(), more.begin(), more.end());
    return members;
}

TEST_F(ServerProgram, HostileRequestsAreRefusedAndChangeNothing) {
    const RemotePlayer ada = Join(), bram = Join(), mallory = Join();
    ada.Befriend(bram);
    const Json empty = ada.GetGameWith(bram);
    ada.Ask("InsertGameData", ada.Play(empty));
    const Json::Object turn = bram.Play(bram.GetGameWith(ada));
    const Json::Object game = ada.NameGameWith(bram);
    const Json save = ada.Ask("Saves/Commit", {{"name", "Save_1"},
                                               {"description", ""},
                                               {"playedTime", 1},
                                               {"replaces", Json::Array()},
                                               {"data", "AAAA"}})["data"];
    Json abandoned = game[0].second;
    abandoned.Set("state", ToJsonValue(GameMetaDataState::ABANDONED));

    const auto raw = [&](std::string body, std::string header = "Content-Encoding: gzip",
                         const std::string& action = "InsertGameData") {
        return m_http.Send({m_server.GetUrl() + action, std::move(body), {"Content-Type: application/json", header}})
            .Get();
    };

    // Her first request confirms her session, as any device's does, whatever else comes of it.
    mallory.Ask("GetGamesList");
    const std::string before = GetStoredDigest();
    const std::tuple<const char*, HttpResponse, int> cases[] = {
        {"no token", bram.Post("InsertGameData", With(turn, {{"idToken", Json()}})), 401},
        {"a made-up token", bram.Post("InsertGameData", With(turn, {{"idToken", MakeSecret(32)}})), 401},
        {"another's token", bram.Post("InsertGameData", With(turn, {{"idToken", mallory.m_token}})), 401},
        {"a turn with no seat", mallory.Post("InsertGameData", turn), 403},
        {"a look with no seat", mallory.Post("GetGame", game), 403},
        {"abandoning with no seat", mallory.Post("InsertGameData", {{"gameMetaData", abandoned}}), 403},
        {"parting others", mallory.Post("DeleteFriendship", game), 403},
        {"another's save", mallory.Post("Saves/Read", {{"version", save["version"]}}), 404},
        {"out of turn", ada.Post("InsertGameData", turn), 409},
        {"a new game over a running one", bram.Post("InsertGameData", bram.Play(empty)), 409},
        {"a document that is no game",
         bram.Post("InsertGameData", With(turn, {{"gameData", Json::Object{{"m_players", 7}}}})), 400},
        {"a path for a word", ada.Post("LookupDefinition", {{"word", "../../etc/passwd"}}), 400},
        {"a challenge to come", ada.Post("GetDailyChallenge", {{"gameAPI", 51}, {"dailyChallengeID", "en_51_90000"}}),
         404},
        {"an unknown action", ada.Post("DropTables"), 404},
        {"a gzip bomb", raw(Compress(std::string(16 << 20, ' '))), 413},
        {"a game of two million values", raw(Compress(R"({"gameData":)" + GetZeros(2'000'000) + "}")), 413},
        {"a game of a few hundred thousand", raw(Compress(R"({"gameData":)" + GetZeros(300'000) + "}")), 413},
        {"a replay of as many", ada.Post("UploadReplay", {{"gameData", GetZeros(300'000)}}), 413},
        {"a game's size in a name",
         raw(Compress(Json(Json::Object{{"displayName", std::string(300 << 10, 'x')}}).Write()),
             "Content-Encoding: gzip", "Auth/SetName"),
         413},
        {"a game's values in a name",
         raw(Compress(R"({"displayName":)" + GetZeros(20'000) + "}"), "Content-Encoding: gzip", "Auth/SetName"), 413},
        {"bad gzip", raw("{}"), 400},
        {"bad JSON", raw(Compress("{\"uid\":")), 400},
        {"bottomless JSON", raw(Compress(std::string(100'000, '['))), 400},
        {"no object", raw("[]", "Accept: */*"), 400},
    };
    for (const auto& [name, response, status] : cases)
        EXPECT_EQ(response.m_status, status) << name << ": " << response.m_text;
    EXPECT_EQ(GetStoredDigest(), before);

    bram.Ask("InsertGameData", turn);
    EXPECT_NE(GetStoredDigest(), before);
}

// Small requests that inflate to a large document, sent all at once. Those that have their upload turn are refused for
// what they inflate to, and those that find no place to wait for one are refused at once.
TEST_F(ServerProgram, RequestsThatInflateToTooManyValuesAreRefusedBeforeTheyAreBuilt) {
    constexpr int REQUEST_COUNT = 16;
    const RemotePlayer ada = Join();
    const std::string bomb = Compress(R"({"gameData":)" + GetZeros((4 << 20) / 2 - 16) + "}");
    ASSERT_LT(bomb.size(), 8u << 10);
    [[maybe_unused]] const size_t before = m_server.GetPeakMemory();
    std::vector<Future<HttpResponse>> answers;
    for (int request = 0; request < REQUEST_COUNT; ++request) {
        answers.push_back(m_http.Send({m_server.GetUrl() + "InsertGameData",
                                       bomb,
                                       {"Content-Type: application/json", "Content-Encoding: gzip"}}));
    }
    int tooLarge = 0;
    for (Future<HttpResponse>& answer : answers) {
        const int status = answer.Get().m_status;
        EXPECT_THAT(status, testing::AnyOf(413, 429));
        tooLarge += status == 413;
    }
    EXPECT_GE(tooLarge, UploadTurn::BOUNDS.m_perAddress);
#if !defined(__SANITIZE_THREAD__)
    // Each one's text is kept while it is read, and no more than a game's worth of values. The race detector keeps a
    // shadow of every byte that is used, several times its size, which says nothing of what the server itself holds.
    EXPECT_LT(m_server.GetPeakMemory() - before, size_t{400} << 20);
#endif
    EXPECT_EQ(ada.Post("GetGamesList").m_status, 200);
}

TEST_F(ServerProgram, EveryAcknowledgedTurnSurvivesAKill) {
    constexpr int TABLE_COUNT = 12;
    constexpr int TURNS_BEFORE_KILL = 16;
    struct Table {
        std::array<RemotePlayer, 2> m_players;
        int m_acknowledgedTurns = 0;
    };
    std::vector<Table> tables;
    for (int index = 0; index < TABLE_COUNT; ++index) {
        const Table& table = tables.emplace_back(Table{{Join(), Join()}});
        table.m_players[0].Befriend(table.m_players[1]);
    }
    const int gameLength =
        GetMetaDataOf(tables[0].m_players[0].Play(tables[0].m_players[0].GetGameWith(tables[0].m_players[1])))
            .m_turnsRemaining +
        1;

    std::atomic<int> total = 0;
    const auto play = [&](Table& table) {
        try {
            for (int& turns = table.m_acknowledgedTurns; turns < gameLength - 1;) {
                const RemotePlayer& player = table.m_players[turns % 2];
                player.Ask("InsertGameData", player.Play(player.GetGameWith(table.m_players[1 - turns % 2])));
                ++turns;
                if (++total == TURNS_BEFORE_KILL)
                    m_server.Kill();
            }
        } catch (const std::runtime_error&) {
            // The server is gone.
        }
    };
    {
        std::vector<std::jthread> threads;
        for (Table& table : tables)
            threads.emplace_back(play, std::ref(table));
    }
    ASSERT_GE(total, TURNS_BEFORE_KILL);
    ASSERT_LT(total, TABLE_COUNT * (gameLength - 1));

    const ServerProcess restarted(m_folder.GetPath());
    for (auto& [players, acknowledged] : tables) {
        players[0].m_url = restarted.GetUrl();
        const Json game = players[0].GetGameWith(players[1]);
        const int stored = game["gameUrl"].AsString().empty() ? 0 : gameLength - GetMetaDataOf(game).m_turnsRemaining;
        // One more may have been stored, and its answer lost.
        EXPECT_THAT(stored, testing::AnyOf(acknowledged, acknowledged + 1));
    }
}

// What tests of several processes need: the same day, and the same players, in every run.
TEST(ServerProgramOptions, AClockMayStartOnAnotherDayAndTheSeedMakesUpTheSamePlayers) {
    CurlTransport http;
    const auto start = [](const TemporaryFolder& folder) {
        return ServerProcess(folder.GetPath(), {"--now", "2022-10-28T09:30:00Z", "--seed", "5"});
    };
    const TemporaryFolder folder, another;
    const ServerProcess server = start(folder), twin = start(another);
    const RemotePlayer ada(http, server.GetUrl()), adaAgain(http, twin.GetUrl());

    const Json today = ada.Ask("GetDailyChallengeInfo", {{"gameAPI", GAME_API_VERSION}})["data"];
    EXPECT_EQ(FromJsonValue<LeaderboardData>(today).m_challengeInfo->m_challengeID, "en_51_1");
    EXPECT_EQ(ada.m_entry.m_userID, adaAgain.m_entry.m_userID);
    EXPECT_EQ(ada.m_entry.m_displayName, adaAgain.m_entry.m_displayName);
}

// The whole database holds no more than the operator says, whatever its disk has free.
TEST(ServerProgramOptions, TheDatabaseHoldsWhatItsBoundSays) {
    const TemporaryFolder folder;
    const ServerProcess server(folder.GetPath(), {"--max-stored-mb", "1"});
    CurlTransport http;
    const RemotePlayer ada(http, server.GetUrl());
    std::vector<int> answers;
    for (int version = 0; version < MAX_SAVE_VERSIONS; ++version)
        answers.push_back(
            ada.Post("Saves/Commit", Save(fmt::format("Save_{}", version), GetNoise(MAX_SAVE_SIZE))).m_status);
    EXPECT_EQ(answers.front(), 200);
    EXPECT_EQ(answers.back(), 507);
}

// A test or a bench that fails however badly leaves no server behind, which would hold its output open.
TEST(ServerProgramOptions, ATestServerEndsWithTheThreadThatStartedIt) {
    const TemporaryFolder folder;
    static std::unique_ptr<ServerProcess> s_leftBehind;
    std::jthread([&] { s_leftBehind = std::make_unique<ServerProcess>(folder.GetPath()); }).join();
    CurlTransport http;
    int status = 200;
    for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
         status != 0 && std::chrono::steady_clock::now() < end;)
        status = http.Send(HttpRequest::Post(s_leftBehind->GetUrl() + "Ping", Json::Object())).Get().m_status;
    EXPECT_EQ(status, 0) << "it still answers";
}

} // namespace
} // namespace glyph
