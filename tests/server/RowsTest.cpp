// What one account may hold in rows that others write for it, attacked through real requests while a genuine player on
// another address plays as usual.
#include "core/Assets.h"
#include "rules/records/ServerRecords.h"
#include "rules/words/WordManager.h"
#include "server/BuiltInServer.h"
#include "server/store/CoopGame.h"
#include "server/store/Players.h"
#include "server/store/Schema.h"
#include "support/AttackedServer.h"
#include "support/GenuineTimes.h"
#include "support/LoopbackPeer.h"
#include "support/ManualClock.h"
#include "support/RemotePlayer.h"
#include "support/TestFiles.h"

#include <gmock/gmock.h>

#include <deque>
#include <mutex>
#include <set>

namespace glyph {
namespace {

class ServerRows : public testing::Test, protected AttackedServer {
protected:
    void SetUp() override { m_bram.Befriend(m_ada); }

    int64_t Count(Sql sql, std::string_view userID) { return m_stored.Find(sql, userID).value()[0].AsLong(); }

    // Throw-away accounts, each from one of the addresses after Mallory's, as many as each may make at once.
    const RemotePlayer& MakeAccount() {
        if (m_accounts.size() % 32 == 0)
            m_addresses.emplace_back(fmt::format("127.0.1.{}", m_addresses.size() + 1));
        return m_accounts.emplace_back(m_addresses.back(), m_server.GetUrl());
    }

    // The genuine player lists their saves and games, as the game does when it opens.
    template <class Attack>
    GenuineTimes TimeGenuinePlayerDuring(Attack attack) {
        return TimeGenuineRequests(
            [&] {
                EXPECT_THAT(m_ada.Ask("Saves/List")["data"].AsArray(), testing::IsEmpty());
                EXPECT_EQ(m_ada.Ask("GetGamesList")["gameIds"].AsArray().size(), 1);
            },
            attack);
    }

    // The player begins a matchmade game that waits for a stranger.
    static void Wait(const RemotePlayer& player) {
        const GameMetaData alone{.m_players = {player.m_entry, std::nullopt}};
        player.Ask("InsertGameData", player.Play(Json::Object{{"gameMetaData", ToJsonValue(alone)}}));
    }

    // The matchmade game whose seat the player is offered, if any.
    static std::string Match(const RemotePlayer& player, std::string* lockTime = nullptr) {
        const Json offered = player.Ask("GetMatchmadeGame")["data"];
        if (lockTime && offered.Find("lockTime"))
            *lockTime = offered["lockTime"].AsString();
        return offered.Find("gameMetaData") ? GetMetaDataOf(offered).m_matchmadeID.value_or("") : std::string();
    }

