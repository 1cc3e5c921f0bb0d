// Whole games of every mode, with the real word list. GLYPH_GAMES sets how many of each mode are played, and
// GLYPH_CORPUS names a folder that is given some of their documents, for the fuzzer to start from.
#include "autoplay/AutoGame.h"
#include "core/Assets.h"
#include "core/DataFolder.h"
#include "core/Strings.h"
#include "rules/actions/HintActions.h"
#include "rules/actions/LetterActions.h"
#include "rules/words/WordManager.h"
#include "support/HostileDocument.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

namespace glyph {
namespace {

int GetGameCount() {
    // A value that is not a number makes value() throw, so a mistyped setting stops the test
    // instead of quietly falling back to 25.
    const char* count = std::getenv("GLYPH_GAMES");
    return count ? ParseNumber<int>(count).value() : 25;
}

// Something that a player might do other than spell.
void Meddle(AutoGame& game, RandomSource& random) {
    State& state = game.GetState();
    const auto groups = state.GetAvailableCardGroups();
    // The upper bound of Range() is exclusive, so the number of groups can be passed as it is.
    const auto pickGroup = [&] { return groups[random.Range(0, static_cast<int>(groups.size()))]; };
    const CardGroup* group = pickGroup();
    // This can be null, which is why the branches that use the card test it first.
    const CardPtr card = group->GetCard(random.Range(0, group->GetCardCount()));
    const CardGroup* target = pickGroup();

    // Draws 0 to 11. A choice whose condition fails falls through to the later branches: 7 on the
    // last turn ends up as a card move, like 9 to 11, while 1 without a card becomes a search for
    // a match.
    const int choice = random.Range(0, 12);
    if (choice == 0) {
        state.DoGameAction(std::make_shared<ShuffleLettersAction>());
    } else if (choice == 1 && card) {
        const Tile tile(static_cast<char>('A' + random.Range(0, 26)));
        state.DoGameAction(
            SwapCardLetterActionData(*card, tile.m_value, tile.m_score, state.GetActivePlayerIndex()).CreateAction());
    } else if (choice == 2) {
        state.DoGameAction(std::make_shared<FullHintAction>());
    } else if (choice <= 4) {
        state.DoFindMatchAction();
    } else if (choice <= 6 && !state.GetActionsOfType<MoveAction>(state.m_turnStartActionIndex).empty()) {
        state.CancelActions(true, random.Range(0, 2) == 0);
        state.DoGameActionsLoop();
    } else if (choice == 7 && state.GetTurnsRemaining() > 1 && !state.GetIsDailyMode()) {
        state.DoGameAction(std::make_shared<ResetLettersAction>());
    } else if (choice == 8 && !state.GetIsPuzzleMode()) {
        // A reference into the loadout itself, so the raised level stays there for later turns as
        // well as being passed to the state below.
        UpgradeData& upgrades = game.GetLoadout().m_upgradeData;
        ++(random.Range(0, 2) == 0 ? upgrades.m_cascadeBonus : upgrades.m_coopHandSize);
        state.UpdateUpgradeData(false, &game.GetLoadout());
        state.DoGameActionsLoop();
    } else if (card && target->GetCanAddCard(card.get())) {
        // The extra 1 allows the place after the last card. Group and target may be the same, in
        // which case the move reorders cards.
        const int place = random.Range(0, target->GetCardCount() + 1);
        state.DoGameAction(
            MoveActionData(card->GetIndex(), place, group->GetIndex(), target->GetIndex()).CreateAction());
    }
}

// The outcome that a replay must reproduce, as a tuple that can be compared at once. The cards'
// tiles are not part of it, so they are compared separately where they matter.
auto GetPosition(const State& state) {
    return std::tuple(ToUtf8(state.GetStateWord()), state.GetScore(), state.GetTurnsRemaining(),
                      state.GetActivePlayerIndex());
}

// Returns the turn as it is uploaded: unwound, with its actions queued.
std::string PlayAndReplayTurn(AutoGame& game, RandomSource& random) {
    State& state = game.GetState();
    // Both are taken before BeginTurn(), because the copy is later unwound to this index and must
    // then show this position.
    const int turnStart = state.m_currentActionIndex;
    const auto startPosition = GetPosition(state);
    game.BeginTurn();
    for (int count = random.Range(0, 8); count > 0; --count)
        Meddle(game, random);
    game.FinishTurn();

    const std::string document = ToJson(state);
    // The text must survive loading and writing unchanged before anything else is done with the
    // copy.
    const auto copy = LoadStateSoft(document);
    EXPECT_EQ(ToJson(*copy), document);
    copy->Reinitialize(state.GetLocalUser(), nullptr);
    // Unwinding moves the position back but keeps the actions in the document, ready to be run
    // again.
    copy->UnwindToActionIndex(turnStart);
    EXPECT_EQ(GetPosition(*copy), startPosition);

    const std::string upload = ToJson(*copy);
    GameLoadingData download = game.GetGameData();
    // The mode is blanked out in the loading data, so the replay has to come out right from the
    // uploaded state.
    download.m_gameMode = GameMode::UNDECIDED;
    download.m_state = LoadStateSoft(upload);
    const auto replay = LoadState(state.GetLocalUser(), download);
    // A copy made before the replay and compared with the same generator afterwards. They must be
    // equal, so a replay may not draw random numbers: what was drawn has to be in the recorded
    // actions.
    const CustomRandom generator = replay->GetWordState().m_random;
    replay->DoGameActionsLoop(true);
    EXPECT_EQ(GetPosition(*replay), GetPosition(state));
    EXPECT_EQ(replay->GetWordState().m_tiles, state.GetWordState().m_tiles);
    EXPECT_EQ(replay->GetWordState().m_random, generator);
    // Replaying must not append actions of its own to those that were recorded.
    EXPECT_EQ(replay->m_gameActions.size(), state.m_gameActions.size());
    return upload;
}

class WholeGames : public testing::TestWithParam<GameMode> {
    const ScopedWordList m_words{Assets::Read(WordManager::WORD_LIST_ASSET)};
};

TEST_P(WholeGames, EveryTurnSurvivesTheDocumentAndAReplay) {
    const LogCapture log;
    int scoringGames = 0;
    // Stops after the first seed that fails, so one fault isn't reported again for the remaining
    // games.
    for (int seed = 1; seed <= GetGameCount() && !HasFailure(); ++seed) {
        SCOPED_TRACE(seed);
        AutoGame game(GetParam(), seed);
        // Gives the meddling its own repeatable sequence, seeded with a number other than the
        // game's: 38 for seed 1.
        RandomSource random(seed * 31 + 7);
        while (!game.GetIsOver())
            PlayAndReplayTurn(game, random);

        const State& state = game.GetState();
        const auto replay = CloneDocument(state);
        replay->Reinitialize(state.GetLocalUser(), game.GetGameData());
        // Unlike the check within a turn, this goes back to the very first action and runs across
        // the turn boundaries.
        replay->UnwindToActionIndex(0);
        replay->DoGameActionsLoop(true);
        EXPECT_EQ(GetPosition(*replay), GetPosition(state));

        scoringGames += state.GetScore() > 0;
        // A daily challenge scores each chapter on its own.
        if (!state.GetIsDailyMode()) {
            EXPECT_EQ(state.GetStats(StatScope::GAME).m_score, state.GetScore());
        }
        EXPECT_THAT(log.GetErrors(), testing::IsEmpty());
    }
    // More than half of the games must score, which is at least 13 of 25. Otherwise the replays
    // could agree merely because nothing happened.
    EXPECT_GT(scoringGames, GetGameCount() / 2);
}

TEST_P(WholeGames, DamagedDocumentsAreRefusedOrPlayedWithoutACrash) {
    AutoGame game(GetParam(), 3);
    RandomSource random(5);
    std::string upload;
    for (int turn = 0; turn < 2 && !game.GetIsOver(); ++turn)
        upload = PlayAndReplayTurn(game, random);
    // The intact document has to be playable, or the refusals below would prove nothing.
    ASSERT_TRUE(PlayDocument(upload));
    if (const char* corpus = std::getenv("GLYPH_CORPUS"))
        DataFolder(corpus).WriteTextFile(ToString(GetParam()), upload);

    constexpr int ATTEMPTS = 60;
    int accepted = 0;
    for (int attempt = 0; attempt < ATTEMPTS; ++attempt) {
        // Parsed afresh for each attempt, so exactly two rounds of damage apply and don't
        // accumulate.
        Json document = Json::Parse(upload);
        DamageDocument(document, random);
        DamageDocument(document, random);
        accepted += PlayDocument(document.Write());
        // Cuts the text to attempt / 60 of its length, from empty up to just short of the end. It
        // is never complete, so it must be refused.
        EXPECT_FALSE(PlayDocument(upload.substr(0, upload.size() * attempt / ATTEMPTS)));
    }
    // Requires both outcomes: damage that is always refused would never reach the game, and damage
    // that is always accepted would not test the refusal.
    EXPECT_GT(accepted, 0);
    EXPECT_LT(accepted, ATTEMPTS);
}

// The prefix is left empty and the mode's name serves as the suffix, so a single mode can be
// picked with a test filter.
INSTANTIATE_TEST_SUITE_P(, WholeGames,
                         testing::Values(GameMode::ZEN, GameMode::ADVANCED, GameMode::COOPERATIVE_ZEN,
                                         GameMode::COOPERATIVE, GameMode::ADVENTURE_ZEN, GameMode::ADVENTURE_ADVANCED,
                                         GameMode::DAILY_ZEN, GameMode::DAILY_ADVANCED, GameMode::PUZZLE_ZEN,
                                         GameMode::PUZZLE_ADVANCED_COOP),
                         [](const auto& test) { return ToString(test.param); });

} // namespace
} // namespace glyph
