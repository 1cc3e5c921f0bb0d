/*
 * Pins the JSON form of a game and how saved games are read back, refused or brought up to date.
 * LoadStateSoft parses a text, and UpgradeState then applies changes that depend on
 * m_gameApiVersion, so many tests consist of a tiny document, a version and the values expected
 * afterwards. LoadState is the stricter way in, which also turns down games that parse but cannot
 * be played. Several expectations are exact strings, so a change of member names, order or omitted
 * defaults shows up here.
 */
#include "core/Record.h"
#include "rules/actions/MatchAction.h"
#include "rules/cards/CardGroupKinds.h"
#include "rules/modes/GameCopies.h"
#include "support/GameFixture.h"

#include <gmock/gmock.h>

namespace glyph {
namespace {

// Keeps the order in which the object lists its members, so the ElementsAre checks below pin the
// order as well as the names.
std::vector<std::string> GetNames(const Json& object) {
    std::vector<std::string> names;
    for (const auto& [name, value] : object.AsObject())
        names.push_back(name);
    return names;
}

TEST(StateDocument, HasTheMembersThatOtherDevicesRead) {
    const GameFixture game(GameMode::COOPERATIVE);
    game.Lay(0, "CATS");
    // Plays the A of CATS from the hand to the shared row, where it forms no word. The turn's end
    // then clears it, which puts a card into the EndTurnAction below.
    game.Move(0, 1, 2, 0);
    game->DoSubmitTurnAction();

    const Json document = ToJsonValue(*game);
    EXPECT_THAT(GetNames(document),
                testing::ElementsAre("m_turnsRemaining", "m_speltWords", "m_spelledWords", "m_currentActionIndex",
                                     "m_activePlayerIndex", "m_highlightIndex", "m_wordState", "m_cardGroups",
                                     "m_players", "m_gameActions", "m_gameApiVersion", "m_usingNewScore"));
    EXPECT_EQ(document["m_cardGroups"].AsArray()[2].Write(),
              R"({"$type":"SharedGroup","m_cards":[],"name":"SharedGroup_2"})");
    const Json::Array& log = document["m_gameActions"].AsArray();
    EXPECT_THAT(GetNames(log[0]["m_data"]),
                testing::ElementsAre("m_targetUpgradeData", "m_isNewGame", "m_targetCharacters"));
    // Members that are zero are left out: the move started in row 0 and ended at position 0, and
    // neither is written. The card further down lacks its m_index for the same reason.
    EXPECT_EQ(log[3].Write(), R"({"$type":"MoveAction","m_data":{"m_startIndex":1,"m_endGroupIndex":2}})");
    EXPECT_EQ(log[4].Write(), R"({"$type":"SubmitTurnAction","m_data":{"m_endedTurn":true}})");
    EXPECT_EQ(log[5]["m_data"].Write(),
              R"({"m_turnsRemaining":4,"m_clearingIndices":{"m_indices":[0],"Length":1},"m_clearingCards":{"m_cards":[)"
              R"({"m_tile":{"m_value":"A","m_score":1},"name":"Card_A_0"}],"Count":1},"m_endPlayerIndex":1})");
    EXPECT_EQ(log.back().Write(), R"({"$type":"CleanupTurnAction","m_data":{"m_turnsRemaining":4}})");
}

TEST(StateDocument, WhatIsMissingIsZeroAndWhatMakesNoSenseIsRefused) {
    const auto empty = LoadStateSoft("{}");
    EXPECT_EQ(empty->m_turnsRemaining, 0);
    EXPECT_EQ(empty->m_highlightIndex, 0);
    // The soft load takes an empty document, but the strict one refuses to make a game of it.
    EXPECT_FALSE(LoadState({}, {.m_state = empty}));

    // In turn: an index past the end of the log, a null action, an action without a type, a type
    // that names a row, a null row and a card without a tile. The null row is refused at version
    // 8, whereas the version 1 game in AnAncientGameIsUpgraded has one and loads.
    for (const char* text :
         {R"({"m_currentActionIndex":1})", R"({"m_gameActions":[null]})", R"({"m_gameActions":[{}]})",
          R"({"m_gameActions":[{"$type":"HandGroup"}]})", R"({"m_cardGroups":[null],"m_gameApiVersion":8})",
          R"({"m_cardGroups":[{"m_cards":[{}]}]})"})
        EXPECT_FALSE(LoadStateSoft(text)) << text;

    State funnelled;
    funnelled.SpawnCardGroup(CardGroupType::FUNNEL);
    // A row that no game has taken in yet is named by its kind alone, and by its place once one has.
    EXPECT_THAT(ToJson(funnelled), testing::HasSubstr(R"("$type":"FunnelGroup")"));
    EXPECT_THAT(ToJson(funnelled), testing::HasSubstr(R"("m_cardsToSpawn":4,"name":"FunnelGroup"})"));
    EXPECT_EQ(CloneDocument(funnelled)->GetGroup(0).GetName(), "FunnelGroup_0");
    // MAX is no kind of row, so asking for one must throw rather than add something unusable.
    EXPECT_THROW(funnelled.SpawnCardGroup(CardGroupType::MAX), std::invalid_argument);
}

TEST(StateDocument, AGameWithARowOfAnOldKindIsReadAndUpgraded) {
    struct Case {
        const char* m_kind;
        int m_version;
        int m_savedCardsToSpawn;
        // Empty when the row is dropped.
        std::string_view m_upgradedKind;
        int m_cardsToSpawn;
    };
    // Each upgrade has a version at which it stops. A FunnelGroup gets 9 cards to deal only at
    // version 1 and only if it had 0; a saved 4 is kept, and so is a 0 at version 2. A
    // CollectionGroup loses its 4 at version 5. A CollectableGroup is dropped at version 7 but
    // kept at 8.
    for (const Case& old :
         {Case{"FunnelGroup", 1, 0, "FunnelGroup", 9}, Case{"FunnelGroup", 1, 4, "FunnelGroup", 4},
          Case{"FunnelGroup", 2, 0, "FunnelGroup", 0}, Case{"CollectionGroup", 5, 4, "CollectionGroup", 0},
          Case{"MultiGroup", 1, 4, "MultiGroup", 4}, Case{"CollectableGroup", 7, 4, "", 0},
          Case{"CollectableGroup", 8, 4, "CollectableGroup", 4}}) {
        // Doubled braces are how fmt writes a single one. The plain CardGroup in front must keep
        // its 5 and its place whatever happens to the row after it.
        const auto state = LoadStateSoft(
            fmt::format(R"({{"m_gameApiVersion":{},"m_cardGroups":[{{"$type":"CardGroup","m_cardsToSpawn":5}},)"
                        R"({{"$type":"{}","m_cardsToSpawn":{}}}]}})",
                        old.m_version, old.m_kind, old.m_savedCardsToSpawn));
        ASSERT_TRUE(state) << old.m_kind << " " << old.m_version;
        state->UpgradeState();
        EXPECT_EQ(state->GetGroup(0).GetCardsToSpawnCount(), 5);
        // The lookup by index gives null for a dropped row.
        const CardGroup* row = state->GetGroupByIndex(1);
        EXPECT_EQ(row ? row->GetClassName() : "", old.m_upgradedKind) << old.m_kind << " " << old.m_version;
        if (row) {
            EXPECT_EQ(row->GetCardsToSpawnCount(), old.m_cardsToSpawn) << old.m_kind << " " << old.m_version;
        }
    }

    // A shared row stops dealing when it is first bound to its game anyway, so the upgrade's own part is seen only on
    // a row that is not bound yet.
    for (const auto& [version, cardsToSpawn] : {std::pair{5, 0}, std::pair{6, 4}}) {
        State state;
        state.m_gameApiVersion = version;
        auto row = std::make_shared<CollectionGroup>();
        row->SetCardsToSpawn(4);
        state.AddCardGroup(row);
        state.UpgradeState();
        EXPECT_EQ(row->GetCardsToSpawnCount(), cardsToSpawn) << version;
    }
}

TEST(StateDocument, AGameWhoseQueuedTurnDoesNotFitIsNotLoaded) {
    const GameFixture game(GameMode::ZEN);
    // AddAction queues the move without running it, so the game itself is still in order and the
    // fault lies in what is yet to come.
    game->AddAction(MoveActionData(0, 0, 0, 5).CreateAction());
    EXPECT_FALSE(LoadState(game.m_you, {.m_state = game.m_state}));
}

TEST(StateDocument, AScoreFromAFileIsHeldAtTheEndsOfItsRangeBothWays) {
    GameFixture game(GameMode::ZEN);
    constexpr int64_t MOST = std::numeric_limits<int64_t>::max();
    // From 0 the first removal reaches min + 1 and the second would overflow, so it stops at min.
    // Going up, the steps are -1, then MOST - 1, and the third is held at MOST, hence two rounds
    // one way and three the other.
    for (int times = 0; times < 2; ++times)
        game->RemoveScore(MOST);
    EXPECT_EQ(game->GetScore(), std::numeric_limits<int64_t>::min());
    for (int times = 0; times < 3; ++times)
        game->AddScore(MOST);
    EXPECT_EQ(game->GetScore(), MOST);
}

TEST(StateDocument, AnAncientGameIsUpgraded) {
    const ScopedWordList dictionary(GameFixture::WORDS);
    // The document has two players, a null row, words under an old member name and matches nested
    // one level deeper than today. It also has no CleanupTurnAction after the EndTurnAction.
    const auto state = LoadStateSoft(R"({"m_gameApiVersion":1,"m_turnsRemaining":2,"m_currentActionIndex":3,
        "m_speltWords":[{"m_text":"CATS","m_score":12}],"m_wordState":{},"m_players":[{"m_playerEntry":{}},{}],
        "m_cardGroups":[{"$type":"ChainGroup"},null],
        "m_gameActions":[{"$type":"SubmitTurnAction"},
                         {"$type":"MatchAction","m_data":{"m_matches":{"m_matches":[{"m_matchWord":"CATS"}]}}},
                         {"$type":"EndTurnAction"}]})");
    state->UpgradeState();
    EXPECT_EQ(state->m_gameApiVersion, GAME_API_VERSION);
    EXPECT_EQ(state->GetGroup(0).GetCardsToSpawnCount(), 9);
    EXPECT_EQ(state->GetGameMode(), GameMode::COOPERATIVE_ZEN);
    EXPECT_EQ(state->GetBestWord(), (Word{"CATS", 12}));
    EXPECT_EQ(state->GetActivePlayer()->m_cosmetics.m_id, DEFAULT_COSMETIC_ID);
    EXPECT_EQ(ToJson(state->m_gameActions[0]), R"({"$type":"SubmitTurnAction","m_data":{"m_endedTurn":true}})");
    const MatchAction& match = *state->m_gameActions[1]->As<MatchAction>();
    // CAT lies inside CATS, so the upgrade excludes both words.
    EXPECT_EQ(ToJson(match.m_data.m_excludedWords), R"(["CAT","CATS"])");
    EXPECT_EQ(match.GetMatches()[0].m_cardGroupIndex, 2);
    EXPECT_EQ(state->m_gameActions.at(3)->GetClassName(), "CleanupTurnAction");
    // The missing clean-up is added at the end as an action already done, so the index moves from
    // 3 to 4; otherwise it would run on loading.
    EXPECT_EQ(state->m_currentActionIndex, 4);
}

TEST(StateDocument, OldGamesAreHeldToTheTurnLimit) {
    // The rows fit a limit of 12 turns in total. 9 + 6 = 15 is over it, so 3 remain; 6 + 6 and 10
    // + 2 are exactly 12 and stay. 11 + 2 = 13 is over as well and also gives 3, although just 2
    // were left. At version 51 nothing is cut.
    for (const auto& [version, elapsed, turns, expected] :
         {std::array{49, 11, 2, 3}, {49, 10, 2, 2}, {45, 9, 6, 3}, {45, 6, 6, 6}, {51, 9, 6, 6}}) {
        State state;
        state.m_gameApiVersion = version;
        state.m_turnsRemaining = turns;
        // The log repeats one shared action, which is enough, as the actions serve here as a count
        // of turns.
        state.m_gameActions.assign(elapsed, FromJsonValue<ActionPtr>(Json::Parse(R"({"$type":"EndTurnAction"})")));
        state.m_currentActionIndex = elapsed;
        state.UpgradeState();
        EXPECT_EQ(state.m_turnsRemaining, expected) << version << " " << elapsed;
    }
}

TEST(StateDocument, AnOptimizedCopyPlaysTheSameAndLeavesItsSource) {
    const GameFixture game(GameMode::ADVANCED, {{.m_clearBonus = 2}, {{CharacterType::PLURAL, 0}}});
    game.Lay("CATS");
    const std::string before = ToJson(*game);
    const auto copy = CloneStateOptimized(*game);
    // Checked before either game moves on, so a difference can only come from the copying.
    EXPECT_EQ(ToJson(*game), before);
    copy->DoSubmitTurnAction();
    game->DoSubmitTurnAction();
    // The 8 fits the clear bonus of 2 for each of the four cards. The copy plays first, so the
    // comparison of letters also shows that the two do not disturb each other.
    EXPECT_EQ(copy->GetScore(), 12 + 12 + 8);
    EXPECT_EQ(copy->GetLetterStates(), game->GetLetterStates());
}

} // namespace
} // namespace glyph