    RemotePlayer m_bram{m_http, m_server.GetUrl()};
    const RemotePlayer m_mallory{m_mallorysHttp, m_server.GetUrl()};
    std::deque<LoopbackTransport> m_addresses;
    std::deque<RemotePlayer> m_accounts;
};

// Each use of an account's invitation leaves a message for each of its devices: an account keeps only a few devices,
// and a device only its latest few messages, so throw-away accounts that befriend it write only a few rows each.
TEST_F(ServerRows, AnAccountKeepsOnlyAFewDevicesAndEachOnlyItsLatestMessages) {
    const Json::Object adasPhone{{"pushToken", "ada's phone"}};
    m_ada.Ask("SetPushToken", adasPhone);
    m_bram.Ask("DeleteFriendship", m_bram.NameGameWith(m_ada));
    m_bram.Befriend(m_ada);
    const auto token = [](int device) { return Json::Object{{"pushToken", fmt::format("device {}", device)}}; };
    constexpr int DEVICES = 200, FRIENDS = 40;
    std::map<std::string, int> results;
    const GenuineTimes times = TimeGenuinePlayerDuring([&] {
        for (int device = 0; device < DEVICES; ++device)
            m_mallory.Ask("SetPushToken", token(device));
        for (int friendship = 0; friendship < FRIENDS; ++friendship) {
            const Json reply = MakeAccount().Ask("UseInviteLink", {{"inviteID", m_mallory.Invite()}});
            ++results[ToString(InviteLinkResult::ReadReply(reply.Write()).m_result)];
        }
    });
    ExpectUsualTimes(times);
    EXPECT_EQ(results["SUCCESS"], FRIENDS);
    const std::string& malloryID = m_mallory.m_entry.m_userID;
    EXPECT_EQ(Count("SELECT count(*) FROM devices WHERE user = ?", malloryID), DEVICES_PER_ACCOUNT);
    EXPECT_EQ(Count("SELECT count(*) FROM messages CROSS JOIN devices ON device = digest WHERE user = ?", malloryID),
              DEVICES_PER_ACCOUNT * MESSAGES_PER_DEVICE);
    EXPECT_EQ(m_stored.Find("SELECT count(*) FROM messages").value()[0].AsLong(),
              DEVICES_PER_ACCOUNT * MESSAGES_PER_DEVICE + 1)
        << "none are left for the devices that were replaced";

    // The newest device has the latest messages, and the one registered longest ago none.
    EXPECT_EQ(m_mallory.Ask("Push/Poll", token(DEVICES - 1))["data"].AsArray().size(), MESSAGES_PER_DEVICE);
    EXPECT_THAT(m_mallory.Ask("Push/Poll", token(0))["data"].AsArray(), testing::IsEmpty());
    // Registered again, a device is the newest, and another makes way for the next.
    const int kept = DEVICES - DEVICES_PER_ACCOUNT;
    m_mallory.Ask("SetPushToken", token(kept));
    m_mallory.Ask("SetPushToken", token(DEVICES));
    EXPECT_EQ(m_stored
                  .Find("SELECT count(*) FROM devices WHERE digest = ?",
                        EncodeHex(GetSha256(malloryID + fmt::format("device {}", kept))))
                  .value()[0]
                  .AsLong(),
              1);
    EXPECT_EQ(Count("SELECT count(*) FROM devices WHERE user = ?", malloryID), DEVICES_PER_ACCOUNT);

    // The genuine player's message waited for them all along.
    const Json adas = m_ada.Ask("Push/Poll", adasPhone)["data"];
    ASSERT_EQ(adas.AsArray().size(), 1);
    EXPECT_EQ(adas.AsArray()[0]["title"].AsString(), "Friend Added");

    // A message past its lifetime is dropped when the next is written, whether or not its device polls.
    m_clock.Advance(MESSAGE_LIFETIME + std::chrono::seconds(1));
    MakeAccount().Ask("UseInviteLink", {{"inviteID", m_mallory.Invite()}});
    EXPECT_EQ(Count("SELECT count(*) FROM messages CROSS JOIN devices ON device = digest WHERE user = ?", malloryID),
              DEVICES_PER_ACCOUNT);
}

// Each installation that binds its platform's secret to an account is a row of it: an account keeps only a few of
// one platform's, the newest bound, and binding one again keeps it.
TEST_F(ServerRows, AnAccountKeepsOnlyAFewOfAPlatformsInstallations) {
    const auto installation = [](int number) {
        return Json::Object{{"provider", "playgames"}, {"secret", fmt::format("installation {:024}", number)}};
    };
    constexpr int INSTALLATIONS = 300, KEPT = 8;
    const GenuineTimes times = TimeGenuinePlayerDuring([&] {
        for (int number = 0; number < INSTALLATIONS; ++number)
            m_mallory.Ask("Auth/Bind", installation(number));
    });
    ExpectUsualTimes(times);
    const std::string& malloryID = m_mallory.m_entry.m_userID;
    EXPECT_EQ(Count("SELECT count(*) FROM identities WHERE user = ? AND provider = 'playgames'", malloryID), KEPT);

    const auto signIn = [&](int number) {
        return m_mallory.Ask("Auth/SignIn", installation(number))["user"]["uid"].AsString();
    };
    m_mallory.Ask("Auth/Bind", installation(INSTALLATIONS - KEPT));
    m_mallory.Ask("Auth/Bind", installation(INSTALLATIONS));
    EXPECT_EQ(signIn(INSTALLATIONS - KEPT), malloryID) << "bound again, it stays";
    EXPECT_EQ(signIn(INSTALLATIONS - 1), malloryID);
    EXPECT_NE(signIn(INSTALLATIONS - KEPT + 1), malloryID) << "the one bound longest ago made way";
    EXPECT_NE(signIn(0), malloryID);
    EXPECT_EQ(Count("SELECT count(*) FROM identities WHERE user = ? AND provider = 'playgames'", malloryID), KEPT);
}

// Devices and messages kept before they were bounded are brought within the bounds when the server starts.
TEST(StoredRows, DevicesAndMessagesKeptBeforeAreBoundedAtStart) {
    TemporaryFolder folder;
    const auto file = folder.GetPath() / GameServer::DATABASE_FILE;
    {
        Database database(file, SCHEMA);
        for (int device = 0; device < 3 * DEVICES_PER_ACCOUNT; ++device) {
            database.Run("INSERT INTO devices VALUES (?, 'mallory')", fmt::format("device {}", device));
            for (int message = 0; message < 2 * MESSAGES_PER_DEVICE; ++message) {
                database.Run("INSERT INTO messages VALUES (?, ?, 'Friend Added', '', 0)",
                             fmt::format("device {}", device), fmt::format("link {}", message));
            }
        }
        database.Run("INSERT INTO devices VALUES ('ada', 'ada')");
    }
    Database database(file, SCHEMA);
    EXPECT_EQ(database.Find("SELECT count(*) FROM devices WHERE user = 'mallory'").value()[0].AsLong(),
              DEVICES_PER_ACCOUNT);
    EXPECT_TRUE(database.Find("SELECT 1 FROM devices WHERE digest = 'ada'"));
    const auto latest = database.Find("SELECT min(link), count(*) FROM messages WHERE device = ?",
                                      fmt::format("device {}", 3 * DEVICES_PER_ACCOUNT - 1));
    EXPECT_EQ(latest.value()[0].AsString(), fmt::format("link {}", MESSAGES_PER_DEVICE));
    EXPECT_EQ(latest.value()[1].AsLong(), MESSAGES_PER_DEVICE);
    EXPECT_EQ(database.Find("SELECT count(*) FROM messages").value()[0].AsLong(),
              DEVICES_PER_ACCOUNT * MESSAGES_PER_DEVICE);
}

// Each friend is a game in every games list that the player asks for, which holds the database while it is written:
// throw-away accounts from many addresses befriend one account only so far, and its lists, asked for many at once,
// keep no one else waiting.
TEST_F(ServerRows, AnAccountHasOnlySoManyFriendsAndItsListsKeepNoOneWaiting) {
    const auto use = [](const RemotePlayer& player, const std::string& invitation) {
        const Json reply = player.Ask("UseInviteLink", {{"inviteID", invitation}});
        return InviteLinkResult::ReadReply(reply.Write()).m_result;
    };
    std::map<InviteResultState, int> results;
    std::atomic<size_t> longest = 0;
    const GenuineTimes times = TimeGenuinePlayerDuring([&] {
        for (int friendship = 0; friendship < FRIENDS_PER_ACCOUNT + 10; ++friendship)
            ++results[use(MakeAccount(), m_mallory.Invite())];
        std::vector<std::jthread> lists;
        for (int thread = 0; thread < 16; ++thread) {
            lists.emplace_back([&] {
                for (int list = 0; list < 10; ++list) {
                    const size_t size = m_mallory.Post("GetGamesList").m_text.size();
                    for (size_t seen = longest; seen < size && !longest.compare_exchange_weak(seen, size);)
                        ;
                }
            });
        }
    });
    ExpectUsualTimes(times);
    EXPECT_EQ(results[InviteResultState::SUCCESS], FRIENDS_PER_ACCOUNT);
    EXPECT_EQ(results[InviteResultState::FAIL_INVITE_LINK_FULL], 10);
    const std::string& malloryID = m_mallory.m_entry.m_userID;
    EXPECT_EQ(Count("SELECT count(*) FROM games WHERE first = ?1 OR second = ?1", malloryID), FRIENDS_PER_ACCOUNT);
    EXPECT_EQ(m_mallory.Ask("GetGamesList")["gameIds"].AsArray().size(), FRIENDS_PER_ACCOUNT);
    EXPECT_LT(longest.load(), 200u << 10);

    // Nor may the full account befriend anyone else.
    EXPECT_EQ(use(m_mallory, m_ada.Invite()), InviteResultState::FAIL_INVITE_LINK_FULL);
    // A player who has room makes friends as before.
    EXPECT_EQ(use(m_accounts.back(), m_ada.Invite()), InviteResultState::SUCCESS);
}

// A profile as large as one may be, padded with characters of no level, which no name plate shows.
PlayerEntry MakePaddedProfile() {
    PlayerEntry profile;
    for (int character = 0; ToJson(profile).size() < (124 << 10);) {
        for (const int last = character + 64; character < last; ++character)
            profile.m_upgradeData.m_characterData[fmt::format("{:0>64}", character)] = 0;
    }
    return profile;
}

// Each game in a games list carries its partner's profile, which partners may pad to the most that one may hold: an
// account whose friends padded theirs asks for its list again and again, from as many workers as its address has, and
// the database, which a genuine player's every request waits for, is held for only a little of each list.
TEST_F(ServerRows, AGamesListOfPaddedProfilesHoldsTheDatabaseOnlyBriefly) {
    constexpr int FRIENDS = 40;
    const Json padded = ToJsonValue(MakePaddedProfile());
    for (int friendship = 0; friendship < FRIENDS; ++friendship) {
        const RemotePlayer& padder = MakeAccount();
        padder.Ask("GetMatchmadeGame", {{"PlayerData", padded}});
        padder.Ask("UseInviteLink", {{"inviteID", m_mallory.Invite()}});
    }
    std::mutex listed;
    std::vector<std::chrono::milliseconds> listTimes;
    size_t longest = 0;
    const GenuineTimes times = TimeGenuinePlayerDuring([&] {
        std::vector<std::jthread> lists;
        for (int thread = 0; thread < 4; ++thread) {
            lists.emplace_back([&] {
                for (int list = 0; list < 3; ++list) {
                    const auto start = std::chrono::steady_clock::now();
                    const size_t size = m_mallory.Post("GetGamesList").m_text.size();
                    const auto took =
                        std::chrono::ceil<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
                    const std::scoped_lock lock(listed);
                    listTimes.push_back(took);
                    longest = std::max(longest, size);
                }
            });
        }
    });
    std::ranges::sort(listTimes);
    const auto listTime = listTimes[listTimes.size() / 2];
    ExpectUsualTimes(times);
    EXPECT_GT(longest, FRIENDS * (96u << 10));
    // A genuine request waits for no more than what a list holds the database for, which is a small part of its time.
    EXPECT_LT(times.m_underAttack.back(), listTime / 4) << "a list took " << listTime.count() << " ms";

    // Each game still carries its partner, a friend, with their whole profile.
    const Json list = m_mallory.Ask("GetGamesList");
    ASSERT_EQ(list["gameIds"].AsArray().size(), FRIENDS);
    for (const Json& game : list["gameIds"].AsArray()) {
        const GameMetaData metaData = GetMetaDataOf(game);
        const PlayerEntry* partner = metaData.GetOtherPlayer(m_mallory.m_entry.m_userID);
        ASSERT_NE(partner, nullptr);
        EXPECT_TRUE(partner->m_isFriend);
        EXPECT_FALSE(partner->m_displayName.empty());
        EXPECT_GT(ToJson(*partner).size(), 120u << 10);
    }
}

// Accounts that never play can hold the seats of waiting games for others of theirs: the accounts made from one
// address hold only a few, and a stranger is offered the newest seat that nobody holds, however many newer are held.
TEST_F(ServerRows, SeatsHeldByAccountsThatNeverPlayKeepNoStrangerFromAGenuineGame) {
    const auto wait = [](const RemotePlayer& player) { Wait(player); };
    const auto match = [](const RemotePlayer& player) { return Match(player); };
    const RemotePlayer cleo(m_http, m_server.GetUrl());
    wait(cleo);
    const std::string cleosGame =
        GetMetaDataOf(cleo.Ask("GetGamesList")["gameIds"].AsArray().at(0)).m_matchmadeID.value();

    // More waiting games than are read at a time, begun after Cleo's by players of other addresses, and once the seats
    // that beginning them offered are free again, each held by a throw-away account of another: two from each
    // address, where the third from one is refused.
    for (int maker = 0; maker < 11; ++maker) {
        LoopbackTransport& http = m_addresses.emplace_back(fmt::format("127.0.7.{}", maker + 1));
        const RemotePlayer& player = m_accounts.emplace_back(http, m_server.GetUrl());
        for (int game = 0; game < 3; ++game)
            wait(player);
    }
    m_clock.Advance(std::chrono::minutes(31));
    std::vector<std::string> held;
    int refused = 0;
    const GenuineTimes times = TimeGenuinePlayerDuring([&] {
        for (int address = 0; address < 17; ++address) {
            LoopbackTransport& http = m_addresses.emplace_back(fmt::format("127.0.2.{}", address + 1));
            for (int holder = 0; holder < (address == 0 ? 3 : address == 16 ? 1 : 2); ++holder) {
                const std::string game = match(m_accounts.emplace_back(http, m_server.GetUrl()));
                if (game.empty())
                    ++refused;
                else
                    held.push_back(game);
            }
        }
    });
    ExpectUsualTimes(times);
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(held.size(), 33);
    EXPECT_THAT(held, testing::Not(testing::Contains(cleosGame)));
    EXPECT_EQ(match(m_bram), cleosGame);
}

// Throw-away accounts of one address, made as fast as it may make them, each begin as many waiting games as one may,
// more of them together than are read for a stranger. None is refused, but only the address's newest few come before
// the games of other addresses, so strangers who ask one after another soon come to the genuine game that waited
// before them all, and after it to the address's older games.
TEST_F(ServerRows, WaitingGamesOfOneAddresssAccountsKeepNoStrangerFromAnotherAddresssGame) {
    const RemotePlayer cleo(m_http, m_server.GetUrl());
    Wait(cleo);
    const std::string cleosGame =
        GetMetaDataOf(cleo.Ask("GetGamesList")["gameIds"].AsArray().at(0)).m_matchmadeID.value();

    std::map<int, int> begun;
    // Mallory's own is one of those it may make at once.
    for (int account = 0; account < 90; ++account) {
        if (account >= 31)
            m_clock.Advance(std::chrono::minutes(10));
        const RemotePlayer& player = m_accounts.emplace_back(m_mallorysHttp, m_server.GetUrl());
        const GameMetaData own{.m_players = {player.m_entry, std::nullopt}};
        for (int game = 0; game < 3; ++game)
            ++begun[player.Post("InsertGameData", player.Play(Json::Object{{"gameMetaData", ToJsonValue(own)}}))
                        .m_status];
    }
    EXPECT_EQ(begun[200], 270);
    // The seats that beginning them offered are free again.
    m_clock.Advance(std::chrono::minutes(31));

    // Each stranger plays the first turn of the game they are offered, as a genuine one would.
    std::vector<std::string> offered;
    for (int stranger = 0; stranger < 12; ++stranger) {
        LoopbackTransport& http = m_addresses.emplace_back(fmt::format("127.0.4.{}", stranger + 1));
        const RemotePlayer& player = m_accounts.emplace_back(http, m_server.GetUrl());
        const Json game = player.Ask("GetMatchmadeGame")["data"];
        offered.push_back(game.Find("gameMetaData") ? GetMetaDataOf(game).m_matchmadeID.value_or("") : "");
        if (!offered.back().empty())
            player.Ask("InsertGameData", player.Play(game));
    }
    ASSERT_THAT(offered, testing::Contains(cleosGame));
    EXPECT_LE(std::ranges::find(offered, cleosGame) - offered.begin(), WAITING_GAMES_FIRST_FROM_ADDRESS);
    EXPECT_THAT(offered, testing::Not(testing::Contains(""))) << "the address's older games are offered after it";
    EXPECT_EQ(std::set(offered.begin(), offered.end()).size(), offered.size());
}

// What it costs to put an address's games behind the others: a stranger must really take, and play the first turn of,
// as many of them as come first from it. Its next game then waits behind an older one of another address, and is still
// offered once nothing else is free.
TEST_F(ServerRows, PlayingTheFirstTurnsOfAnAddresssGamesPutsItsNextOnlyBehindOthers) {
    const auto begin = [](const RemotePlayer& player) {
        Wait(player);
        return GetMetaDataOf(player.Ask("GetGamesList")["gameIds"].AsArray().at(0)).m_matchmadeID.value();
    };
    const auto join = [&](std::string_view address) -> const RemotePlayer& {
        return m_accounts.emplace_back(m_addresses.emplace_back(std::string(address)), m_server.GetUrl());
    };
    const std::string older = begin(join("127.0.6.1"));
    LoopbackTransport& household = m_addresses.emplace_back("127.0.6.2");
    std::vector<std::string> households;
    for (int player = 0; player <= WAITING_GAMES_FIRST_FROM_ADDRESS; ++player)
        households.push_back(begin(m_accounts.emplace_back(household, m_server.GetUrl())));
    // The seats that beginning them offered are free again.
    m_clock.Advance(std::chrono::minutes(31));

    // One hostile address's accounts take the household's newest, one after another, and play their first turns.
    LoopbackTransport& hostile = m_addresses.emplace_back("127.0.6.3");
    std::vector<std::string> taken;
    for (int take = 0; take < WAITING_GAMES_FIRST_FROM_ADDRESS; ++take) {
        const RemotePlayer& taker = m_accounts.emplace_back(hostile, m_server.GetUrl());
        const Json offered = taker.Ask("GetMatchmadeGame")["data"];
        ASSERT_TRUE(offered.Find("gameMetaData"));
        taken.push_back(GetMetaDataOf(offered).m_matchmadeID.value());
        taker.Ask("InsertGameData", taker.Play(offered));
    }
    EXPECT_EQ(taken, std::vector(households.rbegin(), households.rbegin() + WAITING_GAMES_FIRST_FROM_ADDRESS));

    EXPECT_EQ(Match(join("127.0.6.4")), older) << "the household's last waits behind another address's older game";
    EXPECT_EQ(Match(join("127.0.6.5")), households.front()) << "and is offered once nothing else is free";
}

// Players behind one shared address leave more games waiting than come first from an address: each is begun, a new
// player behind the same address is offered a neighbour's, strangers from elsewhere are offered all the others one
// after another, and a stranger's own game is offered to the next player behind the address.
TEST_F(ServerRows, PlayersBehindOneAddressFindEachOthersGamesAndStrangersAreOfferedThemAll) {
    LoopbackTransport& shared = m_addresses.emplace_back("127.0.5.1");
    const auto join = [&](LoopbackTransport& http) -> const RemotePlayer& {
        return m_accounts.emplace_back(http, m_server.GetUrl());
    };
    std::set<std::string> waiting;
    for (int player = 0; player < WAITING_GAMES_FIRST_FROM_ADDRESS + 3; ++player) {
        const RemotePlayer& neighbour = join(shared);
        const GameMetaData alone{.m_players = {neighbour.m_entry, std::nullopt}};
        ASSERT_EQ(neighbour.Post("InsertGameData", neighbour.Play(Json::Object{{"gameMetaData", ToJsonValue(alone)}}))
                      .m_status,
                  200);
        waiting.insert(GetMetaDataOf(neighbour.Ask("GetGamesList")["gameIds"].AsArray().at(0)).m_matchmadeID.value());
    }
    // The seats that beginning them offered are free again.
    m_clock.Advance(std::chrono::minutes(31));

    const RemotePlayer& next = join(shared);
    const Json offered = next.Ask("GetMatchmadeGame")["data"];
    ASSERT_TRUE(offered.Find("gameMetaData"));
    const std::string taken = GetMetaDataOf(offered).m_matchmadeID.value();
    ASSERT_EQ(waiting.erase(taken), 1);
    next.Ask("InsertGameData", next.Play(offered));

    std::set<std::string> strangers;
    for (size_t stranger = 0; stranger < waiting.size(); ++stranger) {
        LoopbackTransport& http = m_addresses.emplace_back(fmt::format("127.0.5.{}", stranger + 2));
        strangers.insert(Match(join(http)));
    }
    EXPECT_EQ(strangers, waiting);

    LoopbackTransport& elsewhere = m_addresses.emplace_back("127.0.5.100");
    const RemotePlayer& stranger = join(elsewhere);
    EXPECT_EQ(Match(stranger), "") << "every game of the address is held";
    Wait(stranger);
    const std::string strangersGame =
        GetMetaDataOf(stranger.Ask("GetGamesList")["gameIds"].AsArray().at(0)).m_matchmadeID.value();
    EXPECT_EQ(Match(join(shared)), strangersGame);
}

// A stored file from before the newest of each address came first: one address's games, many more than are read for
// a stranger, waited after a genuine player's and an old account's. When the server starts they join in the order that
// they began, the newest few of each address first, so the genuine games are offered within a few asks; and asking,
// beginning another game of that address and taking one take as long with a hundred thousand of them as with a
// hundred.
TEST(StoredRows, GamesThatWaitedBeforeAreOfferedByAddressAndAnAskReadsOnlyAFew) {
    const ScopedWordList words(Assets::Read(WordManager::WORD_LIST_ASSET));
    struct Played {
        std::vector<std::string> m_offered;
        // Each one's time, the quickest first.
        std::vector<std::chrono::milliseconds> m_asks, m_takes;
    };
    const auto play = [](int flood) {
        TemporaryFolder folder;
        ManualClock clock;
        LoopbackTransport mallorysHttp("127.0.0.9");
        std::optional<RemotePlayer> mallory;
        std::optional<BuiltInServer> server(std::in_place, folder.GetPath(), clock, 1);
        mallory.emplace(mallorysHttp, server->GetUrl());
        server.reset();
        {
            Database stored(folder.GetPath() / GameServer::DATABASE_FILE, SCHEMA);
            DatabaseTransaction transaction(stored);
            for (const char* player : {"old", "cleo"}) {
                const CoopGame game{.m_key = player, .m_isMatchmade = true, .m_seats = {player, ""}};
                stored.Run("INSERT INTO users (id, name) VALUES (?, ?)", player, player);
                stored.Run("INSERT INTO games VALUES (?, ?, '', ?)", game.m_key, player, ToJson(game));
            }
            stored.Run("INSERT INTO account_origins VALUES ('cleo', 'address:cleo')");
            // Mallory's address made every account of the flood, which has three games each, as many as one may.
            stored.Run(
                "WITH RECURSIVE made(number) AS (SELECT 0 UNION ALL SELECT number + 1 FROM made "
                "WHERE number < ?) INSERT INTO users (id, name) SELECT 'mallory ' || number, 'Mallory' FROM made",
                flood / 3);
            stored.Run("INSERT INTO account_origins SELECT id, (SELECT address FROM account_origins WHERE user = ?) "
                       "FROM users WHERE name = 'Mallory'",
                       mallory->m_entry.m_userID);
            stored.Run("WITH RECURSIVE made(number, player) AS (SELECT 0, 'mallory 0' UNION ALL SELECT number + 1, "
                       "'mallory ' || ((number + 1) / 3) FROM made WHERE number < ?) INSERT INTO games SELECT "
                       "'flood ' || number, player, '', json_object('key', 'flood ' || number, 'isMatchmade', "
                       "json('true'), 'seats', json_array(player, '')) FROM made",
                       flood - 1);
            stored.Run("DELETE FROM waiting_games");
            transaction.Commit();
        }
        server.emplace(folder.GetPath(), clock, 1);
        mallory->m_url = server->GetUrl();

        std::deque<LoopbackTransport> addresses;
        Played played;
        const auto timed = [](std::vector<std::chrono::milliseconds>& times, const auto& request) {
            const auto start = std::chrono::steady_clock::now();
            const Json reply = request();
            times.push_back(std::chrono::ceil<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start));
            return reply;
        };
        const auto stranger = [&]() -> RemotePlayer {
            return {addresses.emplace_back(fmt::format("127.0.6.{}", addresses.size() + 1)), server->GetUrl()};
        };
        for (int asked = 0; asked < 12; ++asked) {
            const RemotePlayer player = stranger();
            const Json reply = timed(played.m_asks, [&] { return player.Ask("GetMatchmadeGame")["data"]; });
            played.m_offered.push_back(GetMetaDataOf(reply).m_matchmadeID.value_or(""));
        }
        // Mallory's newest is offered, and a stranger takes it.
        const GameMetaData alone{.m_players = {mallory->m_entry, std::nullopt}};
        for (int game = 0; game < 5; ++game) {
            mallory->Ask("InsertGameData", mallory->Play(Json::Object{{"gameMetaData", ToJsonValue(alone)}}));
            const RemotePlayer player = stranger();
            const Json reply = timed(played.m_asks, [&] { return player.Ask("GetMatchmadeGame")["data"]; });
            EXPECT_EQ(GetMetaDataOf(reply).GetOtherPlayer(player.m_entry.m_userID)->m_userID,
                      mallory->m_entry.m_userID);
            timed(played.m_takes, [&] { return player.Ask("InsertGameData", player.Play(reply)); });
        }
        std::ranges::sort(played.m_asks);
        std::ranges::sort(played.m_takes);
        return played;
    };
    const Played few = play(100), many = play(100'000);
    for (const auto& offered : {few.m_offered, many.m_offered}) {
        EXPECT_THAT(std::vector(offered.begin(), offered.begin() + WAITING_GAMES_FIRST_FROM_ADDRESS + 2),
                    testing::IsSupersetOf({"cleo", "old"}));
        EXPECT_THAT(offered, testing::Not(testing::Contains("")));
    }
    ExpectUsualTimes({.m_alone = few.m_asks, .m_underAttack = many.m_asks});
    ExpectUsualTimes({.m_alone = few.m_takes, .m_underAttack = many.m_takes});
}

// A stranger's hold on a seat is not renewed by their asking again, so a hostile player who asks every so often keeps
// no genuine game from its partner: once the hold lapses unplayed, or they let it go, the game goes to the next
// stranger and not again to them, nor to another account of their address. A genuine stranger who asks again while
// playing keeps their seat and takes it.
TEST_F(ServerRows, ASeatHeldByAskingAgainLapsesAndGoesToTheNextStranger) {
    const RemotePlayer cleo(m_http, m_server.GetUrl()), dora(m_http, m_server.GetUrl());
    const RemotePlayer malloryAgain(m_mallorysHttp, m_server.GetUrl());
    m_addresses.emplace_back("127.0.3.1");
    m_addresses.emplace_back("127.0.3.2");
    const RemotePlayer stranger(m_addresses[0], m_server.GetUrl()), another(m_addresses[1], m_server.GetUrl());
    Wait(cleo);
    const std::string cleosGame =
        GetMetaDataOf(cleo.Ask("GetGamesList")["gameIds"].AsArray().at(0)).m_matchmadeID.value();

    std::string offeredFor, askedAgainFor, strangersFor, strangerAgainFor;
    std::vector<std::string> malloryLater;
    std::string strangerFirst, strangerAgain, anotherOffered, afterLettingGo, dorasGame;
    const GenuineTimes times = TimeGenuinePlayerDuring([&] {
        EXPECT_EQ(Match(m_mallory, &offeredFor), cleosGame);
        EXPECT_EQ(Match(stranger), "");
        m_clock.Advance(std::chrono::seconds(65));
        EXPECT_EQ(Match(m_mallory, &askedAgainFor), cleosGame);
        // Across the hold and after it, every ten minutes, from the account and from another of its address.
        for (int ask = 0; ask < 3; ++ask) {
            m_clock.Advance(std::chrono::minutes(10));
            malloryLater.push_back(Match(ask % 2 == 0 ? m_mallory : malloryAgain));
        }
        malloryLater.push_back(Match(malloryAgain));
        strangerFirst = Match(stranger, &strangersFor);
        m_clock.Advance(std::chrono::minutes(15));
        const Json playing = stranger.Ask("GetMatchmadeGame")["data"];
        ASSERT_TRUE(playing.Find("gameMetaData"));
        strangerAgain = GetMetaDataOf(playing).m_matchmadeID.value_or("");
        strangerAgainFor = playing["lockTime"].AsString();
        m_clock.Advance(std::chrono::minutes(2));
        stranger.Ask("InsertGameData", stranger.Play(playing));

        // One who lets the seat go at once is not offered it again either.
        Wait(dora);
        dorasGame = GetMetaDataOf(dora.Ask("GetGamesList")["gameIds"].AsArray().at(0)).m_matchmadeID.value();
        GameMetaData letGo = GetMetaDataOf(m_mallory.Ask("GetMatchmadeGame")["data"]);
        EXPECT_EQ(letGo.m_matchmadeID, dorasGame);
        letGo.m_state = GameMetaDataState::ABANDONED;
        m_mallory.Ask("InsertGameData", {{"gameMetaData", ToJsonValue(letGo)}});
        afterLettingGo = Match(m_mallory) + Match(malloryAgain);
        anotherOffered = Match(another);
    });
    ExpectUsualTimes(times);
    EXPECT_EQ(askedAgainFor, offeredFor);
    EXPECT_EQ(malloryLater, (std::vector<std::string>{cleosGame, "", "", ""}));
    EXPECT_EQ(strangerFirst, cleosGame);
    EXPECT_EQ(strangerAgain, cleosGame);
    EXPECT_EQ(strangerAgainFor, strangersFor);
    EXPECT_EQ(GetMetaDataOf(cleo.Ask("GetGamesList")["gameIds"].AsArray().at(0))
                  .GetOtherPlayer(cleo.m_entry.m_userID)
                  ->m_userID,
              stranger.m_entry.m_userID);
    EXPECT_EQ(afterLettingGo, "");
    EXPECT_EQ(anotherOffered, dorasGame);
}

// Two accounts that seat each other in game after game and take one turn in each would put ever more in their games
// lists: a player is in only so many running matchmade games, and is then offered no seat and may begin no game.
TEST_F(ServerRows, APlayerIsInOnlySoManyMatchmadeGames) {
    const RemotePlayer cleo(m_mallorysHttp, m_server.GetUrl());
    const GameMetaData alone{.m_players = {m_mallory.m_entry, std::nullopt}};
    const Json::Object waiting{{"gameMetaData", ToJsonValue(alone)}};
    std::map<int, int> begun;
    int seated = 0;
    const GenuineTimes times = TimeGenuinePlayerDuring([&] {
        for (int round = 0; round < 25; ++round) {
            for (int game = 0; game < 3; ++game)
                ++begun[m_mallory.Post("InsertGameData", m_mallory.Play(waiting)).m_status];
            for (int game = 0; game < 3; ++game) {
                const Json offered = cleo.Ask("GetMatchmadeGame")["data"];
                if (!offered.Find("gameMetaData"))
                    break;
                cleo.Ask("InsertGameData", cleo.Play(offered));
                ++seated;
            }
        }
    });
    ExpectUsualTimes(times);
    EXPECT_EQ(seated, 50);
    EXPECT_EQ(begun[200], 50);
    EXPECT_GT(begun[409], 0);
    EXPECT_EQ(m_mallory.Ask("GetGamesList")["gameIds"].AsArray().size(), 50);
}

} // namespace
} // namespace glyph
