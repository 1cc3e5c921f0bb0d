// What everyone together may keep on the server's disk, and what happens when the disk itself is full, attacked from
// many addresses through real requests while a genuine player on another address saves and plays.
#include "core/Assets.h"
#include "core/Secrets.h"
#include "platform/desktop/CurlTransport.h"
#include "rules/actions/LetterActions.h"
#include "rules/words/WordManager.h"
#include "server/BuiltInServer.h"
#include "server/store/Schema.h"
#include "server/store/Storage.h"
#include "support/GenuineTimes.h"
#include "support/LoopbackPeer.h"
#include "support/ManualClock.h"
#include "support/RemotePlayer.h"
#include "support/TestFiles.h"

#include <gmock/gmock.h>

#include <deque>
#include <random>

namespace glyph {
namespace {

// What the game stores of a player who has played a while.
constexpr size_t REAL_SAVE_SIZE = 9 << 10;

Json::Object Save(std::string_view name, std::string data, Json::Array replaces = {}) {
    return {{"name", name},
            {"description", "Glyph Tumble Level: 3"},
            {"playedTime", 60},
            {"replaces", std::move(replaces)},
            {"data", std::move(data)}};
}

// Base64 of random bytes, which compress to nothing less.
std::string GetNoise(size_t base64Size) {
    static std::mt19937 random(std::random_device{}());
    std::string bytes(base64Size / 4 * 3, '\0');
    std::ranges::generate(bytes, [] { return static_cast<char>(random()); });
    return EncodeBase64(bytes);
}

class ServerDisk : public testing::Test {
protected:
    void Start(const GameServer::DiskBounds& bounds) {
        m_server.emplace(m_folder.GetPath(), m_clock, 1, bounds);
        m_ada.emplace(m_http, m_server->GetUrl());
        m_stored.emplace(m_folder.GetPath() / GameServer::DATABASE_FILE, SCHEMA);
    }

    // Accounts from addresses of their own, so many to an address.
    const RemotePlayer& MakeAccount(int perAddress) {
        if (m_accounts.size() % perAddress == 0)
            m_addresses.emplace_back(fmt::format("127.0.2.{}", m_addresses.size() + 1));
        return m_accounts.emplace_back(m_addresses.back(), m_server->GetUrl());
    }

    // The genuine player commits a save of a real one's size in place of the last, and reads back what is kept: the
    // one just committed, or when the disk had no room for it, the one before.
    template <class Attack>
    GenuineTimes TimeGenuinePlayerDuring(Attack attack, bool mayBeRefused = false) {
        std::string kept = GetNoise(REAL_SAVE_SIZE);
        m_adasVersion = m_ada->Ask("Saves/Commit", Save("Save_ada", kept))["data"]["version"].AsLong();
        return TimeGenuineRequests(
            [&] {
                const std::string data = GetNoise(REAL_SAVE_SIZE);
                const HttpResponse saved = m_ada->Post("Saves/Commit", Save("Save_ada", data, {m_adasVersion}));
                if (saved.GetIsSuccess()) {
                    m_adasVersion = Json::Parse(saved.m_text)["data"]["version"].AsLong();
                    kept = data;
                } else {
                    EXPECT_TRUE(mayBeRefused && saved.m_status == 507) << saved.m_status;
                }
                EXPECT_EQ(m_ada->Ask("Saves/Read", {{"version", m_adasVersion}})["data"].AsString(), kept);
            },
            attack);
    }

