/*
 * Runs the built-in server for real and talks to it over HTTP as one or more signed-in players,
 * then checks the statuses and reply bodies that come back. Turns and whole games are played
 * locally with the game's own rules, then posted as they are or with one part altered, and read
 * back as the sender or another player would see them. Time comes from a manual clock shared with
 * the server, so expiries, waits and changes of day happen when a test advances it. Within a test
 * the requests build on one another: refused ones often go first, and a genuine one after them
 * shows that they left nothing behind.
 */
#include "core/Assets.h"
#include "core/ServiceProtocol.h"
#include "platform/desktop/CurlTransport.h"
#include "rules/actions/LetterActions.h"
#include "rules/records/DailyChallengeID.h"
#include "rules/records/LeaderboardData.h"
#include "rules/records/Mission.h"
#include "rules/records/ServerRecords.h"
#include "rules/solvers/StateValidator.h"
#include "rules/words/WordManager.h"
#include "server/BuiltInServer.h"
#include "server/store/Storage.h"
#include "support/DailyGame.h"
#include "support/GenuineTimes.h"
#include "support/LoopbackPeer.h"
#include "support/ManualClock.h"
#include "support/RemotePlayer.h"
#include "support/SaveBodies.h"
#include "support/TestFiles.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <deque>
#include <functional>

namespace glyph {
namespace {

using enum GameMetaDataState;
using testing::HasSubstr;
using testing::Not;

// Members are built in the order they stand in and destroyed in reverse, and the order matters:
// the server needs its folder and clock, the players need the server's URL and the transport, and
// the folder must outlast the server that stores in it. A new fixture is made for each test, so no
// account or game passes from one test to the next.
class ServerActionsTest : public testing::Test {
protected:
    // Declared first, so the words are there before the server and the players are built and until
    // both are gone. Games played here in the test process spell from them.
    const ScopedWordList m_words{Assets::Read(WordManager::WORD_LIST_ASSET)};

    // A copy is returned, as the list belongs to a reply that is gone after this statement. An
    // empty list makes at() throw, so the calling test fails here instead of going on with
    // nothing.
    static Json GetFirstGame(const RemotePlayer& player) {
        return player.Ask("GetGamesList")["gameIds"].AsArray().at(0);
    }
    // Asking has effects as well as an answer. The profile sent along is stored, and a seat that
    // is offered is held for this player, so a second stranger who asks finds it taken. When there
    // is no seat to offer, the reply's gameMetaData is null.
    static Json Match(const RemotePlayer& player) {
        return player.Ask("GetMatchmadeGame", {{"PlayerData", ToJsonValue(player.m_entry)}})["data"];
    }
    // A whole game of Zen, played to its end as the end screen reports it.
    static std::shared_ptr<State> PlayZen(const RemotePlayer& player, bool spells) {
        // The game is made from this player's own entry, so its document names them as its player.
        // Reported by anybody else, it is refused with 403.
        const LocalUser you{player.m_entry};
        const Loadout loadout;
        GameLoadingData game{.m_gameMode = GameMode::ZEN, .m_gameMetaData = you.CreateSoloMetaData()};
        const auto state = CreateNewGame(you, game, &loadout);
        while (!state->GetIsGameEnding()) {
            // Each pass has to use up a turn, or the loop would not end. Without spells every turn
            // is ended with no word played, which still finishes the game but scores less; tests
            // that need a better and a worse game of the same player rely on the difference.
            if (spells)
                WordSeeker(1).PlayTurn(*state);
            else
                state->DoEndTurnAction();
        }
        return state;
    }
    static HttpResponse ReportScore(const RemotePlayer& player, std::string_view leaderboard, int64_t score,
                                    const Json& game) {
        // Score and game go as separate members, so a test can make them disagree. The response is
        // handed back unchecked because many callers expect a refusal.
        return player.Post("Scores/Report", {{"leaderboard", leaderboard}, {"score", score}, {"gameData", game}});
    }

