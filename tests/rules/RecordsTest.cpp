/*
 * Pins down how the small records of the rules behave as JSON and as values: the numbers of their
 * enums, how they merge, and the names, prices and ids derived from them. Most tests build a
 * record from a JSON literal or an initializer, call one or two methods and compare the outcome
 * with exact text, so a change of format shows up here. Where a refusal should also be reported, a
 * LogCapture is created just before the call and its errors are matched.
 */
#include "core/Record.h"
#include "rules/cards/Card.h"
#include "rules/modes/Highlights.h"
#include "rules/records/AdventureModeData.h"
#include "rules/records/DailyChallengeID.h"
#include "rules/records/GameMetaData.h"
#include "rules/records/Mission.h"
#include "rules/records/PlayerEntry.h"
#include "rules/words/WordManager.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

namespace glyph {
namespace {

using enum GameMode;

// Lets a test spell out only the fields that it needs. One that is left out, such as
// m_shuffleLetters in the first UpgradeData below, reads as 0.
template <class T>
T Read(std::string_view json) {
    return FromJsonValue<T>(Json::Parse(json));
}

TEST(GameModes, KeepTheirNumbersAndFamilies) {
    // Modes are written as bare numbers, so inserting one in the middle of the enum would change
    // the meaning of documents that already exist.
    EXPECT_EQ(ToJson(std::vector{COOPERATIVE, ZEN, COOPERATIVE_ZEN, UNDECIDED, ADVENTURE_ZEN, DAILY_ZEN, MAX}),
              "[6,10,18,20,23,27,30]");
    // Draws a predicate as one character per mode in enum order, so that a position in the string
    // is the mode's number. In the first string the x at position 6 is COOPERATIVE and the one at
    // 18 is COOPERATIVE_ZEN. The strings are 30 long, which is the value of MAX, so a new mode
    // breaks them until someone decides its families.
    const auto getMembers = [](bool (*predicate)(GameMode)) {
        std::string members;
        for (const GameMode mode : GetEnumValues<GameMode>())
            members += predicate(mode) ? 'x' : '.';
        return members;
    };
    EXPECT_EQ(getMembers(GetIsCoopMode), "......xxx.....x...xxx.....x...");
    EXPECT_EQ(getMembers(GetIsZenMode), "..........xx.xx...x....x.x.x..");
    EXPECT_EQ(getMembers(GetShouldConfirmSubmit), "......xxx.........x.x..xx.xxx.");
    EXPECT_EQ(getMembers(GetIsCancellingEnabled), "xxxxxxxxxx..x..xxxxxxxxxx.xxxx");
}

TEST(UpgradeData, CombinesLevelsByTheModeAndCharactersByTheHigher) {
    const auto a = Read<UpgradeData>(R"({"m_turnCount":3,"m_characterData":{"LOVERS":2}})");
    const auto b = Read<UpgradeData>(R"({"m_turnCount":2,"m_shuffleLetters":1,"m_characterData":{"SIMPLE":1}})");
    const std::string characters = R"("m_characterData":{"LOVERS":2,"SIMPLE":1}})";
    // The higher level wins in a merge: 3 against 2 gives 3, and 0 against 1 gives 1.
    EXPECT_EQ(ToJson(MergeTwoDataStructures<UpgradeData>(a, b)),
              R"({"m_turnCount":3,"m_shuffleLetters":1,)" + characters);
    // Levels are subtracted, 3 - 2 = 1 and 0 - 1 = -1, but characters are not: both results carry
    // the same combined character levels.
    EXPECT_EQ(ToJson(UpgradeData::GetDifference(a, b)), R"({"m_turnCount":1,"m_shuffleLetters":-1,)" + characters);

    UpgradeData withCharacter = a;
    withCharacter.SetUpgradeLevel(UpgradeType::CHARACTER_NONE, 3);
    // The two differ only in a character, which does not count as a difference, so there is no
    // result instead of one full of zeros.
    EXPECT_EQ(UpgradeData::GetDifference(a, withCharacter), std::nullopt);
    // A character's level is stored apart from the upgrade levels, so the setter accepts the type
    // but only GetCharacterLevel() finds the 3.
    EXPECT_EQ(withCharacter.GetUpgradeLevel(UpgradeType::CHARACTER_NONE), 0);
    EXPECT_EQ(withCharacter.GetCharacterLevel(UpgradeType::CHARACTER_NONE), 3);

    // Without a save, the unlocks that it keeps are nowhere.
    const LogCapture log;
    withCharacter.SetUpgradeLevel(UpgradeType::DICTIONARY, 1);
    EXPECT_EQ(withCharacter.GetUpgradeLevel(UpgradeType::DICTIONARY), 0);
    EXPECT_THAT(log.GetErrors(),
                testing::ElementsAre(testing::HasSubstr("SetUpgradeLevel() DICTIONARY is kept by the save"),
                                     testing::HasSubstr("GetUpgradeLevel() DICTIONARY is kept by the save")));
}

TEST(StatContainer, TurnsAddUpToTheGameAndKeepTheBestWord) {
    StatContainer stats;
    stats.MergeStats(StatScope::TURN, {.m_score = 100, .m_bestWord = "PLANET", .m_bestWordScore = 64}, ZEN);
    const auto flags =
        stats.MergeStats(StatScope::TURN, {.m_score = 120, .m_bestWord = "CAT", .m_bestWordScore = 5}, ZEN);
    // Only the first flag is set, because 120 beats the earlier 100 while CAT with 5 stays below
    // PLANET with 64.
    EXPECT_EQ(flags, NewBestFlags{true});
    // A Stat holds the latest value and then the best one. The turn scope replaces the latest,
    // whereas the game scope adds up: 100 + 120 = 220.
    EXPECT_EQ(*stats.GetStat(StatType::SCORE, StatScope::TURN, ZEN), (Stat{120, 120}));
    EXPECT_EQ(*stats.GetStat(StatType::SCORE, StatScope::GAME, ZEN), (Stat{220, 220}));
    // The words follow the same order as the numbers, so the latest is CAT with 5 and the best is
    // PLANET with 64.
    EXPECT_EQ(*stats.GetStat(StatType::BEST_WORD, StatScope::TURN, ZEN), (Stat{5, 64, "CAT", "PLANET"}));
    EXPECT_EQ(stats.GetStat(StatType::BEST_WORD, StatScope::GAME, ZEN)->GetStatValue(StatType::BEST_WORD, false),
              "PLANET (64)");
    EXPECT_EQ(stats.GetStat(StatType::GAMES_COMPLETED, StatScope::TOTAL, ZEN), nullptr);
    // For this mode the merge yields no flags at all, which is different from flags that are all
    // false.
    EXPECT_EQ(stats.MergeStats(StatScope::TURN, {.m_score = 1}, DAILY_ZEN), std::nullopt);

    EXPECT_EQ(ToJson(JsonClone(stats)), ToJson(stats));
    // Scopes without stats are written as null, so an empty container still has its three slots
    // and its Length.
    EXPECT_EQ(ToJson(StatModeContainer()), R"({"m_statsByScope":[null,null,null],"Length":3})");
}

TEST(StatContainer, ATurnWithNoWordLeavesTheLongestWordAsItWas) {
    StatContainer stats;
    stats.MergeStats(StatScope::TURN, {.m_longestWord = "PLANETS"}, ZEN);
    stats.MergeStats(StatScope::TURN, {.m_longestWord = "CAT"}, ZEN);
    EXPECT_EQ(*stats.GetStat(StatType::LONGEST_WORD, StatScope::TURN, ZEN), (Stat{3, 7, "CAT", "PLANETS"}));
    // The turn has a score but no longest word. Its score of 10 is a new best after two turns that
    // scored 0, while both words must survive; treating the missing word as one of length 0 would
    // wipe out CAT.
    EXPECT_EQ(stats.MergeStats(StatScope::TURN, {.m_score = 10}, ZEN), NewBestFlags{true});
    EXPECT_EQ(*stats.GetStat(StatType::LONGEST_WORD, StatScope::TURN, ZEN), (Stat{3, 7, "CAT", "PLANETS"}));
    // With false as the second argument the text is that of the latest word, not of the longer
    // PLANETS.
    EXPECT_EQ(stats.GetStat(StatType::LONGEST_WORD, StatScope::TURN, ZEN)->GetStatValue(StatType::LONGEST_WORD, false),
              "CAT");
}

TEST(StatContainer, LadderRecordsMergeByWhatTheyMeasure) {
    StatContainer own;
    StatContainer other;
    const auto getMetadata = [](int index) { return ChallengeMetadata{StatType::SCORE, {}, GameMode{index}}; };
    // Here own gets modes 0 to 11 at level 1, and other gets modes 12 down to 1, with the level
    // equal to the mode's number. The opposite orders matter: a merge by position would pair mode
    // 0 with mode 12.
    for (int index = 0; index < 12; ++index) {
        own.AddChallengeData(ChallengeData(getMetadata(index))).m_level = 1;
        other.AddChallengeData(ChallengeData(getMetadata(12 - index))).m_level = 12 - index;
    }
    own.MergeStats(other);
    for (int index = 0; index <= 12; ++index)
        EXPECT_EQ(own.GetChallengeLevel(getMetadata(index)), std::max(index, 1));
}

TEST(ChallengeData, ClimbsOnlyWithItsLadder) {
    const ChallengeContainer ladder{.m_description = "Score {0}", .m_challengeRequirements = {10, 2000}};
    ChallengeData record(ladder);
    // A clone made through JSON comes back without its ladder, so the same 15 that lifts the
    // original cannot lift it.
    EXPECT_FALSE(JsonClone(record).SetStat(15, true));
    // 15 reaches the first requirement of 10, and the description moves on to the next target,
    // 2000.
    EXPECT_TRUE(record.SetStat(15, true));
    EXPECT_EQ(ladder.GetDescriptionText(record.m_level), "Score 2,000");
    // 15 + 1985 is exactly 2000, so meeting a requirement is enough to climb. The level then lies
    // past the last requirement, where the text turns into the completed one.
    EXPECT_TRUE(record.AddStat(1985));
    EXPECT_EQ(ladder.GetDescriptionText(record.m_level), "Completed challenge");
}

// A record may carry its own class's name, as other writers of the save put it there.
TEST(Records, ReadTheirOwnClassName) {
    const auto entry = DeserializeObject<PlayerEntry>(R"({"$type":"PlayerEntry","uid":"u1","displayName":"Ann"})");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->m_userID, "u1");
    const auto mission = DeserializeObject<Mission>(R"({"$type":"Mission","m_overrideTarget":9})");
    ASSERT_TRUE(mission);
    EXPECT_EQ(mission->m_overrideTarget, 9);
    // The name that a Card answers to is MultiCard, not the name of its C++ class.
    const auto card =
        DeserializeObject<Card>(R"({"$type":"MultiCard","m_index":3,"m_tile":{"m_value":"E","m_score":1}})");
    ASSERT_TRUE(card);
    EXPECT_EQ(card->GetIndex(), 3);

