// What everyone together may keep on the server's disk, and what happens when the disk itself is full, attacked from
// many addresses through real requests while a genuine player on another address saves and plays.
#include "core/Assets.h"
#include "core/Secrets.h"
#include "platform/desktop/CurlTransport.h"
#include "rules/actions/LetterActions.h"
#include "rules/records/LeaderboardData.h"
#include "rules/words/WordManager.h"
#include "server/BuiltInServer.h"
#include "server/store/Schema.h"
#include "server/store/Storage.h"
#include "support/DailyGame.h"
#include "support/GenuineTimes.h"
#include "support/LoopbackPeer.h"
#include "support/ManualClock.h"
#include "support/RemotePlayer.h"
#include "support/SaveBodies.h"
#include "support/TestFiles.h"

#include <gmock/gmock.h>

#include <deque>

namespace glyph {
namespace {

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

    // What the address that made the account holds, as counted, and what its accounts' daily replays, co-op documents
    // and profiles hold in fact.
    int64_t GetCountedBytes(std::string_view userID) {
        return m_stored
            ->Find("SELECT coalesce(sum(bytes), 0) FROM stored_bytes WHERE owner = "
                   "(SELECT address FROM account_origins WHERE user = ?)",
                   userID)
            .value()[0]
            .AsLong();
    }
    int64_t GetKeptBytes(std::string_view userID) {
        return m_stored
            ->Find("WITH neighbours AS (SELECT user FROM account_origins WHERE address = "
                   "(SELECT address FROM account_origins WHERE user = ?)) "
                   "SELECT (SELECT coalesce(sum(length(replay)), 0) FROM daily_entries WHERE user IN neighbours) + "
                   "(SELECT coalesce(sum(length(document)), 0) FROM documents CROSS JOIN document_bytes "
                   "USING (game, viewer) WHERE user IN neighbours) + "
                   "(SELECT coalesce(sum(length(profile)), 0) FROM users WHERE id IN neighbours)",
                   userID)
            .value()[0]
            .AsLong();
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

// When the disk has no room, a write is refused as a whole with 507 and what was stored stays as it was; once room
// comes back, the same server stores again.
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
                    ++answers[mallory
                                  ->Post("Saves/Commit", Save(fmt::format("Save_{}", version), GetNoise(MAX_SAVE_SIZE)))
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

// The word of so many letters that stands for that number.
std::string GetLongWord(int number) {
    std::string word(32, 'A');
    for (auto letter = word.rbegin(); number > 0; number /= 26, ++letter)
        *letter = static_cast<char>('A' + number % 26);
    return word;
}

// Each word that a player suggests is a row that the server keeps for them. The throw-away accounts that one address
// may make at once, each suggesting as many of the longest words as one may, hold no more of the database than their
// address's allowance lets them, and a new player elsewhere saves as the game does.
TEST_F(ServerDisk, WordSuggestionsAreHeldByTheAllowance) {
    constexpr int64_t BOUND = 1 << 20;
    Start({.m_maxStoredBytes = BOUND});
    LoopbackTransport mallorys("127.0.0.12");
    std::map<int, int> answers;
    for (int account = 0; account < 32 && answers[507] == 0; ++account) {
        const RemotePlayer& mallory = m_accounts.emplace_back(mallorys, m_server->GetUrl());
        for (int word = 0; word < 200; ++word) {
            const Json::Object suggestion{{"word", GetLongWord(account * 200 + word)},
                                          {"suggestionCategory", "ADD_WORD"}};
            ++answers[mallory.Post("SuggestWord", suggestion).m_status];
        }
    }
    EXPECT_GT(answers[200], 0);
    EXPECT_GT(answers[507], 0);
    EXPECT_LE(m_stored->GetUsedBytes(), BOUND);

    LoopbackTransport elsewhere("127.0.0.10");
    const RemotePlayer cleo(elsewhere, m_server->GetUrl());
    EXPECT_EQ(cleo.Post("Saves/Commit", Save("Save_cleo", GetNoise(REAL_SAVE_SIZE))).m_status, 200);
    const Json::Object suggestion{{"word", "GLYPH"}, {"suggestionCategory", "ADD_WORD"}};
    EXPECT_EQ(cleo.Post("SuggestWord", suggestion).m_status, 200);
}

// Shuffles, before the first turn is played, until the log holds about as many actions as the rules take.
void Pad(State& state) {
    while (state.m_gameActions.size() < 3900)
        state.DoGameAction(ShuffleLettersActionData().CreateAction());
}

// A day's replays are held by their players' addresses' allowances, and once the day is over, only those that its
// leaderboard shows are kept, to be watched.
TEST_F(ServerDisk, DailyReplaysAreHeldByTheAllowanceAndOnlyThoseALeaderboardShowsOutliveTheirDay) {
    Start({});
    const auto info = GetTodaysChallenge(*m_ada);
    const auto [padded, paddedScore] = PlayDaily(*m_ada, info, false, Pad);
    ASSERT_GT(padded.Write().size(), 300u << 10);
    // Throw-away accounts of one address that fill most of its allowance with saves, and then send the longest games.
    for (int account = 0; account < 12; ++account) {
        const RemotePlayer& mallory = MakeAccount(32);
        for (int version = 0; version < MAX_SAVE_VERSIONS; ++version)
            mallory.Ask("Saves/Commit", Save(fmt::format("Save_{}", version), GetNoise(MAX_SAVE_SIZE)));
    }
    std::map<int, int> answers;
    const auto [best, bestScore] = PlayDaily(*m_ada, info, true);
    const GenuineTimes times =
        TimeGenuineRequests([&] { EXPECT_EQ(SendDaily(*m_ada, *info, best, bestScore).m_status, 200); },
                            [&] {
                                while (m_accounts.size() < 32) {
                                    const RemotePlayer& mallory = MakeAccount(32);
                                    const auto [game, score] = PlayDaily(mallory, info, false, Pad);
                                    ++answers[SendDaily(mallory, *info, game, score).m_status];
                                    m_clock.Advance(std::chrono::seconds(1));
                                }
                            });
    ExpectUsualTimes(times);
    const std::string& mallorysID = m_accounts.front().m_entry.m_userID;
    EXPECT_GT(answers[200], 0);
    EXPECT_GT(answers[507], 0) << "the address's allowance was full";
    EXPECT_LE(GetCountedBytes(mallorysID), BYTES_PER_ADDRESS);
    EXPECT_EQ(GetCountedBytes(m_ada->m_entry.m_userID), GetKeptBytes(m_ada->m_entry.m_userID))
        << "a better game replaced the player's own";

    // Players of other addresses, enough to leave some of the day's games off its leaderboard.
    for (int account = 0; account < 40; ++account) {
        const RemotePlayer& player = MakeAccount(32);
        const auto [game, score] = PlayDaily(player, info, false);
        EXPECT_EQ(SendDaily(player, *info, game, score).m_status, 200);
        m_clock.Advance(std::chrono::seconds(1));
    }
    const std::string& latestID = m_accounts.back().m_entry.m_userID;
    const int64_t before = GetCountedBytes(latestID);
    EXPECT_EQ(before, GetKeptBytes(latestID));
    m_clock.Advance(std::chrono::days(1));
    const RemotePlayer viewer(m_http, m_server->GetUrl());
    GetTodaysChallenge(viewer);

    const Json::Object yesterday{{"gameAPI", GAME_API_VERSION}, {"dailyChallengeID", info->m_challengeID}};
    const auto shown = FromJsonValue<LeaderboardData>(viewer.Ask("GetDailyLeaderboard", yesterday)).m_entries;
    ASSERT_EQ(shown.size(), 50u);
    const auto watch = [&](const std::string& replayID) {
        Json::Object asked = yesterday;
        asked.emplace_back("replayID", replayID);
        return viewer.Post("WatchDailyChallenge", asked).m_status;
    };
    EXPECT_EQ(watch(shown.back().m_replayID), 200);
    const auto unshown = m_stored->Run("SELECT replay_id FROM daily_entries WHERE user = ?", latestID);
    EXPECT_EQ(watch(unshown.at(0)[0].AsString()), 404);
    EXPECT_LT(GetCountedBytes(latestID), before) << "its bytes are its address's again";
    EXPECT_EQ(GetCountedBytes(latestID), GetKeptBytes(latestID));
}

// A co-op game's document is held by the allowance of the address that sent its latest turn: throw-away accounts that
// befriend each other and begin game after game with the longest logs stop at it, while a genuine player plays on.
TEST_F(ServerDisk, CoopDocumentsAreHeldByTheAllowanceOfTheirSender) {
    Start({});
    LoopbackTransport elsewhere("127.0.0.11");
    const RemotePlayer bram(elsewhere, m_server->GetUrl());
    bram.Befriend(*m_ada);
    std::map<int, int> answers;
    const GenuineTimes times = TimeGenuineRequests(
        [&] {
            EXPECT_THAT(m_ada->Ask("Saves/List")["data"].AsArray(), testing::IsEmpty());
            EXPECT_EQ(m_ada->Ask("GetGamesList")["gameIds"].AsArray().size(), 1);
        },
        [&] {
            // Each new account befriends the first and the one before it, and begins a game with each.
            const RemotePlayer* host = &MakeAccount(32);
            const RemotePlayer* before = host;
            while (m_accounts.size() < 32) {
                const RemotePlayer& mallory = MakeAccount(32);
                for (const RemotePlayer* other : {host, before}) {
                    if (other == before && before == host)
                        continue;
                    mallory.Befriend(*other);
                    ++answers[mallory.Post("InsertGameData", mallory.Play(mallory.GetGameWith(*other), Pad)).m_status];
                }
                before = &mallory;
            }
        });
    ExpectUsualTimes(times);
    const std::string& mallorysID = m_accounts.front().m_entry.m_userID;
    EXPECT_GT(answers[200], 0);
    EXPECT_GT(answers[507], 0) << "the address's allowance was full";
    EXPECT_LE(GetCountedBytes(mallorysID), BYTES_PER_ADDRESS);
    EXPECT_EQ(GetCountedBytes(mallorysID), GetKeptBytes(mallorysID));

    // The genuine players' turns go on, and each document is held by its sender until the next turn replaces it.
    m_ada->Ask("InsertGameData", m_ada->Play(m_ada->GetGameWith(bram)));
    const int64_t withDocument = GetCountedBytes(m_ada->m_entry.m_userID);
    const int64_t without = GetCountedBytes(bram.m_entry.m_userID);
    bram.Ask("InsertGameData", bram.Play(bram.GetGameWith(*m_ada)));
    EXPECT_LT(GetCountedBytes(m_ada->m_entry.m_userID), withDocument);
    EXPECT_GT(GetCountedBytes(bram.m_entry.m_userID), without);
    for (const RemotePlayer* player : {&std::as_const(*m_ada), &bram})
        EXPECT_EQ(GetCountedBytes(player->m_entry.m_userID), GetKeptBytes(player->m_entry.m_userID));
}

// Each viewer of a game fetches a copy of its document. Strangers who are offered a waiting game's seat one after
// another, and leave it at once for the next, keep no copy each: the game has one for its seats and the one it is
// offered to. Each is on an address of their own, since a seat let go is not offered again to its address for a while.
TEST_F(ServerDisk, StrangersOfferedAGamesSeatOneAfterAnotherLeaveNoCopiesOfItsDocument) {
    Start({});
    LoopbackTransport elsewhere("127.0.0.11");
    const RemotePlayer bram(elsewhere, m_server->GetUrl());
    const GameMetaData alone{.m_players = {bram.m_entry, std::nullopt}};
    bram.Ask("InsertGameData", bram.Play(Json::Object{{"gameMetaData", ToJsonValue(alone)}}, Pad));
    const std::string game = GetMetaDataOf(bram.Ask("GetGamesList")["gameIds"].AsArray().at(0)).m_matchmadeID.value();

    int offered = 0;
    const GenuineTimes times = TimeGenuinePlayerDuring([&] {
        while (m_accounts.size() < 40) {
            const RemotePlayer& mallory = MakeAccount(1);
            const Json reply = mallory.Ask("GetMatchmadeGame")["data"];
            GameMetaData left = GetMetaDataOf(reply);
            offered += left.m_matchmadeID == game && !reply["gameUrl"].AsString().empty();
            left.m_state = GameMetaDataState::ABANDONED;
            mallory.Ask("InsertGameData", {{"gameMetaData", ToJsonValue(left)}});
        }
    });
    ExpectUsualTimes(times);
    EXPECT_EQ(offered, 40);
    EXPECT_LE(m_stored->Find("SELECT count(*) FROM objects WHERE game = ?", game).value()[0].AsLong(), 3);
}

// What a player says of themselves, which the games they send bring, is held by their address's allowance too:
// throw-away accounts that pad theirs with characters of no level stop at it, and a profile that takes the place of
// the account's own with one no larger is always kept.
TEST_F(ServerDisk, ProfilesAreHeldByTheAllowance) {
    Start({});
    for (int account = 0; account < 15; ++account) {
        const RemotePlayer& mallory = MakeAccount(32);
        for (int version = 0; version < MAX_SAVE_VERSIONS; ++version)
            mallory.Ask("Saves/Commit", Save(fmt::format("Save_{}", version), GetNoise(MAX_SAVE_SIZE)));
    }
    PlayerEntry entry = m_ada->m_entry;
    for (int character = 0; character < 12000; ++character)
        entry.m_upgradeData.m_characterData[fmt::format("x{}", character)] = 0;
    const Json::Object padded{{"PlayerData", ToJsonValue(entry)}};
    std::map<int, int> answers;
    const GenuineTimes times = TimeGenuinePlayerDuring([&] {
        while (m_accounts.size() < 32) {
            const RemotePlayer& mallory = MakeAccount(32);
            ++answers[mallory.Post("GetMatchmadeGame", padded).m_status];
        }
    });
    ExpectUsualTimes(times);
    EXPECT_GT(answers[200], 0);
    EXPECT_GT(answers[507], 0) << "the address's allowance was full";
    EXPECT_LE(GetCountedBytes(m_accounts.front().m_entry.m_userID), BYTES_PER_ADDRESS);
    const RemotePlayer& kept = m_accounts.at(15);
    EXPECT_GT(
        m_stored->Find("SELECT length(profile) FROM users WHERE id = ?", kept.m_entry.m_userID).value()[0].AsLong(),
        100 << 10);
    EXPECT_EQ(kept.Post("GetMatchmadeGame", padded).m_status, 200);
}

} // namespace
} // namespace glyph