    TemporaryFolder m_folder;
    ManualClock m_clock;
    // The last argument seeds the server. With the same seed and a fresh folder it gives its first
    // player the same id each time, so runs can be repeated.
    BuiltInServer m_server{m_folder.GetPath(), m_clock, 1};
    CurlTransport m_http;
    // Constructing a player signs in a new account with the server, so m_entry already holds a
    // user id and a display name when a test begins.
    RemotePlayer m_ada{m_http, m_server.GetUrl()};
    RemotePlayer m_bram{m_http, m_server.GetUrl()};
};

// The server plays each turn again with the rules, and takes neither its score nor its turns on the sender's word.
TEST_F(ServerActionsTest, ATurnThatClaimsMoreThanItsMovesGaveIsRefused) {
    m_ada.Befriend(m_bram);
    // Play gives back the body of a request and sends nothing. One genuine turn can therefore be
    // altered in several ways, each starting from the same body, and still be sent untouched at
    // the end.
    const Json::Object turn = m_ada.Play(m_ada.GetGameWith(m_bram));
    const auto with = [&](std::string_view key, const Json& value) {
        Json::Object changed = turn;
        // The key has to be in the body already: the iterator is used without a check, and a
        // missing member is not added.
        std::ranges::find(changed, key, &Json::Object::value_type::first)->second = value;
        return changed;
    };
    auto claim = GetMetaDataOf(Json(turn));
    // Taken before the claim is altered, as the last check compares it with what the partner is
    // shown.
    const int64_t score = claim.m_currentScore;
    // Turns and points are raised in the metadata alone. The game sent beside it stays genuine, so
    // the refusal comes from the two not agreeing.
    claim.m_turnsRemaining = 50;
    claim.m_currentScore = 999'999;
    EXPECT_EQ(m_ada.Post("InsertGameData", with("gameMetaData", ToJsonValue(claim, JsonForm::COMPLETE))).m_status, 409);
    Json document = Json(turn)["gameData"];
    document.Set("m_score", 999'000);
    EXPECT_EQ(m_ada.Post("InsertGameData", with("gameData", document)).m_status, 409);
    // The actions are read out before the document is set back to the genuine one, so the altered
    // m_score of the step before does not come along. The log that lacks its last action is then
    // the one thing wrong.
    Json::Array actions = document["m_gameActions"].AsArray();
    actions.resize(actions.size() - 1);
    document = Json(turn)["gameData"];
    document.Set("m_gameActions", actions);
    EXPECT_EQ(m_ada.Post("InsertGameData", with("gameData", document)).m_status, 409);

    // The untouched turn is still taken after three refusals, so none of them used up the turn or
    // changed the game. The partner then sees the score worked out by the real moves.
    EXPECT_EQ(m_ada.Post("InsertGameData", turn).m_status, 200);
    EXPECT_EQ(GetMetaDataOf(m_bram.GetGameWith(m_ada)).m_currentScore, score);
}

// A shuffle draws on the game's generator, which a redo from the records leaves where the document had it.
TEST_F(ServerActionsTest, ATurnThatShufflesIsTakenAndTheNextStartsWhereItEnded) {
    m_ada.Befriend(m_bram);
    const auto shuffle = [](State& state) { state.DoGameAction(ShuffleLettersActionData().CreateAction()); };
    const Json::Object turn = m_ada.Play(m_ada.GetGameWith(m_bram), shuffle);
    // Makes sure that the shuffle is in the log that is sent. Without this the test would pass on
    // plain turns and show nothing about the generator.
    ASSERT_THAT(Json(turn)["gameData"].Write(), HasSubstr("ShuffleLetters"));
    EXPECT_EQ(m_ada.Post("InsertGameData", turn).m_status, 200);
    // Each player downloads the game anew before playing, so this turn starts from the generator
    // as Ada's shuffle left it, and the third starts from where this one ended. A server that kept
    // another position would refuse one of them.
    EXPECT_EQ(m_bram.Post("InsertGameData", m_bram.Play(m_bram.GetGameWith(m_ada), shuffle)).m_status, 200);
    EXPECT_EQ(m_ada.Post("InsertGameData", m_ada.Play(m_ada.GetGameWith(m_bram))).m_status, 200);
}

// A relay that sets the generator of the downloaded game would choose what a shuffle and the refilled bag give.
TEST_F(ServerActionsTest, ATurnIsRefusedThatStartsFromAnotherGenerator) {
    m_ada.Befriend(m_bram);
    m_ada.Ask("InsertGameData", m_ada.Play(m_ada.GetGameWith(m_bram)));
    const Json game = m_bram.GetGameWith(m_ada);
    const auto shuffleFrom = [](std::optional<int64_t> seed) {
        // The seed is captured by copy, because the returned function runs after shuffleFrom's own
        // parameter is gone. With no seed the generator is left as downloaded and the shuffle is a
        // genuine one.
        return [=](State& state) {
            if (seed)
                state.GetWordState().m_random = CustomRandom(*seed);
            state.DoGameAction(ShuffleLettersActionData().CreateAction());
        };
    };
    const Json::Object forged = m_bram.Play(game, shuffleFrom(12345));
    // The chosen seed has to show in the written document, or the refusal below would be for
    // something else.
    ASSERT_THAT(Json(forged)["gameData"].Write(), HasSubstr("12345"));
    EXPECT_EQ(m_bram.Post("InsertGameData", forged).m_status, 409);
    // The same download with the same shuffle, and just the generator left alone, is accepted. So
    // it is the changed generator that is refused, not shuffling as such.
    EXPECT_EQ(m_bram.Post("InsertGameData", m_bram.Play(game, shuffleFrom(std::nullopt))).m_status, 200);
}

// A swap's letter and value are the sender's to name, so the replay holds them to what the swap tab offers.
TEST_F(ServerActionsTest, ATurnIsRefusedASwapThatTheTabCouldNotHaveMade) {
    m_ada.Befriend(m_bram);
    const auto swapping = [](std::string letter, int score, int count = 1) {
        return [=](State& state) {
            // The first card of the active player's own group is used for each of the swaps, so a
            // count above one swaps the same card again and again.
            const Card& card = *state.GetGroup(state.GetActivePlayerIndex()).GetCards().front();
            for (int swap = 0; swap < count; ++swap)
                state.DoGameAction(
                    SwapCardLetterActionData(card, letter, score, state.GetActivePlayerIndex()).CreateAction());
        };
    };
    const Json game = m_ada.GetGameWith(m_bram);
    // The value that an E tile has by itself. The cases that use it are right in this respect and
    // are refused for their other fault.
    const int usual = Tile('E').m_score;
    const struct {
        const char* m_what;
        std::function<void(State&)> m_play;
    } forged[] = {{"a value above the letter's", swapping("E", 100'000)},
                  {"no letter", swapping("3", usual)},
                  {"a sixth swap", swapping("E", usual, MAX_SWAPS + 1)},
                  {"the partner's swap", [&](State& state) {
                       // The action names the other of the two seats: 1 - index turns 0 into 1 and
                       // 1 into 0. The letter and the value are ordinary, so what is wrong is
                       // whose swap it claims to be.
                       const Card& card = *state.GetGroup(0).GetCards().front();
                       state.DoGameAction(
                           SwapCardLetterActionData(card, "E", usual, 1 - state.GetActivePlayerIndex()).CreateAction());
                   }}};
    // Each case is played from the same download. Since the refused turns are not stored, the game
    // is still at its first turn when the genuine one is sent below.
    for (const auto& [what, play] : forged)
        EXPECT_EQ(m_ada.Post("InsertGameData", m_ada.Play(game, play)).m_status, 409) << what;

    // Exactly MAX_SWAPS swaps pass, where one more was refused above, so the limit itself is
    // allowed.
    const Json::Object turn = m_ada.Play(game, swapping("E", usual, MAX_SWAPS));
    ASSERT_THAT(Json(turn)["gameData"].Write(), HasSubstr("SwapCardLetter"));
    EXPECT_EQ(m_ada.Post("InsertGameData", turn).m_status, 200);
}

// A new game's first turn is played again from the deal that the rules give its mode, seed and upgrades, so that a
// start of the sender's making, played on as the rules would, cannot reach the partner's board.
TEST_F(ServerActionsTest, AFirstTurnFromAStartThatTheRulesDidNotDealIsRefused) {
    m_ada.Befriend(m_bram);
    const auto eachCard = [](State& state, const std::function<void(Card&)>& change) {
        for (const CardPtr& card : state.GetGroup(state.GetActivePlayerIndex()).GetCards())
            change(*card);
    };
    const struct {
        const char* m_what;
        std::function<void(State&)> m_change;
    } forged[] = {
        {"forty turns", [](State& state) { state.m_turnsRemaining = 40; }},
        {"letters worth 100 each",
         [&](State& state) {
             // The letter is kept and just its worth changes, so the same words can be spelled as
             // before but for far more points.
             eachCard(state, [](Card& card) { card.SetTile(Tile(std::string(1, card.GetTileValue()), 100)); });
         }},
        {"a hand of other letters",
         [&](State& state) { eachCard(state, [](Card& card) { card.SetTile(Tile('E')); }); }},
        {"a bag of one letter", [](State& state) { std::ranges::fill(state.GetWordState().m_tiles, Tile('S')); }},
    };
    // Two kinds of first turn: one in the empty game that two friends share, and one in a new game
    // whose second seat is open for a stranger. Both are dealt on the sender's side, so both have
    // to be held to the rules' own deal.
    const Json empty = m_ada.GetGameWith(m_bram);
    const GameMetaData alone{.m_players = {m_ada.m_entry, std::nullopt}};
    const Json waiting = Json::Object{{"gameMetaData", ToJsonValue(alone)}};
    // The function given to Play changes the state at the start of the turn, and the turn is then
    // played on from there. Each change is tried on both kinds of game.
    for (const auto& [what, change] : forged) {
        EXPECT_EQ(m_ada.Post("InsertGameData", m_ada.Play(empty, change)).m_status, 409) << what;
        EXPECT_EQ(m_ada.Post("InsertGameData", m_ada.Play(waiting, change)).m_status, 409) << what;
    }
    // A refused first turn must not have begun anything: the friends' game is still empty, and
    // matchmaking has no game to offer.
    EXPECT_EQ(GetMetaDataOf(m_bram.GetGameWith(m_ada)).m_state, EMPTY_GAME);
    EXPECT_TRUE(Match(m_bram)["gameMetaData"].GetIsNull()) << "no forged game waits for a stranger";

    // The same two starts, left as they were dealt, are accepted, so the refusals came from the
    // changes.
    EXPECT_EQ(m_ada.Post("InsertGameData", m_ada.Play(empty)).m_status, 200);
    EXPECT_EQ(m_ada.Post("InsertGameData", m_ada.Play(waiting)).m_status, 200);
}

// One loop plays both sides of a game by swapping two pointers after every turn. Each turn is sent
// twice, as a client that missed the reply would do, and the partner's view must be the same after
// the second sending as after the first.
TEST_F(ServerActionsTest, FriendsPlayAWholeGameAndEachResentTurnIsTakenOnce) {
    m_ada.Befriend(m_bram);
    EXPECT_EQ(GetMetaDataOf(GetFirstGame(m_bram)).m_state, EMPTY_GAME);

    const RemotePlayer *player = &m_ada, *partner = &m_bram;
    // The loop is entered on the default m_turnsRemaining, before any turn was sent, so that
    // default has to be above zero.
    GameMetaData sent;
    while (sent.m_turnsRemaining > 0) {
        const Json::Object turn = player->Play(player->GetGameWith(*partner));
        sent = GetMetaDataOf(turn);
        player->Ask("InsertGameData", turn);
        const Json seen = partner->GetGameWith(*player);
        // A second passes before the turn is sent again. If the server took it as new and stamped
        // it with the time, the comparison with what was seen before could tell.
        m_clock.Advance(std::chrono::seconds(1));
        player->Ask("InsertGameData", turn);
        ASSERT_EQ(partner->GetGameWith(*player), seen);

        const bool isOver = sent.m_turnsRemaining == 0;
        // One game reads differently from its two sides. After an ordinary turn the partner has
        // YOUR_TURN and the sender THEIR_TURN; after the last one the partner has a result
        // waiting, while for the sender the game has ended.
        ASSERT_EQ(GetMetaDataOf(seen).m_state, isOver ? RESULT_WAITING : YOUR_TURN);
        ASSERT_EQ(GetMetaDataOf(GetFirstGame(*player)).m_state, isOver ? ENDED_GAME : THEIR_TURN);
        // Swapped after the last turn as well, so that when the loop ends player is the one who
        // has not yet seen the result. The checks below need that side.
        std::swap(player, partner);
    }
    // The finished game is watched as a replay, which is kept only until it has been.
    const Json result = player->GetGameWith(*partner);
    EXPECT_THAT(result["gameUrl"].AsString(), testing::StartsWith(REPLAY_MARK));
    EXPECT_EQ(player->Fetch(result).m_status, 200);
    // Viewing the result moves this player's game from RESULT_WAITING to ENDED_GAME and returns
    // the pair's high score, which after their first game is simply that game's final score.
    const GameMetaData after = GetMetaDataOf(player->Ask("OnResultsViewed", player->NameGameWith(*partner))["data"]);
    EXPECT_EQ(after.m_state, ENDED_GAME);
    EXPECT_GT(after.m_highScore, 0);
    EXPECT_EQ(after.m_highScore, sent.m_currentScore);
    // The viewer goes on to the first turn of the next game. The replay, fetched with 200 before
    // the result was marked as viewed, is now answered with 404 under the same name.
    EXPECT_TRUE(player->Post("InsertGameData", player->Play(player->GetGameWith(*partner))).GetIsSuccess());
    EXPECT_EQ(player->Fetch(result).m_status, 404);
}

// A document asked for again is not made again, but a name in it changed since is shown as it is now.
TEST_F(ServerActionsTest, ADocumentAskedForAgainShowsANameChangedSince) {
    m_ada.Befriend(m_bram);
    m_ada.Ask("InsertGameData", m_ada.Play(m_ada.GetGameWith(m_bram)));
    const auto getNames = [](const RemotePlayer& viewer, const RemotePlayer& partner) {
        std::vector<std::string> names;
        // Held in a named constant because the loop walks an array inside it. Seats whose entry is
        // missing or null are passed over, so the names collected are those of players who are
        // there.
        const Json document = viewer.GetDocument(viewer.GetGameWith(partner));
        for (const Json& player : document["m_players"].AsArray()) {
            if (const Json* entry = player.Find("m_playerEntry"); entry && !entry->GetIsNull())
                names.push_back((*entry)["displayName"].AsString());
        }
        return names;
    };
    const std::string ada = m_ada.m_entry.m_displayName, bram = m_bram.m_entry.m_displayName;
    // The second round asks for documents that were already made in the first. Both players are
    // asked, as each is given a copy of their own.
    for (int asked = 0; asked < 2; ++asked) {
        EXPECT_THAT(getNames(m_bram, m_ada), testing::UnorderedElementsAre(ada, bram));
        EXPECT_THAT(getNames(m_ada, m_bram), testing::UnorderedElementsAre(ada, bram));
    }
    // No turn follows the change of name, so the new one has to reach documents that belong to a
    // turn sent under the old one.
    m_ada.Ask("Auth/SetName", {{"displayName", "Plucky Walrus"}});
    EXPECT_THAT(getNames(m_bram, m_ada), testing::UnorderedElementsAre("Plucky Walrus", bram));
    EXPECT_THAT(getNames(m_ada, m_bram), testing::UnorderedElementsAre("Plucky Walrus", bram));
}

// A game's document is fetched with a plain GET, by the name that the game's reply gives, and by no other path.
TEST_F(ServerActionsTest, ADocumentIsFetchedByTheNameInItsReplyAndNoOther) {
    m_ada.Befriend(m_bram);
    m_ada.Ask("InsertGameData", m_ada.Play(m_ada.GetGameWith(m_bram)));
    const Json download = m_bram.GetGameWith(m_ada);
    // The reply names the document and does not contain it, so a client needs a second request to
    // get the game.
    EXPECT_EQ(download.Find("gameData"), nullptr);
    const std::string name = download["gameUrl"].AsString();
    ASSERT_THAT(name, testing::SizeIs(32));
    // Reading the fetched text back as a State shows that the document is a whole game with both
    // seats, and not merely some answer with status 200.
    EXPECT_EQ(FromJsonValue<std::shared_ptr<State>>(m_bram.GetDocument(download))->m_players.size(), 2u);
    EXPECT_EQ(m_bram.GetGameWith(m_ada)["gameUrl"], download["gameUrl"]) << "the same document keeps its name";
    EXPECT_NE(m_ada.GetGameWith(m_bram)["gameUrl"], download["gameUrl"]) << "each viewer has a copy of their own";

    // The folder is part of the path, and below the right name is also tried under two other
    // folders and is not found there.
    const std::string storage = m_server.GetUrl() + "storage/", games = "glyphtumble_multiplayerdata_prod/";
    std::string upper = name;
    std::ranges::transform(upper, upper.begin(), [](char letter) { return std::toupper(letter); });
    // The first path drops the name's first character and adds a 0 at its end, so it still has 32
    // characters and just names nothing. Others change the folder, the letters' case or the depth,
    // or step upwards, once in plain dots and once percent-encoded, where %2e is a dot and %2f a
    // slash. The last asks for the folder itself. All have to get the same 404, which tells
    // nothing about what exists.
    for (const std::string& path :
         {games + name.substr(1) + "0", "glyphtumble_replaydata_prod/" + name,
          "glyphtumble_multiplayerdata_dev/" + name, games + upper, games + name + "/x", games + "../../server.db",
          games + "%2e%2e%2f%2e%2e%2fserver.db", "../" + games + name, games})
        EXPECT_EQ(m_http.Send({storage + path}).Get().m_status, 404) << path;
    // The right path with the wrong method is answered as if it were not there.
    EXPECT_EQ(m_http.Send(HttpRequest::Post(storage + games + name, Json::Object{})).Get().m_status, 404);

    // Bram plays on from the very download whose name is then asked for again, so the document
    // fetched before has been replaced by the state after his turn.
    m_bram.Ask("InsertGameData", m_bram.Play(download));
    EXPECT_EQ(m_bram.Fetch(download).m_status, 404) << "a turn later, the document is another";
}

// Follows two strangers from an empty matchmaking queue to friendship. Neither the offer nor the
// friend request may show the other's name; it appears when both have asked for the friendship,
// each by the game's matchmade id.
TEST_F(ServerActionsTest, StrangersAreMatchedAndLearnNamesOnlyAsFriends) {
    EXPECT_TRUE(Match(m_ada)["gameMetaData"].GetIsNull());
    // An open game is described by its metadata alone, with nobody in the second seat. Play deals
    // a new game from it.
    const GameMetaData alone{.m_players = {m_ada.m_entry, std::nullopt}};
    m_ada.Ask("InsertGameData", m_ada.Play(Json::Object{{"gameMetaData", ToJsonValue(alone)}}));

    const Json offer = Match(m_bram);
    EXPECT_THAT(offer.Write(), Not(HasSubstr(m_ada.m_entry.m_displayName)));
    // Bram has been offered the seat and has not played yet. A third player, made just for this
    // question, must be offered nothing in the meantime.
    EXPECT_TRUE(Match({m_http, m_server.GetUrl()})["gameMetaData"].GetIsNull()) << "the seat is held";
    m_bram.Ask("InsertGameData", m_bram.Play(offer));
    EXPECT_EQ(GetMetaDataOf(GetFirstGame(m_ada)).m_state, YOUR_TURN);

    // Strangers do not know each other's user ids, so the request names the game they share
    // instead of a person.
    const Json::Object game{{"matchmadeID", GetMetaDataOf(offer).m_matchmadeID.value()}};
    EXPECT_EQ(m_ada.Ask("AddFriend", game)["result"], ToJsonValue(InviteResultState::SUCCESS_INVITE_SENT));
    const Json list = m_bram.Ask("GetGamesList");
    EXPECT_THAT(list.Write(), Not(HasSubstr(m_ada.m_entry.m_displayName)));
    // The request is listed for Bram as coming from a matchmade game, which is how it can be shown
    // without a name.
    EXPECT_TRUE(FromJsonValue<GameMetaData>(list["friendRequests"].AsArray().at(0)).GetIsMatchmade());

    // The same request from the invited side completes the friendship, and after it the friends
    // list gives the real name.
    const Json accepted = m_bram.Ask("AddFriend", game);
    EXPECT_EQ(accepted["result"], Json(0));
    EXPECT_EQ(accepted["data"]["result"], Json(0));
    EXPECT_THAT(m_bram.Ask("FindFriends").Write(), HasSubstr(m_ada.m_entry.m_displayName));
}

TEST_F(ServerActionsTest, AStrangerWhoLooksAndLeavesFindsTheGameListedWhileTheSeatIsHeld) {
    const GameMetaData alone{.m_players = {m_ada.m_entry, std::nullopt}};
    m_ada.Ask("InsertGameData", m_ada.Play(Json::Object{{"gameMetaData", ToJsonValue(alone)}}));
    // Nothing is listed before Bram looks for a partner, so it is the offer that puts the game in
    // his list, and not the fact that it is waiting.
    EXPECT_TRUE(m_bram.Ask("GetGamesList")["gameIds"].AsArray().empty());

    const std::string id = GetMetaDataOf(Match(m_bram)).m_matchmadeID.value();
    const GameMetaData listed = GetMetaDataOf(GetFirstGame(m_bram));
    EXPECT_EQ(listed.m_matchmadeID, id);
    EXPECT_EQ(listed.m_state, YOUR_TURN);
    // The listed entry is enough to open the game: sent back as it is, it gets the same game from
    // GetGame.
    EXPECT_EQ(GetMetaDataOf(m_bram.Ask("GetGame", {{"gameMetaData", ToJsonValue(listed)}})["data"]).m_matchmadeID, id);

    // A minute beyond half an hour is enough to end the hold on the seat. It is also well within
    // the two hours after which a sign-in is refused, so Bram's token still works.
    m_clock.Advance(std::chrono::minutes(31));
    EXPECT_TRUE(m_bram.Ask("GetGamesList")["gameIds"].AsArray().empty()) << "the seat is free for another";
}

// Both pressed "Find a Partner" on an empty server, found nobody, and began a game each.
TEST_F(ServerActionsTest, TwoWhoLookForAPartnerAtOnceAreMatchedTogether) {
    const GameMetaData adaAlone{.m_players = {m_ada.m_entry, std::nullopt}};
    const GameMetaData bramAlone{.m_players = {m_bram.m_entry, std::nullopt}};
    // Both have to look before either leaves a game. If one game were posted first, the second
    // player would simply be offered its seat and the case under test would not come about.
    ASSERT_TRUE(Match(m_ada)["gameMetaData"].GetIsNull());
    ASSERT_TRUE(Match(m_bram)["gameMetaData"].GetIsNull());
    m_ada.Ask("InsertGameData", m_ada.Play(Json::Object{{"gameMetaData", ToJsonValue(adaAlone)}}));
    m_bram.Ask("InsertGameData", m_bram.Play(Json::Object{{"gameMetaData", ToJsonValue(bramAlone)}}));
    const std::string adasGame = GetMetaDataOf(GetFirstGame(m_ada)).m_matchmadeID.value();

    // Looks a game up by its matchmade id in a player's list as it is now, asking the server each
    // time. The result is empty when the game is not listed, which the asserts below turn into a
    // readable failure.
    const auto findIn = [](const RemotePlayer& player, const std::string& id) -> std::optional<GameMetaData> {
        const Json list = player.Ask("GetGamesList");
        for (const Json& game : list["gameIds"].AsArray()) {
            if (GetMetaDataOf(game).m_matchmadeID == id)
                return GetMetaDataOf(game);
        }
        return std::nullopt;
    };
    // Bram has not looked again since Ada's game was posted, so the offer must reach him through
    // his ordinary games list.
    const auto offered = findIn(m_bram, adasGame);
    ASSERT_TRUE(offered) << "Bram is offered the seat in Ada's game";
    EXPECT_EQ(offered->m_state, YOUR_TURN);
    const Json download = m_bram.Ask("GetGame", {{"gameMetaData", ToJsonValue(*offered)}})["data"];
    m_bram.Ask("InsertGameData", m_bram.Play(download));
    // Once Bram has played, Ada's list has to show both that it is her turn and that the open seat
    // is now his.
    EXPECT_EQ(findIn(m_ada, adasGame).value().m_state, YOUR_TURN);
    EXPECT_EQ(findIn(m_ada, adasGame)->GetOtherPlayer(m_ada.m_entry.m_userID)->m_userID, m_bram.m_entry.m_userID);

    // Bram's own game waits for nobody: its seat is Ada's, who takes it.
    std::string bramsGame;
    const Json bramsList = m_bram.Ask("GetGamesList");
    // Bram's list holds Ada's game, which he has joined, and his own. The one whose id is not that
    // of Ada's game is therefore his.
    for (const Json& game : bramsList["gameIds"].AsArray()) {
        if (const std::string id = GetMetaDataOf(game).m_matchmadeID.value(); id != adasGame)
            bramsGame = id;
    }
    const auto seat = findIn(m_ada, bramsGame);
    ASSERT_TRUE(seat) << "Ada is offered the seat in Bram's game";
    EXPECT_EQ(seat->m_state, YOUR_TURN);
    EXPECT_TRUE(Match({m_http, m_server.GetUrl()})["gameMetaData"].GetIsNull()) << "no stranger is offered it";
    // Ada takes the seat in the same way as Bram did: she fetches the game with the listed entry
    // and plays the next turn. The two then share two games.
    m_ada.Ask("InsertGameData", m_ada.Play(m_ada.Ask("GetGame", {{"gameMetaData", ToJsonValue(*seat)}})["data"]));
    EXPECT_EQ(findIn(m_bram, bramsGame).value().GetOtherPlayer(m_bram.m_entry.m_userID)->m_userID,
              m_ada.m_entry.m_userID);
}

// Each waiting game is read by every stranger who looks, so one player may leave only a few, and a stranger is offered
// the newest, which a crowd of older ones does not push back.
TEST_F(ServerActionsTest, APlayerLeavesOnlyAFewGamesWaitingAndStrangersAreOfferedTheNewest) {
    const GameMetaData alone{.m_players = {m_ada.m_entry, std::nullopt}};
    const Json::Object waiting{{"gameMetaData", ToJsonValue(alone)}};
    for (int game = 0; game < 3; ++game)
        EXPECT_EQ(m_ada.Post("InsertGameData", m_ada.Play(waiting)).m_status, 200) << game;
    // Three games of one player may wait at once, and the fourth is refused with 409. None of the
    // three has been joined, so all of them still count.
    EXPECT_EQ(m_ada.Post("InsertGameData", m_ada.Play(waiting)).m_status, 409);

    const RemotePlayer cleo(m_http, m_server.GetUrl());
    const GameMetaData cleoAlone{.m_players = {cleo.m_entry, std::nullopt}};
    // This is the fourth waiting game on the server but the first of Cleo's, so its being taken
    // shows that the limit is each player's own.
    cleo.Ask("InsertGameData", cleo.Play(Json::Object{{"gameMetaData", ToJsonValue(cleoAlone)}}));
    const std::string cleosGame = GetMetaDataOf(GetFirstGame(cleo)).m_matchmadeID.value();
    // Four games are waiting now, three of them Ada's and older. Bram is given Cleo's, the last to
    // come in.
    EXPECT_EQ(GetMetaDataOf(Match(m_bram)).m_matchmadeID, cleosGame);
}

TEST_F(ServerActionsTest, APartnerIsToldOfATurnOnceAndMayAbandonOrPart) {
    m_ada.Befriend(m_bram);
    const Json::Object device{{"pushToken", "phone"}};
    m_bram.Ask("SetPushToken", device);
    m_ada.Ask("InsertGameData", m_ada.Play(m_ada.GetGameWith(m_bram)));
    // Ada polls with the same device token first. She is given nothing, since the notice is not
    // hers, and her asking must not use up the one that Bram is about to collect.
    EXPECT_THAT(m_ada.Ask("Push/Poll", device)["data"].AsArray(), testing::IsEmpty());
    EXPECT_EQ(m_bram.Ask("Push/Poll", device)["data"].AsArray().at(0)["data"]["deeplink"].AsString(),
              "Game/Coop/" + m_ada.m_entry.m_userID);
    // Collecting a notice removes it, so a second poll comes back empty.
    EXPECT_THAT(m_bram.Ask("Push/Poll", device)["data"].AsArray(), testing::IsEmpty());

    GameMetaData abandoned = GetMetaDataOf(m_bram.GetGameWith(m_ada));
    // Giving up is sent as metadata alone, with the state set to ABANDONED and no game beside it.
    // The game goes back to being empty for the partner as well, and the friendship stays.
    abandoned.m_state = ABANDONED;
    m_bram.Ask("InsertGameData", {{"gameMetaData", ToJsonValue(abandoned)}});
    EXPECT_EQ(GetMetaDataOf(GetFirstGame(m_ada)).m_state, EMPTY_GAME);

    // The two are friends already, so there is no invitation left to withdraw. The answer is 0 all
    // the same, and it is the next request that parts them and takes the game from Ada's list.
    EXPECT_EQ(m_bram.Ask("DeleteFriendInvite", m_bram.NameGameWith(m_ada)), Json(0));
    m_bram.Ask("DeleteFriendship", m_bram.NameGameWith(m_ada));
    EXPECT_THAT(m_ada.Ask("GetGamesList")["gameIds"].AsArray(), testing::IsEmpty());
}

// An empty list, rather than none, keeps a client on its games list, which tells a lone player how to find others.
TEST_F(ServerActionsTest, TheGamesListIsWholeAndHashedEvenWhenEmpty) {
    const Json alone = m_ada.Ask("GetGamesList");
    EXPECT_THAT(alone["gameIds"].AsArray(), testing::IsEmpty());
    // The hashes of single games are left out altogether when there are none, while gameIds and
    // friendRequests are there as empty arrays.
    EXPECT_EQ(alone.Find("gameHashes"), nullptr);
    EXPECT_THAT(alone["friendRequests"].AsArray(), testing::IsEmpty());
    EXPECT_FALSE(alone["feedHash"].AsString().empty());

    m_ada.Befriend(m_bram);
    const Json befriended = m_ada.Ask("GetGamesList");
    EXPECT_EQ(GetMetaDataOf(befriended["gameIds"].AsArray().at(0)).GetOtherPlayer(m_ada.m_entry.m_userID)->m_userID,
              m_bram.m_entry.m_userID);
    // Befriending adds a game to the list, so the hash of the whole list has to change with it.
    EXPECT_NE(befriended["feedHash"], alone["feedHash"]);
}

// What a client sends when it could not write a member that is its own to leave out, or when what it names has gone.
TEST_F(ServerActionsTest, RequestsWithoutTheirOptionalPartsAreAnswered) {
    // Ada and Bram are not friends in this test and no game has this id, so the metadata refers to
    // nothing that the server holds.
    const GameMetaData gone{.m_players = {m_ada.m_entry, m_bram.m_entry}, .m_matchmadeID = "0123456789abcdef"};
    const std::pair<std::string, Json::Object> cases[] = {
        {"Login", {}},
        {"GetMatchmadeGame", {}},
        {"DeleteFriendInvite", {{"gameMetaData", ToJsonValue(gone)}}},
        {"DeleteFriendInvite", m_ada.NameGameWith(m_bram)},
    };
    for (const auto& [action, members] : cases) {
        const HttpResponse response = m_ada.Post(action, members);
        EXPECT_EQ(response.m_status, 200) << action << " " << response.m_text;
    }
    // Withdrawing an invitation that was never made gives the same 0 as in the case of two
    // friends, so a client need not know whether there was one.
    EXPECT_EQ(m_ada.Ask("DeleteFriendInvite", m_ada.NameGameWith(m_bram)), Json(0));
}

// A profile reaches partners' and friends' name plates, so what the game's tables could not give is refused, whether
// it comes on its own, with a turn or inside the turn's game; what a damaged but genuine profile may hold is brought
// within them; and a veteran's profile, every tool and character at its top, passes whole.
TEST_F(ServerActionsTest, AProfileIsHeldToWhatTheGamesTablesGive) {
    m_ada.Befriend(m_bram);
    // Works on a copy of Ada's genuine entry, so each case differs from an acceptable profile in
    // what its function changes and in nothing else.
    const auto changed = [&](const std::function<void(PlayerEntry&)>& change) {
        PlayerEntry entry = m_ada.m_entry;
        change(entry);
        return entry;
    };
    // Puts one BEST_WORD statistic into the entry in place of all that were there, with the same
    // value and word as both the last and the best, under the first mode and the first scope.
    const auto withStat = [](PlayerEntry& entry, int64_t best, std::optional<std::string> word) {
        PlayerStat stat;
        stat.m_statType = StatType::BEST_WORD;
        stat.m_statsByMode[0].m_statsByScope[0] =
            Stat{.m_lastStatValue = best, .m_bestStatValue = best, .m_statData = word, .m_bestStatData = word};
        entry.m_stats = StatContainer{.m_stats = std::vector{stat}};
    };
    // Most cases break one limit each, some far off and some by a step: level 10,001 is refused
    // here, while 10,000 passes further down.
    const std::pair<const char*, PlayerEntry> forged[] = {
        {"level -7", changed([](PlayerEntry& entry) { entry.m_level = -7; })},
        {"level 2^31-1", changed([](PlayerEntry& entry) { entry.m_level = std::numeric_limits<int>::max(); })},
        {"level 10,001", changed([](PlayerEntry& entry) { entry.m_level = 10'001; })},
        {"negative experience", changed([](PlayerEntry& entry) { entry.m_xp = -50; })},
        {"a character at level 999",
         changed([](PlayerEntry& entry) { entry.m_characters = {Character(CharacterType::UNICORN, 999)}; })},
        {"no character", changed([](PlayerEntry& entry) { entry.m_characters = {Character(CharacterType::NONE, 0)}; })},
        {"three characters", changed([](PlayerEntry& entry) {
             // One more than the two characters that the veteran's profile below is accepted with.
             entry.m_characters = {Character(CharacterType::UNICORN, 1), Character(CharacterType::SIMPLE, 1),
                                   Character(CharacterType::PLURAL, 1)};
         })},
        {"an upgrade at level 999",
         changed([](PlayerEntry& entry) { entry.m_upgradeData.SetUpgradeLevel(UpgradeType::COOP_HAND_SIZE, 999); })},
        {"a character's upgrade at level 999",
         changed([](PlayerEntry& entry) { entry.m_upgradeData.SetUpgradeLevel(UpgradeType::CHARACTER_PLURAL, 999); })},
        {"a card skin past the last",
         changed([](PlayerEntry& entry) { entry.m_cosmetics.m_cardSkin = CardSkin::MAX; })},
        {"a background of no effect",
         changed([](PlayerEntry& entry) { entry.m_background.m_effect = BackgroundEffectType::MAX; })},
        {"a look's id of a kilobyte",
         changed([](PlayerEntry& entry) { entry.m_cosmetics.m_id = std::string(1024, 'a'); })},
        {"a look's id with markup", changed([](PlayerEntry& entry) { entry.m_background.m_id = "<color=red>x"; })},
        {"a best word of a kilobyte", changed([&](PlayerEntry& entry) { withStat(entry, 7, std::string(1024, 'A')); })},
        {"more statistics than the game keeps", changed([](PlayerEntry& entry) {
             // As many statistics as there are types, and one more. They are left at their
             // defaults, so it is their number that is refused.
             entry.m_stats = StatContainer{.m_stats = std::vector<PlayerStat>(STAT_TYPE_COUNT + 1)};
         })},
    };
    // One turn serves the whole test. The forged entries leave it unplayed, and it is finally
    // accepted with the damaged profile inside its game.
    const Json::Object turn = m_ada.Play(m_ada.GetGameWith(m_bram));
    const auto sendWithTurn = [&](const PlayerEntry& entry) {
        GameMetaData metaData = GetMetaDataOf(Json(turn));
        // Replaces Ada's entry in the turn's metadata and leaves the game document genuine. The
        // seat is looked up by her id, as she need not be in the first.
        metaData.m_players[metaData.GetPlayerIndex(m_ada.m_entry.m_userID)] = entry;
        return m_ada.Post("InsertGameData", {{"gameMetaData", ToJsonValue(metaData, JsonForm::COMPLETE)},
                                             {"gameData", Json(turn)["gameData"]}});
    };
    // The other way round from sendWithTurn: the metadata stays genuine and the entry inside the
    // game document is replaced, in the seat whose uid is Ada's.
    const auto sendInGame = [&](const PlayerEntry& entry) {
        Json document = Json(turn)["gameData"];
        Json::Array players = document["m_players"].AsArray();
        for (Json& player : players) {
            if (player["m_playerEntry"]["uid"] == Json(m_ada.m_entry.m_userID))
                player.Set("m_playerEntry", ToJsonValue(entry));
        }
        document.Set("m_players", players);
        return m_ada.Post("InsertGameData", {{"gameMetaData", Json(turn)["gameMetaData"]}, {"gameData", document}});
    };
    for (const auto& [what, entry] : forged) {
        // The same entry is sent by each of the three ways in. The answer is 400, for a profile
        // that cannot be, and not the 409 given to a turn that disagrees with its replay.
        EXPECT_EQ(m_ada.Post("GetMatchmadeGame", {{"PlayerData", ToJsonValue(entry)}}).m_status, 400) << what;
        EXPECT_EQ(sendWithTurn(entry).m_status, 400) << what;
        EXPECT_EQ(sendInGame(entry).m_status, 400) << what;
    }

    // What the partner sees: the stored profile, and the entry in the game's own document.
    const auto storedSeen = [&](const RemotePlayer& viewer) {
        // Reads the profile from the metadata of the game that the viewer shares with Ada, so the
        // two have to be friends. The entry is copied out before the reply's metadata is gone.
        return *GetMetaDataOf(viewer.GetGameWith(m_ada)).GetOtherPlayer(viewer.m_entry.m_userID);
    };
    const auto inGameSeen = [&](const RemotePlayer& viewer) {
        const auto document = FromJsonValue<std::shared_ptr<State>>(viewer.GetDocument(viewer.GetGameWith(m_ada)));
        // Ada has to be in the document, since the iterator is used without a check; seats without
        // an entry are stepped over.
        const auto ada = std::ranges::find_if(document->m_players, [&](const GamePlayer& player) {
            return player.m_playerEntry && player.m_playerEntry->m_userID == m_ada.m_entry.m_userID;
        });
        return ada->m_playerEntry.value();
    };
    // Counted from the server's clock and not from the machine's, as it is the server that judges
    // what lies in the future.
    const auto future = (m_clock.m_now + std::chrono::days(400)).ToIsoString();
    const struct {
        const char* m_what;
        std::function<void(PlayerEntry&)> m_change;
        std::function<void(const PlayerEntry&)> m_check;
    } held[] = {
        {"a million experience at level 10,000",
         [](PlayerEntry& entry) {
             // The level is kept, being the highest allowed, and the experience comes back as
             // GetLevelXP(10'000). Too much is thus brought down, where the negative experience
             // above was refused.
             entry.m_level = 10'000;
             entry.m_xp = 1e6f;
         },
         [](const PlayerEntry& seen) {
             EXPECT_EQ(seen.m_level, 10'000);
             EXPECT_EQ(seen.m_xp, GetLevelXP(10'000));
         }},
        {"a best word's score below nothing", [&](PlayerEntry& entry) { withStat(entry, -500, "FOX"); },
         [](const PlayerEntry& seen) {
             // The score of -500 is raised to 0 and the word that came with it is kept, so one bad
             // figure does not cost the player the rest of the statistic.
             const Stat& stat = *seen.m_stats.value().m_stats.value().at(0).m_statsByMode[0].m_statsByScope[0];
             EXPECT_EQ(stat.m_bestStatValue, 0);
             EXPECT_EQ(stat.m_bestStatData, "FOX");
         }},
        {"a sign-in a year from now", [&](PlayerEntry& entry) { entry.m_lastLoginTime = future; },
         [&](const PlayerEntry& seen) { EXPECT_NE(seen.m_lastLoginTime, future); }},
    };
    // Gathers all the changes in one entry while each is also tried by itself. They touch
    // different members, so none undoes another, and the same checks can be run on the sum of
    // them.
    PlayerEntry damaged = m_ada.m_entry;
    for (const auto& [what, change, check] : held) {
        SCOPED_TRACE(what);
        EXPECT_EQ(m_ada.Post("GetMatchmadeGame", {{"PlayerData", ToJsonValue(changed(change))}}).m_status, 200);
        check(storedSeen(m_bram));
        change(damaged);
    }
    // The turn goes through with the damaged entry in its document, and what the partner then
    // reads there has to be brought within the limits just as the stored profile was.
    EXPECT_EQ(sendInGame(damaged).m_status, 200);
    for (const auto& [what, change, check] : held) {
        SCOPED_TRACE(what);
        check(inGameSeen(m_bram));
    }

    // A veteran: a level of some years, the bar all but full, every tool, character and look at its top.
    const PlayerEntry veteran = changed([&](PlayerEntry& entry) {
        entry.m_level = 2'400;
        // One point short of what the level holds, so this is the fullest bar that has not yet
        // become the next level.
        entry.m_xp = GetLevelXP(2'400) - 1;
        for (int type = 1; type <= static_cast<int>(UpgradeType::CHARACTER_END); ++type) {
            const auto upgradeType = static_cast<UpgradeType>(type);
            // Types that have a save key are passed over. The others are set to the highest level
            // that the validator knows for each, so the profile sits exactly on the limits.
            if (upgradeType != UpgradeType::NONE && GetUpgradeSaveKey(upgradeType).empty())
                entry.m_upgradeData.SetUpgradeLevel(upgradeType, StateValidator::GetMaxUpgradeLevel(upgradeType));
        }
        entry.m_characters = {
            Character(CharacterType::UNICORN, StateValidator::GetMaxUpgradeLevel(UpgradeType::CHARACTER_UNICORN)),
            Character(CharacterType::GLITCH, StateValidator::GetMaxUpgradeLevel(UpgradeType::CHARACTER_GLITCH))};
        entry.m_cosmetics.m_cardSkin = CardSkin::GOLD_BAR;
        entry.m_cosmetics.m_cosmeticColourEffect = CosmeticColourEffect::STEPPED_GRADIENT;
        entry.m_cosmetics.m_id = "gold_bar";
        entry.m_background.m_skin = BackgroundSkin::STORAGE;
        entry.m_background.m_effect = BackgroundEffectType::RADIANT;
        withStat(entry, 97, "QUIXOTRY");
        entry.m_lastLoginTime = m_clock.m_now.ToIsoString();
    });
    // It is sent as the game sends it when it looks for a partner, and the game itself writes it into the first turn
    // of a game with a new friend, and into the game.
    EXPECT_EQ(m_ada.Post("GetMatchmadeGame", {{"PlayerData", ToJsonValue(veteran)}}).m_status, 200);
    // A third player is needed because Ada's first turn with Bram has been played. A new
    // friendship gives a new empty game, whose first turn the veteran's profile can travel in.
    const RemotePlayer cara{m_http, m_server.GetUrl()};
    m_ada.Befriend(cara);
    // From here on Play writes the veteran's entry into the turn by itself. The entry began as a
    // copy of Ada's, so the user id still fits her token.
    m_ada.m_entry = veteran;
    m_ada.Ask("InsertGameData", m_ada.Play(m_ada.GetGameWith(cara)));
    // The stored profile and the one in the game's document are compared with the same values, as
    // they reach the server in different parts of the request.
    for (const auto& [where, seen] :
         {std::pair("stored", storedSeen(cara)), std::pair("in the game", inGameSeen(cara))}) {
        SCOPED_TRACE(where);
        EXPECT_EQ(seen.m_level, veteran.m_level);
        EXPECT_EQ(seen.m_xp, veteran.m_xp);
        EXPECT_EQ(seen.m_upgradeData, veteran.m_upgradeData);
        EXPECT_EQ(seen.m_characters.size(), 2u);
        EXPECT_TRUE(seen.GetIsCosmeticEquipped(veteran.m_cosmetics));
        EXPECT_TRUE(seen.GetIsCosmeticEquipped(veteran.m_background));
        EXPECT_EQ(seen.m_stats.value().m_stats, veteran.m_stats->m_stats);
    }
}

// Clients count the days in single precision, and so begin the next one a few seconds before midnight.
TEST_F(ServerActionsTest, TheChallengeOfTheSecondsBeforeMidnightIsTheNextDays) {
    m_clock.m_now = DateTime::FromUtc(2026, 12, 28, 23, 59, 58);
    const auto info =
        FromJsonValue<LeaderboardData>(RemotePlayer(m_http, m_server.GetUrl())
                                           .Ask("GetDailyChallengeInfo", {{"gameAPI", GAME_API_VERSION}})["data"])
            .m_challengeInfo;
    // The clock reads two seconds to midnight on 28 December. The id has to be the one that the
    // shared function gives for this moment, its start has to be the date that the id stands for,
    // and that date has to be the 29th.
    EXPECT_EQ(info->m_challengeID, GetDailyChallengeID(m_clock.GetUtcNow()));
    EXPECT_EQ(FromJSTime(info->m_challengeTime), GetDateTimeFromChallengeID(info->m_challengeID));
    EXPECT_EQ(FromJSTime(info->m_challengeTime), DateTime::FromUtc(2026, 12, 29));
}

TEST_F(ServerActionsTest, ConsentPutsANameOnTheLeaderboard) {
    // Two games of the same player, one with words and one without, so that the first scores more.
    // The assert after it guards this, since the order below depends on it.
    const auto best = PlayZen(m_ada, true), worse = PlayZen(m_ada, false);
    ASSERT_GT(best->GetScore(), worse->GetScore());
    // The better game goes first, so the worse one that follows must be accepted and yet not take
    // its place.
    for (const auto& game : {best, worse})
        EXPECT_EQ(ReportScore(m_ada, "zen_score", game->GetScore(), ToJsonValue(*game)).m_status, 200);
    const auto getBest = [&] {
        return m_bram.Ask("Scores/List", {{"leaderboard", "zen_score"}})["data"].AsArray().at(0);
    };
    EXPECT_EQ(getBest()["score"], Json(best->GetScore()));
    EXPECT_EQ(getBest()["displayName"].AsString(), "Anonymous");
    // The login carries an entry with an empty name and the flag set to true. The board then shows
    // the account's own name for a score that was reported before, so the name is looked up when
    // the list is asked for.
    m_ada.Ask("Login", {{"PlayerData", ToJsonValue(PlayerEntry(m_ada.m_entry.m_userID, "", true))}});
    EXPECT_EQ(getBest()["displayName"].AsString(), m_ada.m_entry.m_displayName);
}

// The server plays the finished game again from its deal, as it does a daily game, and takes neither its score nor
// its cascades on the sender's word; and it keeps only the leaderboards that the game has.
TEST_F(ServerActionsTest, AHighScoreIsWhatItsFinishedGameGives) {
    const auto state = PlayZen(m_ada, true);
    const Json game = ToJsonValue(*state);
    const int64_t score = state->GetScore();
    const Stat* cascades = state->GetYourStat(StatScope::GAME, StatType::CASCADES, GameMode::ZEN);
    // A game without cascades may have no such statistic, and then the best is taken as 0.
    const int64_t bestCascades = cascades ? cascades->m_bestStatValue : 0;
    const auto with = [&](std::string_view key, const Json& value) {
        Json changed = game;
        changed.Set(key, value);
        return changed;
    };
    // Half of the log is dropped but the rest of the document still describes the finished game.
    Json::Array actions = game["m_gameActions"].AsArray();
    actions.resize(actions.size() / 2);
    const LocalUser you{m_ada.m_entry};
    const Loadout loadout;
    GameLoadingData zen{.m_gameMode = GameMode::ZEN, .m_gameMetaData = you.CreateSoloMetaData()};
    const auto unfinished = CreateNewGame(you, zen, &loadout);
    // A single turn is played, so the score is genuine for the moves made and the game is refused
    // for not being over.
    WordSeeker(1).PlayTurn(*unfinished);
    // The requests are sent while this array is being built, in the order written; the loop below
    // just compares. The statuses tell the reasons apart: 400 for a game that is absent or whose
    // log does not hold, 409 for a claim that the game does not bear out, 403 for somebody else's
    // game and 404 for an unknown leaderboard.
    const std::tuple<const char*, HttpResponse, int> forged[] = {
        {"2^63-1", ReportScore(m_ada, "zen_score", std::numeric_limits<int64_t>::max(), game), 409},
        {"no game", m_ada.Post("Scores/Report", {{"leaderboard", "zen_score"}, {"score", score}}), 400},
        {"points the game did not give", ReportScore(m_ada, "zen_score", score + 1000, with("m_score", score + 1000)),
         409},
        {"a log cut short", ReportScore(m_ada, "zen_score", score, with("m_gameActions", actions)), 400},
        {"a game with turns to go", ReportScore(m_ada, "zen_score", unfinished->GetScore(), ToJsonValue(*unfinished)),
         409},
        {"cascades the game did not give", ReportScore(m_ada, "zen_cascades", bestCascades + 50, game), 409},
        {"another player's game", ReportScore(m_bram, "zen_score", score, game), 403},
        {"a leaderboard of another mode", ReportScore(m_ada, "advanced_score", score, game), 409},
        {"a leaderboard that the game has not", ReportScore(m_ada, "zen_made_up", score, game), 404},
    };
    for (const auto& [what, response, status] : forged)
        EXPECT_EQ(response.m_status, status) << what << ": " << response.m_text;
    EXPECT_EQ(m_bram.Post("Scores/List", {{"leaderboard", "zen_made_up"}}).m_status, 404);
    // None of the nine reports has put a row on the board, which is checked before the genuine one
    // goes in.
    EXPECT_THAT(m_bram.Ask("Scores/List", {{"leaderboard", "zen_score"}})["data"].AsArray(), testing::IsEmpty());

    EXPECT_EQ(ReportScore(m_ada, "zen_score", score, game).m_status, 200);
    EXPECT_EQ(ReportScore(m_ada, "zen_cascades", bestCascades, game).m_status, 200);
    EXPECT_EQ(m_bram.Ask("Scores/List", {{"leaderboard", "zen_score"}})["data"].AsArray().at(0)["score"], Json(score));
}

// Each game that is reported is remembered, to be known again under another account, and its row is held by its
// reporter's address's allowance: once throw-away accounts of the address fill it, a new game's report is refused, and
// one reported before is taken as ever.
TEST_F(ServerActionsTest, EachReportedGameIsHeldByItsAddresssAllowance) {
    // Both games are played before the space is filled. One is reported while there is room, and
    // the other is kept as the new game that has to be refused.
    const auto known = PlayZen(m_ada, true), next = PlayZen(m_ada, false);
    EXPECT_EQ(ReportScore(m_ada, "zen_score", known->GetScore(), ToJsonValue(*known)).m_status, 200);
    // A deque keeps the players already in it where they are when another is added at the end.
    std::deque<RemotePlayer> fillers;
    // Starting at the limit makes the first pass create the first account.
    int versions = MAX_SAVE_VERSIONS;
    // Fills the allowance ever more closely. Each size is sent until the server answers 507, and
    // then a quarter of it is tried: with 100 bytes left, 256 no longer fit but 64 still do. The
    // count of versions runs on from one size to the next.
    for (size_t size = MAX_SAVE_SIZE; size >= 64; size /= 4) {
        for (int status = 200; status == 200; ++versions) {
            // An account takes MAX_SAVE_VERSIONS saves and is then left for a new one, so that no
            // account's own limit is met before the allowance of the address they share.
            if (versions == MAX_SAVE_VERSIONS) {
                fillers.emplace_back(m_http, m_server.GetUrl());
                versions = 0;
            }
            status =
                fillers.back().Post("Saves/Commit", Save(fmt::format("Save_{}", versions), GetNoise(size))).m_status;
            // Any other status would end the inner loop as if the space were full, so it stops the
            // test here.
            ASSERT_THAT(status, testing::AnyOf(200, 507));
        }
    }
    EXPECT_EQ(ReportScore(m_ada, "zen_score", next->GetScore(), ToJsonValue(*next)).m_status, 507);
    // This game already has its row and needs no new space, so it is taken again although the
    // allowance is used up.
    EXPECT_EQ(ReportScore(m_ada, "zen_score", known->GetScore(), ToJsonValue(*known)).m_status, 200);
}

// Another player's game with its ids changed to the sender's replays to the same score, but it is theirs.
TEST_F(ServerActionsTest, AGameOnTheBoardsIsNotTakenAgainUnderAnotherAccount) {
    const auto state = PlayZen(m_ada, true);
    const int64_t score = state->GetScore();
    const std::string game = ToJsonValue(*state).Write();
    const auto as = [&](const RemotePlayer& player) {
        std::string copy = game;
        // Goes on after the id just put in, not from the same place. For Ada's own copy the id is
        // replaced with itself, and a search that did not move past it would find it for ever.
        for (size_t at = 0; (at = copy.find(m_ada.m_entry.m_userID, at)) != std::string::npos;
             at += player.m_entry.m_userID.size())
            copy.replace(at, m_ada.m_entry.m_userID.size(), player.m_entry.m_userID);
        return Json::Parse(copy);
    };
    EXPECT_EQ(ReportScore(m_ada, "zen_score", score, as(m_ada)).m_status, 200);
    // The same game from the same account may be sent again. What is refused below is the same
    // deal and moves under another id.
    EXPECT_EQ(ReportScore(m_ada, "zen_score", score, as(m_ada)).m_status, 200);
    EXPECT_EQ(ReportScore(m_bram, "zen_score", score, as(m_bram)).m_status, 403);
    const RemotePlayer cleo{m_http, m_server.GetUrl()};
    EXPECT_EQ(ReportScore(cleo, "zen_score", score, as(cleo)).m_status, 403);
    // The refused copies have left no rows, so Ada's stands alone.
    EXPECT_EQ(m_bram.Ask("Scores/List", {{"leaderboard", "zen_score"}})["data"].AsArray().size(), 1);
    // A game of one's own is another deal, and is taken.
    const auto own = PlayZen(m_bram, true);
    EXPECT_EQ(ReportScore(m_bram, "zen_score", own->GetScore(), ToJsonValue(*own)).m_status, 200);
}

// A co-op game is played again from its deal through both players' turns.
TEST_F(ServerActionsTest, ACoopHighScoreIsPlayedAgainThroughBothPlayersTurns) {
    m_ada.Befriend(m_bram);
    const RemotePlayer *player = &m_ada, *partner = &m_bram;
    std::shared_ptr<State> finished;
    // The swap is the loop's last step and runs after the final turn too, before isOver is tested.
    for (bool isOver = false; !isOver; std::swap(player, partner)) {
        const Json download = player->GetGameWith(*partner);
        const auto metaData = FromJsonValue<std::shared_ptr<GameMetaData>>(download["gameMetaData"]);
        // On the first turn there is no document yet, so m_state is null and the game is dealt
        // from the metadata. Later turns load the state and first bring the playing side's entry
        // up to date.
        const GameLoadingData loading{.m_state = FromJsonValue<std::shared_ptr<State>>(player->GetDocument(download)),
                                      .m_gameMetaData = metaData};
        if (loading.m_state)
            loading.m_state->RefreshPlayers({player->m_entry}, *metaData, GameMode::UNDECIDED);
        // The turn is worked out twice from one download: here for the state, which is reported at
        // the end, and by Play for the body that is sent. Both have to make the same moves for the
        // finished game to be the one that the server was sent.
        finished = PlayCoopTurn(player->m_entry, loading).m_state;
        player->Ask("InsertGameData", player->Play(download));
        isOver = finished->GetTurnsRemaining() <= 0;
    }
    // The loop's final swap has put the player of the last turn into partner, and the one who
    // waited into player.
    const RemotePlayer& last = *partner;
    ASSERT_GT(finished->GetScore(), 0);
    EXPECT_EQ(ReportScore(last, "coop_score", finished->GetScore(), ToJsonValue(*finished)).m_status, 200);
    // The partner, who shares the game, reports it too.
    EXPECT_EQ(ReportScore(*player, "coop_score", finished->GetScore(), ToJsonValue(*finished)).m_status, 200);
    // The same game and score are refused on a board for solo games.
    EXPECT_EQ(ReportScore(last, "zen_score", finished->GetScore(), ToJsonValue(*finished)).m_status, 400);
}

// Goes through the reports that carry free-form content. The replay is sent as text that has to
// parse, so "{}" passes and "{" does not, and analytics have to be an array of objects, so [1] is
// refused.
TEST_F(ServerActionsTest, ReportsAreTakenOnlyInTheirOwnShape) {
    EXPECT_EQ(m_ada.Post("UploadReplay", {{"gameData", "{}"}}).m_status, 200);
    EXPECT_EQ(m_ada.Post("UploadReplay", {{"gameData", "{"}}).m_status, 400);
    EXPECT_EQ(m_ada.Post("InsertAnalytics", {{"data", Json::Parse(R"([{"event":1}])")}}).m_status, 200);
    EXPECT_EQ(m_ada.Post("InsertAnalytics", {{"data", Json::Parse("[1]")}}).m_status, 400);

    // An event needs a name, and its parameters must be one flat object. Numbers and strings are
    // accepted as values and an empty object will do, but arrays and null inside it are refused,
    // as is an array in place of the object.
    for (const auto& [name, parameters, status] : {std::tuple{"level_up", R"({"level":2,"eventName":"2"})", 200},
                                                   {"level_up", "{}", 200},
                                                   {"", "{}", 400},
                                                   {"level_up", "[]", 400},
                                                   {"level_up", R"({"level":[2]})", 400},
                                                   {"level_up", R"({"level":null})", 400}}) {
        const Json::Object body{{"name", name}, {"parameters", Json::Parse(parameters)}};
        EXPECT_EQ(m_ada.Post("Analytics/Log", body).m_status, status) << parameters;
    }
    // A name of 101 characters is too long, even with parameters that are in order.
    EXPECT_EQ(m_ada.Post("Analytics/Log", {{"name", std::string(101, 'x')}, {"parameters", Json::Object()}}).m_status,
              400);
    // A copy of Ada that keeps her id and has another token. Any answer but 200 will do, as the
    // point is that the event is not taken.
    RemotePlayer stranger = m_ada;
    stranger.m_token = "forged";
    EXPECT_NE(stranger.Post("Analytics/Log", {{"name", "level_up"}, {"parameters", Json::Object()}}).m_status, 200);
}

TEST_F(ServerActionsTest, OnePlayersSuggestionsAreBounded) {
    const auto suggest = [&](const RemotePlayer& player, int number) {
        std::string word;
        // Writes the number in base 26 with its lowest digit first, so every number gives another
        // word: 0 is A, 25 is Z, 26 is AB and 200 is SH, from 18 and 7. The test for an empty word
        // is what gives 0 its letter.
        for (; number > 0 || word.empty(); number /= 26)
            word += static_cast<char>('A' + number % 26);
        return player.Post("SuggestWord", {{"word", word}, {"suggestionCategory", "ADD_WORD"}}).m_status;
    };
    for (int word = 0; word < 200; ++word)
        ASSERT_EQ(suggest(m_ada, word), 200) << word;
    // Numbers 0 to 199 were the 200 suggestions that a player may have, and the next is refused.
    // Bram sends the very same word and is heard, so the count is each player's own.
    EXPECT_EQ(suggest(m_ada, 200), 409);
    EXPECT_EQ(suggest(m_bram, 200), 200) << "another's are their own";
}

TEST_F(ServerActionsTest, ASeededServerStartedAgainGivesNewPlayersIdsOfTheirOwn) {
    const TemporaryFolder folder;
    const auto signInTwo = [&] {
        const BuiltInServer server(folder.GetPath(), m_clock, 7);
        // Kept in a statement of its own, because the order in which a call's arguments are
        // evaluated is not fixed, and the test needs to know which of the two signed in first.
        std::string one = RemotePlayer(m_http, server.GetUrl()).m_entry.m_userID;
        return std::pair(one, RemotePlayer(m_http, server.GetUrl()).m_entry.m_userID);
    };
    const auto [first, second] = signInTwo();
    // The first server is gone by now, and this one starts with the same seed on the same folder.
    // Were its ids drawn from the beginning again, they would be those of the first two players.
    const auto [third, fourth] = signInTwo();
    EXPECT_THAT((std::set{first, second, third, fourth}), testing::SizeIs(4));

    const TemporaryFolder another;
    const BuiltInServer fresh(another.GetPath(), m_clock, 7);
    // On an empty folder the seed does give the same first id, so it is the stored data that makes
    // the difference above.
    EXPECT_EQ(RemotePlayer(m_http, fresh.GetUrl()).m_entry.m_userID, first);
}

TEST_F(ServerActionsTest, ATokenExpires) {
    // Ada's token was issued when the fixture was built. Tests that move the clock further than
    // this sign a new player in before they ask for anything more.
    m_clock.Advance(std::chrono::hours(2));
    EXPECT_EQ(m_ada.Post("GetGamesList").m_status, 401);
}

TEST_F(ServerActionsTest, TodaysChallengeCanBePlayedButNotCopied) {
    const Json::Object::value_type api{"gameAPI", GAME_API_VERSION};
    const Json today = m_ada.Ask("GetDailyChallengeInfo", {api})["data"];
    // The whole reply is compared, so every player gets the same challenge for the day.
    EXPECT_EQ(m_bram.Ask("GetDailyChallengeInfo", {api})["data"], today);
    const auto info = FromJsonValue<LeaderboardData>(today).m_challengeInfo;
    EXPECT_EQ(info->m_challengeID, GetDailyChallengeID(m_clock.GetUtcNow()));
    EXPECT_THAT(today.Write(), HasSubstr("\"m_starsCollected\":{}"));
    const auto& chapters = info->m_dailyChallengeData->m_chapters;
    ASSERT_THAT(chapters.size(), testing::AnyOf(3u, 4u));
    for (const DailyChallengeChapter& chapter : chapters) {
        // Each chapter's word has to be in the word list and have no more than eight letters, and
        // both of its targets must be set.
        EXPECT_TRUE(WordManager::GetHasWord(chapter.m_word) && chapter.m_word.size() <= 8) << chapter.m_word;
        EXPECT_TRUE(chapter.m_bestScoringWordMatches && chapter.m_mostWordsSpelled);
    }
    EXPECT_GT(info->m_dailyChallengeData->GetTotalStars(), 0);

    const auto [best, bestScore] = PlayDaily(m_ada, info, true);
    const auto [worse, worseScore] = PlayDaily(m_ada, info, false);
    ASSERT_GT(bestScore, worseScore);
    // The client that has forgotten its best game sends a worse one with the best entry.
    for (const auto& [game, score] : {std::pair(worse, worseScore), {best, bestScore}, {worse, bestScore}})
        EXPECT_EQ(SendDaily(m_ada, *info, game, score).m_status, 200);
    const Json::Object::value_type day{"dailyChallengeID", info->m_challengeID};
    const auto entries = FromJsonValue<LeaderboardData>(m_bram.Ask("GetDailyLeaderboard", {api, day})).m_entries;
    // Three accepted reports leave one entry, as a player has a single place on the day's board.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].m_score, bestScore);
    EXPECT_EQ(entries[0].m_displayName, "Anonymous");

    const Json::Object watch{api, day, {"replayID", entries[0].m_replayID}};
    EXPECT_EQ(m_ada.Post("WatchDailyChallenge", watch).m_status, 200);
    // While the day runs, a player may watch their own entry and not another's, whose moves could
    // be copied.
    EXPECT_EQ(m_bram.Post("WatchDailyChallenge", watch).m_status, 403);
    m_clock.Advance(std::chrono::days(1));
    // A new player is signed in, since the day that has passed is longer than a token lasts. The
    // replay may now be watched by anyone, and still does not give the name of a player who has
    // not agreed to it.
    EXPECT_THAT(RemotePlayer(m_http, m_server.GetUrl()).Ask("WatchDailyChallenge", watch).Write(),
                Not(HasSubstr(m_ada.m_entry.m_displayName)));
}

// Once a day is over anyone may watch its games, and so it takes no more entries, not even a replay sent as one's own.
TEST_F(ServerActionsTest, ADayThatIsOverTakesNoEntries) {
    // Half an hour before midnight, so that a step of one hour ends the day and leaves the
    // sign-ins valid. The players are created after the clock is set, and their tokens count from
    // there.
    m_clock.m_now = DateTime::FromUtc(2026, 12, 18, 23, 30);
    const RemotePlayer ada(m_http, m_server.GetUrl()), bram(m_http, m_server.GetUrl());
    const auto info = GetTodaysChallenge(ada);
    const auto [game, score] = PlayDaily(ada, info, true);
    ASSERT_GT(score, 0);
    // What a player who has seen the document can send as their own.
    const auto copiedBy = [&](const RemotePlayer& player, const Json& document) {
        Json copy = document;
        Json::Array players = copy["m_players"].AsArray();
        // Just the entry in the first seat is exchanged. The letters, the moves and the score stay
        // as they were in the document that was seen.
        players.at(0).Set("m_playerEntry", ToJsonValue(player.m_entry));
        copy.Set("m_players", players);
        return copy;
    };
    ASSERT_EQ(SendDaily(ada, *info, game, score).m_status, 200);
    // Bram spells the same words the same way, and so sends the same game, which is his own.
    const auto [same, sameScore] = PlayDaily(bram, info, true);
    // Makes sure that two players can come to the same log honestly. It must then be accepted from
    // Bram, so sameness alone cannot be the ground for a refusal.
    ASSERT_EQ(same["m_gameActions"], game["m_gameActions"]);
    EXPECT_EQ(SendDaily(bram, *info, same, sameScore).m_status, 200);
    EXPECT_EQ(SendDaily(ada, *info, game, score).m_status, 200);

    m_clock.Advance(std::chrono::hours(1));
    const Json::Object yesterday{{"gameAPI", GAME_API_VERSION}, {"dailyChallengeID", info->m_challengeID}};
    const auto entries = FromJsonValue<LeaderboardData>(bram.Ask("GetDailyLeaderboard", yesterday)).m_entries;
    ASSERT_EQ(entries.size(), 2u);
    Json::Object watch = yesterday;
    watch.emplace_back("replayID", entries[0].m_replayID);
    const Json replay = bram.Ask("WatchDailyChallenge", watch)["replay"];
    const RemotePlayer carol(m_http, m_server.GetUrl());
    // The copy would replay to its score, and is refused because its day is over. Ada's own game,
    // accepted twice the day before, gets the same 403.
    EXPECT_EQ(SendDaily(carol, *info, copiedBy(carol, replay), entries[0].m_score).m_status, 403);
    EXPECT_EQ(SendDaily(ada, *info, game, score).m_status, 403);
    EXPECT_EQ(FromJsonValue<LeaderboardData>(bram.Ask("GetDailyLeaderboard", yesterday)).m_entries.size(), 2u);
}

// Equal scores rank by the second that they came in, and those of one second by their players' ids. The first to come
// in here is the one whose id sorts last, and the two after it come in the same second in the reverse of their ids.
TEST_F(ServerActionsTest, EqualDailyScoresRankByTheSecondTheyCameInAndThenByPlayer) {
    const RemotePlayer carol(m_http, m_server.GetUrl());
    std::vector<const RemotePlayer*> players{&m_ada, &m_bram, &carol};
    // Sorted by user id from the highest down, so players[0] has the id that would come last in a
    // tie.
    std::ranges::sort(players, std::greater(), [](const RemotePlayer* player) { return player->m_entry.m_userID; });
    const auto info = GetTodaysChallenge(m_ada);
    int64_t first = 0;
    for (const RemotePlayer* player : players) {
        const auto [game, score] = PlayDaily(*player, info, true);
        if (player == players.front()) {
            // A score of zero for everyone would also be equal, so the first has to be real, and
            // the others are then held to it.
            ASSERT_GT(score, 0);
            first = score;
        }
        ASSERT_EQ(score, first);
        ASSERT_EQ(SendDaily(*player, *info, game, score).m_status, 200);
        // The clock moves once, after the first player, so the other two send theirs within one
        // second.
        if (player == players.front())
            m_clock.Advance(std::chrono::seconds(1));
    }
    const Json::Object day{{"gameAPI", GAME_API_VERSION}, {"dailyChallengeID", info->m_challengeID}};
    const auto board = FromJsonValue<LeaderboardData>(carol.Ask("GetDailyLeaderboard", day));
    std::vector<std::string> ranked;
    for (const LeaderboardEntry& entry : board.m_entries)
        ranked.push_back(entry.m_userID);
    // With ids a, b and c in rising order, they are sent as c, b, a. Of these c ranks first for
    // being a second earlier, and then a comes before b by id, which gives c, a, b.
    const std::vector<std::string> expected{players[0]->m_entry.m_userID, players[2]->m_entry.m_userID,
                                            players[1]->m_entry.m_userID};
    EXPECT_EQ(ranked, expected);
    ASSERT_TRUE(board.m_yourEntry);
    // Ranks count from one, so the place in the list, counted from zero, has one added.
    EXPECT_EQ(board.m_yourEntry->GetRank(), std::ranges::find(ranked, carol.m_entry.m_userID) - ranked.begin() + 1);
}

// The server plays a daily game again from the day's own letters, and takes neither the game nor its entry's score on
// the sender's word.
TEST_F(ServerActionsTest, ADailyScoreIsWhatItsGameGivesWithTheDaysLetters) {
    const auto info = GetTodaysChallenge(m_ada);
    const auto [game, score] = PlayDaily(m_ada, info, true);
    ASSERT_GT(score, 0);
    const auto with = [&](std::string_view key, const Json& value) {
        Json changed = game;
        changed.Set(key, value);
        return changed;
    };
    // Two altered parts are prepared: the log without its last action, and the first group with
    // every card made a Q worth 10. The game itself is left as it was played.
    Json::Array actions = game["m_gameActions"].AsArray();
    actions.pop_back();
    Json::Array groups = game["m_cardGroups"].AsArray();
    Json::Array cards = groups.at(0)["m_cards"].AsArray();
    for (Json& card : cards)
        card.Set("m_tile", Json::Object{{"m_value", "Q"}, {"m_score", 10}});
    groups.at(0).Set("m_cards", cards);
    // Sent while the array is built and before the genuine game, so an empty board afterwards
    // speaks for all of them. A score one point too low is among them, as the claim has to be
    // exact and not merely no higher.
    const std::pair<std::string, HttpResponse> forged[] = {
        {"a score that the game did not give", SendDaily(m_ada, *info, game, 987'654'321)},
        {"a score below the game's", SendDaily(m_ada, *info, game, score - 1)},
        {"a game whose last turn began with points", SendDaily(m_ada, *info, with("m_score", 999'000), score)},
        {"a log cut short", SendDaily(m_ada, *info, with("m_gameActions", actions), score)},
        {"a row of other letters", SendDaily(m_ada, *info, with("m_cardGroups", groups), score)},
        {"another player's game", SendDaily(m_bram, *info, game, score)},
    };
    for (const auto& [what, response] : forged)
        EXPECT_THAT(response.m_status, testing::AnyOf(403, 409)) << what;
    const auto getBoard = [&] {
        const Json::Object members{{"gameAPI", GAME_API_VERSION}, {"dailyChallengeID", info->m_challengeID}};
        return FromJsonValue<LeaderboardData>(m_bram.Ask("GetDailyLeaderboard", members)).m_entries;
    };
    EXPECT_THAT(getBoard(), testing::IsEmpty());

    // The game was played with no characters, and by a player of the level in its profile, whatever its entry says.
    for (int sent = 0; sent < 2; ++sent)
        EXPECT_EQ(SendDaily(m_ada, *info, game, score, CharacterType::UNICORN, -7).m_status, 200);
    // The game was sent twice and gives one entry. Its score is the game's, its character is NONE
    // and its level is that of the stored profile, in spite of the unicorn and the -7 that were
    // sent.
    const auto entries = getBoard();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].m_score, score);
    EXPECT_EQ(entries[0].m_characterOne, CharacterType::NONE);
    EXPECT_EQ(entries[0].m_level, m_ada.m_entry.m_level);
}

// Each name is sent by the same player, so an accepted one replaces the one before. The cases fix
// the order of the steps: in U+0001, space, U+0001 a trim made first would find no space at the
// ends, and one would be left when the control characters go.
TEST_F(ServerActionsTest, ANameIsCleanedBeforeItIsTrimmedAndMustShowSomething) {
    const auto repeat = [](std::string_view text, int times) {
        std::string repeated;
        for (int time = 0; time < times; ++time)
            repeated += text;
        return repeated;
    };
    // Pairs of what is sent and what is kept, where an empty second part means a refusal. At most
    // two marks stay on a letter unless more belong to how it is written in a short word, and 32
    // characters are kept. With 31 x's, two spaces and a y, the spaces become one, which takes the
    // 32nd place and is then trimmed, so 31 x's remain.
    const std::pair<std::string, std::string> cases[] = {
        {"  Ada Lovelace ", "Ada Lovelace"},
        {"\u0001 \u0001", ""},
        {"   ", ""},
        {"\u200B\u200D\uFEFF\u00A0\u2060", ""},
        {"\u202E\u2067", ""},
        {"\u0001 Bram\u007F\u0085 \u0002", "Bram"},
        {"\u202Enuf\u202C \u2066si\u2069", "nuf si"},
        {"Zo\u00EB \u0301\u0301", "Zo\u00EB \u0301\u0301"},
        {"Vie\u0302\u0323t", "Vie\u0302\u0323t"},
        {"W" + repeat("\u0308", 31) + "x" + repeat("\u0301", 3), "W\u0308\u0308x\u0301\u0301"},
        {std::string(40, 'x'), std::string(32, 'x')},
        {std::string(31, 'x') + "  y", std::string(31, 'x')},
        // The fillers, and what is there only to shape or tag other characters, show nothing alone.
        {"\u3164\uFFA0\u115F\u1160\u2800", ""},
        {"\u180E\u034F\u2061\u2064\u206A\u206F\u00AD\uFFF9\uFFFB", ""},
        {"\uFE0E\uFE0F", ""},
        {"\U000E0041\U000E0042\U000E007F", ""},
        {"\u0301", ""},
        {" \u0301x", ""},
        {"A\u061CB\u00AD\u2063C\U000E0041", "ABC"},
        {"\u3164Ada\u2800", "Ada"},
        // Every script's marks are capped on each letter, and letters that carry a few keep them.
        {"\u0628" + repeat("\u064B\u0651", 16), "\u0628\u064B\u0651"},
        {"\u05E9" + repeat("\u05B0\u05B4", 16), "\u05E9\u05B0\u05B4"},
        {"\u0E01" + repeat("\u0E48", 31), "\u0E01\u0E48\u0E48"},
        {"\u0645\u064F\u062D\u064E\u0645\u0651\u064E\u062F", "\u0645\u064F\u062D\u064E\u0645\u0651\u064E\u062F"},
        {"\u0E2A\u0E21\u0E0A\u0E32\u0E22", "\u0E2A\u0E21\u0E0A\u0E32\u0E22"},
        // The selectors of a glyph's variant are drawn as nothing in the game's fonts.
        {"\u2764\uFE0F Zo\uFE00\u00EB\U000E0100", "\u2764 Zo\u00EB"},
        // The separators of lines and paragraphs are spaces.
        {"Ada\u2028Lovelace\u2029", "Ada Lovelace"},
        {"\u2029\u2028", ""},
        // What others are shown in place of a hidden name is nobody's.
        {"Anonymous", ""},
        {" aNoNyMoUs\u2028", ""},
        {"Anony mous", ""},
        {"A\u00A0n\u3000o\u2029nymous", ""},
        {"Anony\u200Bmous", ""},
        {"Anonymous Ada", "Anonymous Ada"},
        // Nor is the stand-in for a partner who has no name, nor either with look-alike letters of another script.
        {"Matchmade Player", ""},
        {"matchmade  PLAYER", ""},
        {"MatchmadePIayer", ""},
        {"\u0410nonymous", ""},
        {"Anonym\u043Eus", ""},
        {"\u0391\u039D\u039FNYMOUS", ""},
        {"M\u0430tchm\u0430de \u0420l\u0430yer", ""},
        {"Anonymous\uFE0F", ""},
        {"A\uFE00nonymous", ""},
        {"Anonymous\U000E0100", ""},
        {"Matchmade Player\uFE0E", ""},
        // Whatever their script, as the game's fonts draw them.
        {"A\u0578\u0585nymous", ""},
        {"An\u0585nym\u0585\u057Ds", ""},
        {"\U0001D5D4\U0001D5FB\U0001D5FC\U0001D5FB\U0001D606\U0001D5FA\U0001D5FC\U0001D602\U0001D600", ""},
        {"\uA4DF\u0251tchm\u0251de \uA4D1l\u0251yer", ""},
        {"Matchmade Players", "Matchmade Players"},
        {"\u0410\u043D\u043E\u043D\u0438\u043C", "\u0410\u043D\u043E\u043D\u0438\u043C"},
        {"\u0531\u0576\u0578\u0582\u0577", "\u0531\u0576\u0578\u0582\u0577"},
        {"\u0396\u03C9\u03AE", "\u0396\u03C9\u03AE"},
        {"\u05E0\u05D5\u05E2\u05D4", "\u05E0\u05D5\u05E2\u05D4"},
        {"\u3055\u304F\u3089", "\u3055\u304F\u3089"},
    };
    for (const auto& [sent, kept] : cases) {
        const HttpResponse response = m_ada.Post("Auth/SetName", {{"displayName", sent}});
        // A name with nothing to show is refused outright with 400, not stored as an empty one.
        // Otherwise the reply itself has to give the name in its kept form.
        if (kept.empty()) {
            EXPECT_EQ(response.m_status, 400) << sent;
        } else {
            ASSERT_EQ(response.m_status, 200) << sent;
            EXPECT_EQ(Json::Parse(response.m_text)["user"]["displayName"].AsString(), kept) << sent;
        }
    }
}

// Gives Ada an address and a password, and two ways to try them: SignIn from the machine that the
// other requests come from, and SignInFrom from another loopback address, which the server counts
// as a different machine. Wrong guesses are counted for the address and for the machine, and the
// tests work the two counts against each other.
class PasswordGuessing : public ServerActionsTest {
protected:
    static constexpr std::string_view EMAIL = "ada@example.com";
    static constexpr std::string_view PASSWORD = "right horse battery";

    void SetUp() override {
        m_ada.Ask("Auth/Link", {{"provider", EMAIL_PROVIDER_ID}, {"email", EMAIL}, {"secret", PASSWORD}});
    }
    // The error it is refused with, or "" when it is let in as Ada.
    std::string SignIn(std::string_view email, std::string_view password) {
        const Json body = Json::Object{{"provider", EMAIL_PROVIDER_ID}, {"email", email}, {"secret", password}};
        const HttpResponse response = m_http.Send(HttpRequest::Post(m_server.GetUrl() + "Auth/SignIn", body)).Get();
        // A refused sign-in is still answered with status 200 and gives its reason in the body, so
        // the status alone does not tell whether the player got in.
        EXPECT_EQ(response.m_status, 200) << response.m_text;
        const Json reply = Json::Parse(response.m_text);
        if (const Json* error = reply.Find("error"))
            return error->AsString();
        EXPECT_EQ(reply["user"]["uid"].AsString(), m_ada.m_entry.m_userID);
        return "";
    }
    void GuessWrong(std::string_view email, int times) {
        // Every guess has to be heard and found wrong, so this also checks that no wait is
        // running. A failed assert returns from this helper and not from the test that called it.
        for (int guess = 0; guess < times; ++guess)
            ASSERT_EQ(SignIn(email, "wrong " + std::to_string(guess)), "INVALID_CREDENTIAL");
    }
    // The reply's body to a request sent from another address of the loopback, as another machine would send it.
    Json PostFrom(const char* from, std::string_view action, const Json& body) const {
        LoopbackTransport http(from);
        const HttpResponse response = http.Send(HttpRequest::Post(m_server.GetUrl() + std::string(action), body)).Get();
        // A request that failed would otherwise be read as a reply without an error, which
        // SignInFrom takes as being let in.
        if (!response.GetIsSuccess())
            throw std::runtime_error("no reply from " + std::string(from));
        return Json::Parse(response.m_text);
    }
    std::string SignInFrom(const char* from, std::string_view password) const {
        const Json reply = PostFrom(
            from, "Auth/SignIn", Json::Object{{"provider", EMAIL_PROVIDER_ID}, {"email", EMAIL}, {"secret", password}});
        const Json* error = reply.Find("error");
        return error ? error->AsString() : "";
    }
};

// Another machine's guesses slow that machine, and any that guesses wrong while the address waits, but the owner's
// right password from a machine that has not guessed wrong is let in however long the wait grows.
TEST_F(PasswordGuessing, AStrangersGuessesKeepNoOwnerOut) {
    for (int wait = 0; wait < 6; ++wait) {
        // The answers are not checked here, because in the later rounds a wait can begin before
        // the fifth guess. What counts is the state after them, which the next three checks look
        // at.
        for (int guess = 0; guess < 5; ++guess)
            SignInFrom("127.0.0.9", "wrong");
        EXPECT_EQ(SignInFrom("127.0.0.9", "wrong"), "TOO_MANY_ATTEMPTS");
        EXPECT_EQ(SignInFrom("127.0.0.9", PASSWORD), "TOO_MANY_ATTEMPTS");
        EXPECT_EQ(SignIn(EMAIL, PASSWORD), "") << "after wait " << wait;
        // The step doubles with each round: 30, 60, 120, 240, 480 and 960 seconds, so each round
        // begins with the wait before it over.
        m_clock.Advance(std::chrono::seconds(30 << wait));
    }
    // Guesses spread over machines each get one hearing while the address waits, and are refused however they end.
    GuessWrong(EMAIL, 1);
    EXPECT_EQ(SignInFrom("127.0.0.10", "wrong"), "TOO_MANY_ATTEMPTS");
    EXPECT_EQ(SignInFrom("127.0.0.10", PASSWORD), "TOO_MANY_ATTEMPTS");
    // This machine has sent nothing before, so its first try is heard although the address is
    // waiting, and being right it is let in.
    EXPECT_EQ(SignInFrom("127.0.0.11", PASSWORD), "");
}

// Whether an address has an account is told to a machine as often as a wrong password is.
TEST_F(PasswordGuessing, LinkingAnAddressThatHasAnAccountCountsAsAGuess) {
    std::vector<std::string> answers;
    for (int probe = 0; probe < 22; ++probe) {
        // A new account for every probe, so a count kept for each account would never grow. The
        // probes have just their machine in common.
        const RemotePlayer prober{m_http, m_server.GetUrl()};
        const Json reply = prober.Ask(
            "Auth/Link", {{"provider", EMAIL_PROVIDER_ID}, {"email", EMAIL}, {"secret", "another long password"}});
        answers.push_back(reply.Find("error") ? reply["error"].AsString() : "");
    }
    EXPECT_EQ(answers.front(), "EMAIL_ALREADY_IN_USE");
    EXPECT_EQ(answers.back(), "TOO_MANY_ATTEMPTS");
    // Of 22 probes 20 are told that the address is in use and the rest have to wait. One machine
    // reaches the same 20 with wrong passwords in the test of an address with no account.
    EXPECT_EQ(std::ranges::count(answers, "EMAIL_ALREADY_IN_USE"), 20);
    // Another machine is not slowed by it, and links an address that has none.
    const RemotePlayer cleo{m_http, m_server.GetUrl()};
    // This goes out through a plain transport and not through RemotePlayer, so the body has to
    // carry the player's id and token itself.
    const Json linked = PostFrom("127.0.0.9", "Auth/Link",
                                 Json::Object{{"uid", cleo.m_entry.m_userID},
                                              {"idToken", cleo.m_token},
                                              {"provider", EMAIL_PROVIDER_ID},
                                              {"email", "cleo@example.com"},
                                              {"secret", "another long password"}});
    EXPECT_EQ(linked["user"]["email"].AsString(), "cleo@example.com") << linked.Write();
}

TEST_F(PasswordGuessing, AfterAFewWrongGuessesEachWaitDoublesAndTheOwnerGetsInWhenItEnds) {
    // The fifth wrong guess starts a wait of 30 seconds. One more when it ends starts the next, of
    // 60, so the right password is refused after 59 seconds and accepted one second later.
    GuessWrong(EMAIL, 5);
    EXPECT_EQ(SignIn(EMAIL, PASSWORD), "TOO_MANY_ATTEMPTS");
    m_clock.Advance(std::chrono::seconds(30));
    GuessWrong(EMAIL, 1);
    m_clock.Advance(std::chrono::seconds(59));
    EXPECT_EQ(SignIn(EMAIL, PASSWORD), "TOO_MANY_ATTEMPTS");
    m_clock.Advance(std::chrono::seconds(1));
    EXPECT_EQ(SignIn(EMAIL, PASSWORD), "");
    // Getting in wipes the count.
    GuessWrong(EMAIL, 5);

    // However long it goes on, no wait is longer than an hour.
    for (int wait = 0; wait < 12; ++wait) {
        m_clock.Advance(std::chrono::hours(1));
        // Each pass guesses once, an hour after the last. Doubling from 30 seconds would give
        // 3,840 at the seventh further guess, more than the hour, so without a ceiling a later
        // guess would meet a wait and fail the check in GuessWrong.
        GuessWrong(EMAIL, 1);
    }
    m_clock.Advance(std::chrono::minutes(59));
    EXPECT_EQ(SignIn(EMAIL, PASSWORD), "TOO_MANY_ATTEMPTS");
    m_clock.Advance(std::chrono::minutes(1));
    EXPECT_EQ(SignIn(EMAIL, PASSWORD), "");
}

TEST_F(PasswordGuessing, AnAddressWithNoAccountIsSlowedAlikeAndOneMachineCannotTryManyAddresses) {
    const std::string nobody = "nobody@example.com";
    // The same five guesses bring the same wait as for a real account, so the answer does not tell
    // whether the address has one.
    GuessWrong(nobody, 5);
    EXPECT_EQ(SignIn(nobody, "another"), "TOO_MANY_ATTEMPTS");
    // Ada's own address is still open to her, until this machine has guessed too often at every address.
    EXPECT_EQ(SignIn(EMAIL, PASSWORD), "");
    // Five guesses at each of three addresses make 15, and with the five at nobody's the machine
    // has reached 20. Now it has to wait at every address, and even the right password for Ada's
    // is refused.
    for (int address = 0; address < 3; ++address)
        GuessWrong(fmt::format("someone{}@example.com", address), 5);
    EXPECT_EQ(SignIn(EMAIL, PASSWORD), "TOO_MANY_ATTEMPTS");
    m_clock.Advance(std::chrono::seconds(30));
    EXPECT_EQ(SignIn(EMAIL, PASSWORD), "");
    // A day later it is forgotten.
    m_clock.Advance(std::chrono::days(1));
    GuessWrong(nobody, 5);
}

// Machines that each guess only a little at an address are slowed together: once a few new to it have been heard while
// it waits, the next waits too, right password or wrong, while a machine that its owner has got in from is still heard.
TEST_F(PasswordGuessing, GuessesSpreadOverManyMachinesAreSlowedTogetherAndTheOwnersMachineGetsIn) {
    // Getting in from this machine before the guessing starts is what lets it be heard later, when
    // machines new to the address are no longer.
    EXPECT_EQ(SignIn(EMAIL, PASSWORD), "");
    for (int guess = 0; guess < 5; ++guess)
        EXPECT_EQ(SignInFrom("127.0.0.9", "wrong"), "INVALID_CREDENTIAL");
    std::map<std::string, int> answers;
    // Bram's ordinary requests are timed while the guesses come in, so the guessing must not hold
    // up players who have nothing to do with it.
    const GenuineTimes times =
        TimeGenuineRequests([&] { EXPECT_THAT(m_bram.Ask("GetGamesList")["gameIds"].AsArray(), testing::IsEmpty()); },
                            [&] {
                                for (int machine = 1; machine <= 20; ++machine) {
                                    // Twenty machines guess twice each, and none of the 40 is told
                                    // that the password was wrong, since the address is already
                                    // waiting. The formatted address is a temporary that lasts
                                    // until the whole statement is done, so its pointer holds
                                    // through the call.
                                    for (int guess = 0; guess < 2; ++guess)
                                        ++answers[SignInFrom(fmt::format("127.0.2.{}", machine).c_str(), "wrong")];
                                }
                            });
    ExpectUsualTimes(times);
    EXPECT_EQ(answers["TOO_MANY_ATTEMPTS"], 40);
    // Not heard, so not let in.
    EXPECT_EQ(SignInFrom("127.0.3.1", PASSWORD), "TOO_MANY_ATTEMPTS");
    EXPECT_EQ(SignIn(EMAIL, PASSWORD), "");
    // The wait ends as an address's does.
    m_clock.Advance(std::chrono::hours(1));
    EXPECT_EQ(SignInFrom("127.0.3.1", PASSWORD), "");
}

// How long a wrong password takes must not tell whether the address has an account.
TEST_F(PasswordGuessing, AWrongPasswordTakesAsLongForAnAddressWithNoAccount) {
    const auto time = [&](std::string_view email) {
        std::vector<double> times;
        for (int guess = 0; guess < 3; ++guess) {
            // Real time is measured here, as the fixture's clock stands still unless it is
            // advanced.
            const auto start = std::chrono::steady_clock::now();
            EXPECT_EQ(SignIn(email, "wrong"), "INVALID_CREDENTIAL");
            times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        std::ranges::sort(times);
        // The middle one of three, so a single slow request does not decide. Three guesses are
        // also few enough that no wait begins and each password is really looked at.
        return times[1];
    };
    const double known = time(EMAIL), unknown = time("nobody@example.com");
    // The bound is loose on purpose of a steady result: if a known address takes 0.2 seconds, an
    // unknown one has to take more than 0.05. An answer given at once, without the work of
    // checking a password, would fall below it.
    EXPECT_GT(unknown, known / 4) << known << " s for an account, " << unknown << " s for none";
}

TEST_F(ServerActionsTest, DefinitionsAreFoundForInflectedForms) {
    // Covers an unchanged word, an irregular plural, a past tense and a superlative, in capitals
    // and in small letters. The first entry of the answer has to be the base form in small
    // letters.
    for (const auto& [word, base] :
         {std::pair("BOOK", "book"), {"GEESE", "goose"}, {"JUMPED", "jump"}, {"happiest", "happy"}})
        EXPECT_EQ(m_ada.Ask("LookupDefinition", {{"word", word}}).AsArray().at(0)["word"].AsString(), base);
    // A word with no entry gets 404 and not an empty list. The entry for GENT is an abbreviation,
    // and its text has to arrive with its curly quotation marks, U+2018 and U+2019, intact.
    EXPECT_EQ(m_ada.Post("LookupDefinition", {{"word", "ZZXQ"}}).m_status, 404);
    EXPECT_THAT(m_ada.Ask("LookupDefinition", {{"word", "GENT"}}).Write(),
                HasSubstr("abbreviation of \u2018gentleman\u2019"));
}

} // namespace
} // namespace glyph