    const ScopedWordList m_words{Assets::Read(WordManager::WORD_LIST_ASSET)};
    TemporaryFolder m_folder;
    ManualClock m_clock;
    std::optional<BuiltInServer> m_server;
    CurlTransport m_http;
    std::optional<RemotePlayer> m_ada;
    std::optional<Database> m_stored;
    std::deque<LoopbackTransport> m_addresses;
    std::deque<RemotePlayer> m_accounts;
    int64_t m_adasVersion = 0;
};

// Addresses are cheap, so many of them together could fill any disk by their allowances. The database holds only its
// bound: everyone's reports make room first, the last eighth is kept for addresses that hold little, and what players
// already keep goes on being replaced.
TEST_F(ServerDisk, ManyAddressesFillOnlyTheDatabasesBoundAndTheLargestAreRefusedFirst) {
    constexpr int64_t BOUND = 12 << 20;
    Start({.m_maxStoredBytes = BOUND});
    LoopbackTransport household("127.0.0.11");
    const RemotePlayer bram(household, m_server->GetUrl());
    const std::string replay = Json(Json::Object{{"noise", GetNoise(MAX_REPORT_SIZE - 32)}}).Write();
    for (int upload = 0; upload < 2; ++upload)
        bram.Ask("UploadReplay", {{"gameData", replay}});

    std::map<int, int> answers;
    const GenuineTimes times = TimeGenuinePlayerDuring([&] {
        for (int account = 0; account < 48; ++account) {
            const RemotePlayer& mallory = MakeAccount(8);
            for (int version = 0; version < MAX_SAVE_VERSIONS; ++version)
                ++answers[mallory.Post("Saves/Commit", Save(fmt::format("Save_{}", version), GetNoise(MAX_SAVE_SIZE)))
                              .m_status];
        }
    });
    ExpectUsualTimes(times);
    EXPECT_LE(m_stored->GetUsedBytes(), BOUND);
    EXPECT_GT(answers[200], 0);
    EXPECT_GT(answers[507], answers[200]) << "six addresses' allowances are far more than the bound";
    EXPECT_EQ(m_stored->Find("SELECT count(*) FROM reports").value()[0].AsLong(), 0) << "the reports made room first";

    // The last eighth is still there for those who hold little: a new player elsewhere saves as the game does, and a
    // report, which the game sends as it is played, is refused rather than taking that room.
    LoopbackTransport elsewhere("127.0.0.10");
    const RemotePlayer cleo(elsewhere, m_server->GetUrl());
    EXPECT_EQ(cleo.Post("Saves/Commit", Save("Save_cleo", GetNoise(REAL_SAVE_SIZE))).m_status, 200);
    EXPECT_EQ(bram.Post("UploadReplay", {{"gameData", replay}}).m_status, 507);
    // Neither a new address nor one that holds a lot may take it with the largest saves; but what an address keeps, it
    // replaces.
    const RemotePlayer& fresh = MakeAccount(1);
    EXPECT_EQ(fresh.Post("Saves/Commit", Save("Save_big", GetNoise(MAX_SAVE_SIZE))).m_status, 507);
    const RemotePlayer another(m_addresses.front(), m_server->GetUrl());
    EXPECT_EQ(another.Post("Saves/Commit", Save("Save_big", GetNoise(MAX_SAVE_SIZE))).m_status, 507);
    const RemotePlayer& mallory = m_accounts.front();
    const Json first = mallory.Ask("Saves/List")["data"].AsArray().at(0);
    EXPECT_EQ(mallory.Post("Saves/Commit", Save(first["name"].AsString(), GetNoise(MAX_SAVE_SIZE), {first["version"]}))
                  .m_status,
              200);
    EXPECT_LE(m_stored->GetUsedBytes(), BOUND);
}

// When the disk has no room, a write is refused as a whole with 507 and what was stored stays as it was; once room comes
// back, the same server stores again.
TEST_F(ServerDisk, AFullDiskRefusesWritesCleanlyAndTheServerServesAgainWhenRoomComesBack) {
    Start({.m_maxFileBytes = 6 << 20});
    std::vector<const RemotePlayer*> mallories;
    for (int account = 0; account < 8; ++account)
        mallories.push_back(&MakeAccount(8));

    std::map<int, int> answers;
    const GenuineTimes times = TimeGenuinePlayerDuring(
        [&] {
            for (const RemotePlayer* mallory : mallories) {
                for (int version = 0; version < MAX_SAVE_VERSIONS; ++version) {
                    ++answers[mallory->Post("Saves/Commit", Save(fmt::format("Save_{}", version), GetNoise(MAX_SAVE_SIZE)))
                                  .m_status];
                }
            }
        },
        true);
    ExpectUsualTimes(times);
    EXPECT_GT(answers[507], 0) << "the attack filled the file";
    EXPECT_EQ(answers[200] + answers[507], 8 * MAX_SAVE_VERSIONS) << "no other answer";
    EXPECT_EQ(m_stored->Find("PRAGMA integrity_check").value()[0].AsString(), "ok");
    EXPECT_EQ(m_stored->Find("SELECT count(*) FROM saves").value()[0].AsLong(), answers[200] + 1)
        << "each save that was answered with 200 is kept, and the genuine player's one";

    // The disk is full: a new save from anyone is refused.
    LoopbackTransport elsewhere("127.0.0.10");
    const RemotePlayer& cleo = m_accounts.emplace_back(elsewhere, m_server->GetUrl());
    EXPECT_EQ(cleo.Post("Saves/Commit", Save("Save_cleo", GetNoise(MAX_SAVE_SIZE))).m_status, 507);
    // Room comes back when the attacker's saves are replaced by small ones.
    for (const RemotePlayer* mallory : mallories) {
        const Json saves = mallory->Ask("Saves/List")["data"];
        for (const Json& save : saves.AsArray())
            mallory->Ask("Saves/Commit", Save(save["name"].AsString(), GetNoise(64), {save["version"]}));
    }
    const Json saved = cleo.Ask("Saves/Commit", Save("Save_cleo", GetNoise(MAX_SAVE_SIZE)))["data"];
    EXPECT_EQ(cleo.Ask("Saves/Read", {{"version", saved["version"]}})["data"].AsString().size(), MAX_SAVE_SIZE);
    EXPECT_EQ(m_stored->Find("PRAGMA integrity_check").value()[0].AsString(), "ok");
}

} // namespace
} // namespace glyph