    const LogCapture log;
    // The name of another record is refused even though the remaining field would fit, and the
    // refusal leaves one error.
    EXPECT_FALSE(DeserializeObject<Mission>(R"({"$type":"PlayerEntry","m_overrideTarget":9})", "a mission"));
    EXPECT_THAT(log.GetErrors(), testing::ElementsAre(testing::HasSubstr("PlayerEntry does not belong here")));
}

TEST(Cosmetic, HasAProductIdAndAPrice) {
    // The list holds base class pointers, so $type decides which cosmetic each element becomes.
    const auto list = Read<std::vector<std::shared_ptr<Cosmetic>>>(R"([
        {"$type":"PlayerCosmetic","m_id":"glass","m_cardSkin":2,"m_cosmeticColourEffect":1,"m_shiny":true,"m_onSale":true},
        {"$type":"PlayerCosmetic","m_id":"brick","m_cardSkin":10},
        {"$type":"BackgroundCosmetic","m_id":"attic","m_skin":1,"m_effect":3,"m_onSale":true}])");
    std::vector<std::string> facts;
    for (const auto& look : list)
        facts.push_back(fmt::format("{} {} {}", look->GetProductID(), look->GetCoinsPrice(), look->GetStarRating()));
    // The id is put together from the prefix, the look's own id, a discount mark if it is on sale,
    // its effect and a shiny mark. Backgrounds add bg to the prefix, and brick, which names no
    // effect, reads as normal.
    EXPECT_THAT(facts, testing::ElementsAre("gt_glass_discount_gradient_shiny 10000 3", "gt_brick_normal 3500 1",
                                            "gt_bg_attic_discount_cherry 8000 5"));
}

TEST(GameMetaData, NamesTheSaveFileOnlyWithAnIdOfTheServersForm) {
    // The accepted ids consist of 24 lowercase hexadecimal digits. The match's id names the file
    // if there is one, otherwise the other player's id does. One with 23 digits, a path or a
    // missing player gives an empty name. Words such as ZEN must be refused too, since
    // Save_ZEN.json is the file of a solo mode.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"players":[{"uid":"me"},{"uid":"0123456789abcdef01234567"}]})", "Save_0123456789abcdef01234567.json"},
        {R"({"players":[{"uid":"pal"},{"uid":"me"}],"matchmadeID":"89abcdef0123456789abcdef"})",
         "Save_89abcdef0123456789abcdef.json"},
        {R"({"players":[{"uid":"pal"},{"uid":"me"}],"matchmadeID":"89abcdef0123456789abcdef","state":6})", ""},
        {R"({"players":[{"uid":"me"},null]})", ""},
        {R"({"players":[{"uid":"me"},{"uid":"/../../x"}]})", ""},
        {R"({"players":[{"uid":"me"},{"uid":"Backup"}]})", ""},
        {R"({"players":[{"uid":"me"},{"uid":"ZEN"}]})", ""},
        {R"({"players":[{"uid":"me"},{"uid":"0123456789abcdef0123456"}]})", ""},
        {R"({"players":[{"uid":"pal"},{"uid":"me"}],"matchmadeID":"a.b"})", ""},
        {R"({"players":[{"uid":"pal"},{"uid":"me"}],"matchmadeID":"ADVANCED"})", ""},
        {"{}", ""}};
    for (const auto& [json, name] : cases) {
        const auto metaData = Read<GameMetaData>(json);
        EXPECT_EQ(GetSaveFileName(&metaData, COOPERATIVE_ZEN, "me"), name) << json;
    }
    // Without metadata the name comes from the mode.
    EXPECT_EQ(GetSaveFileName(nullptr, ZEN, "me"), "Save_ZEN.json");
    EXPECT_EQ(GetMultiplayerSaveFileName("../x"), "");
    EXPECT_EQ(GetMultiplayerSaveFileName("Backup"), "");
}

// Two seats make a key that is the same whoever sits first; any other number keeps seat 0's id as it stands.
TEST(GameMetaData, IsKeyedByItsMatchOrItsPlayers) {
    // A matchmade id takes precedence, even with an empty seat. In a pair, a blank id leaves just
    // the comma, although the other player has a proper id.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {R"({"players":[{"uid":"zoe"},{"uid":"al"}]})", "al,zoe"},
        {R"({"players":[{"uid":" "},{"uid":"al"}]})", ","},
        {R"({"players":[{"uid":" "}]})", " "},
        {R"({"players":[{"uid":" "},{"uid":"al"},{"uid":"bo"}]})", " "},
        {R"({"players":[null]})", ""},
        {R"({"players":[{"uid":"zoe"},null],"matchmadeID":"m1"})", "m1"},
        {R"({"players":[]})", ""}};
    for (const auto& [json, key] : cases)
        EXPECT_EQ(Read<GameMetaData>(json).GetGameKey(), key) << json;
}

TEST(GameMetaData, FollowsTheTurnsAndExpires) {
    using enum GameMetaDataState;
    const PlayerEntry you("zoe", "Zoe");
    auto metaData = Read<GameMetaData>(R"({"players":[{"uid":"zoe"},{"uid":"al"}],"expiryTime":"2026-12-18 09:00"})");
    EXPECT_EQ(metaData.GetGameKey(), "al,zoe");
    // The local player zoe sits in seat 0, so active seat 0 means your turn and seat 1 theirs.
    // With 0 turns the state is that of a new game, even though seat 0 is active.
    for (const auto& [turns, active, state] : {std::tuple(3, 0, YOUR_TURN), {2, 1, THEIR_TURN}, {0, 0, NEW_GAME}}) {
        metaData.Update(10, turns, active, you);
        EXPECT_EQ(metaData.m_state, state);
    }
    // The document held only the uid, so the name was filled in by Update() from the entry passed
    // to it.
    EXPECT_EQ(metaData.m_players[0]->m_displayName, "Zoe");

    // One hour past the expiry time. The loop left the state at NEW_GAME, which can expire; the
    // same moment does not expire a game whose result is still awaited.
    const DateTime now = DateTime::FromUtc(2026, 12, 18, 10);
    EXPECT_TRUE(metaData.GetIsGameExpired(now));
    metaData.m_state = RESULT_WAITING;
    EXPECT_FALSE(metaData.GetIsGameExpired(now));
}

TEST(AdventureModeData, IsJudgedByItsThreeBestLineups) {
    const ScopedWordList dictionary("CATS 10\nSCAT 70");
    // The first curve is a flat 1.5, the second rises to 10 at 2, and the third rises to 10 at
    // 100.
    const DifficultyCurves curves{{{{0, 1.5f}}}, {{{0, 0}, {2, 10}}}, {{{0, 0}, {100, 10}}}};
    const MatchCombo scores{{.m_score = 1000, .m_bestWord = "SCAT", .m_bestWordScore = 4}, u"SCAT", {}, 2};
    const MatchCombo tumbles{{.m_score = 9, .m_cascadeCount = 2, .m_rarestWordScore = 70}, u"TACS", {}, 3};
    const MatchCombo common{{.m_score = 4, .m_bestWord = "CATS", .m_bestWordScore = 4}, u"CATS", {}, 1};

    AdventureModeData level;
    level.CalculateStats({scores, tumbles, common}, curves);
    // The places stand for score, best word and cascades, in that order. The first two line-ups
    // tie at 4 for their best word, and common takes that place.
    EXPECT_THAT(level.m_matchCombos, testing::ElementsAre(scores, common, tumbles));
    // The 10 is the second curve at 2 cascades, the 7 is the third curve at 70, and 3 / 2 is the
    // flat 1.5, which gives 46 * 1.5 = 69.
    EXPECT_EQ(level.m_judgedDifficulty, (5 * 5 + 4 + 10 + 7) * 3 / 2);
    EXPECT_EQ(ToJson(level.m_progress.m_totalStars), R"({"SCORE":5,"BEST_WORD":4,"CASCADES":2})");

    // The same object is judged again, and nothing of the earlier 69 may linger in the result.
    level.CalculateStats({scores}, curves);
    EXPECT_EQ(level.m_judgedDifficulty, 24);

    // Where nothing cascades, the best line-up for cascades is the best for score, not merely the first.
    level.CalculateStats({common, scores}, curves);
    EXPECT_EQ(level.m_matchCombos[2], scores);
    EXPECT_EQ(level.m_judgedDifficulty, 24);
}

TEST(HighlightState, NamesAStrangerOnlyWithTheirConsent) {
    // Your own id is recognised first and hides even your own name. For anyone else the name
    // appears only if the entry's third argument is true.
    const std::pair<PlayerEntry, const char*> cases[] = {
        {PlayerEntry("you", "Ada"), "You"},
        {PlayerEntry("them", "Grace"), "Matchmade Player"},
        {PlayerEntry("them", "Grace", true), "Grace"},
    };
    for (const auto& [entry, shown] : cases) {
        HighlightState highlight;
        highlight.m_actingPlayer.m_playerEntry = entry;
        EXPECT_EQ(highlight.GetActivePlayerDisplayName("you"), shown);
    }
    EXPECT_EQ(HighlightState().GetActivePlayerDisplayName("you"), "Matchmade Player");
}

TEST(Mission, DescribesItsRewards) {
    const Mission mission{.m_rewards = {{RewardType::LEVELS}, {RewardType::COINS, 1500}},
                          .m_overrideTarget = 5,
                          .m_challengeMetadata = {StatType::WORDS_SPELLED, StatScope::GAME, ZEN}};
    // The name is built from the stat, scope, mode and override target, so missions that differ in
    // one of these get different names.
    EXPECT_EQ(ToJsonValue(mission)["name"], Json("Mission_WORDS_SPELLED_GAME_ZEN_5"));
    EXPECT_EQ(mission.GetRewardText(10), "Rewards: 345 XP, 1,500 <sprite=1>");
}

TEST(DailyChallengeID, CountsDaysFromTheFirstChallenge) {
    // Any hour of a day gives the same number, so 23:00 on the first day is still day 0, and
    // number 1 converts back to midnight of the next day.
    EXPECT_EQ(GetDailyChallengeID(DateTime::FromUtc(2022, 10, 27, 23)), "en_51_0");
    EXPECT_EQ(GetDateTimeFromChallengeID("en_51_1"), DateTime::FromUtc(2022, 10, 28));
    for (const char* id : {"en_51", "en_51_x", "en_51_1_2", ""}) {
        EXPECT_EQ(GetDateTimeFromChallengeID(id), std::nullopt) << id;
        EXPECT_FALSE(GetIsDailyChallengeID(id)) << id;
    }
    EXPECT_TRUE(GetIsDailyChallengeID("en_51_1200"));
    // These have the right number of parts but a wrong prefix or a signed number, so splitting at
    // the underscores alone would not be enough to reject them.
    for (const char* id : {"fr_51_1", "en_-1_2", "en_51_+3", "xen_51_1"})
        EXPECT_FALSE(GetIsDailyChallengeID(id)) << id;
}

} // namespace
} // namespace glyph
