/*
 * Replays a sent log on a fresh game built from the same seed and compares what the rules produce
 * with what was sent. Player input is played again, while the actions that follow from it are only
 * compared by kind. Validate then checks the words and adds up the scores of the sent matches.
 * Failures travel as exceptions, which ValidateState turns into a logged false; direct callers of
 * ReplayLog and CheckUpgradeLevels have to catch them themselves.
 */
#include "rules/solvers/StateValidator.h"

#include "core/Log.h"
#include "core/Numbers.h"
#include "rules/actions/HintActions.h"
#include "rules/actions/LetterActions.h"
#include "rules/actions/MatchAction.h"
#include "rules/actions/MoveAction.h"
#include "rules/actions/TurnActions.h"
#include "rules/actions/UpdateUpgradesAction.h"
#include "rules/cards/State.h"
#include "rules/words/WordManager.h"

namespace glyph {
namespace {

constexpr int USUAL_MAX_LEVEL = 6;

// The players with the levels that they had before the game first updated them.
std::shared_ptr<GameMetaData> GetStartingPlayers(const State& state) {
    // An update holds the level reached and the gain, so the difference is the level before it:
    // target 3 with a gain of 1 means a start at 2. Without a gain the target itself is the start.
    // Players without an update keep the entry they have.
    const auto metaData = std::make_shared<GameMetaData>();
    const auto updates = state.GetActionsOfType<UpdateUpgradesAction>();
    for (int index = 0; index < std::ssize(state.m_players); ++index) {
        auto& entry = metaData->m_players.emplace_back(state.m_players[index].m_playerEntry);
        const auto first =
            std::ranges::find(updates, index, [](const auto* update) { return update->m_data.m_playerIndex; });
        if (entry && first != updates.end()) {
            const UpdateUpgradesActionData& update = (*first)->m_data;
            entry->m_upgradeData =
                SubtractTwoDataStructures(update.m_targetUpgradeData, update.m_upgradeDelta.value_or(UpgradeData()));
        }
    }
    return metaData;
}

// The rest follow from these.
bool GetIsPlayerInput(const BaseAction& action) {
    return action.Is<MoveAction>() || action.Is<ShuffleLettersAction>() || action.Is<SwapCardLetterAction>() ||
           action.Is<ResetLettersAction>() || action.Is<FullHintAction>() || action.Is<BestWordsHintAction>() ||
           action.Is<FindMatchAction>();
}

constexpr UpgradeType BOUNDED_UPGRADES[] = {
    UpgradeType::TURN_COUNT_SINGLEPLAYER, UpgradeType::TURN_COUNT_COOP, UpgradeType::SINGLEPLAYER_HAND_SIZE,
    UpgradeType::COOP_HAND_SIZE,          UpgradeType::BONUS_CLEAR,     UpgradeType::RARE_LETTERS,
    UpgradeType::TILE_POOL_SIZE,          UpgradeType::BEST_WORD_HINT,  UpgradeType::CASCADE_BONUS};

// A swap gives a card a letter of the alphabet at its usual value, on its player's own turn, a few times a game.
void CheckSwap(const State& fresh, const SwapCardLetterActionData& swap) {
    const std::string& value = swap.m_endCardValue;
    // The size test has to come first, since the later ones read value[0]; an empty or longer
    // value is refused before any letter is looked up.
    if (value.size() != 1 || value[0] < 'A' || value[0] > 'Z' || swap.m_endCardScore != Tile(value[0]).m_score)
        throw std::runtime_error(fmt::format("Validation failed a swap gave \"{}\" {}", value, swap.m_endCardScore));
    // The swap being checked is not yet in the fresh log, so only earlier ones are counted. That
    // is why a count equal to MAX_SWAPS already refuses it.
    const auto swaps = std::ranges::count(fresh.GetActionsOfType<SwapCardLetterAction>(), swap.m_playerIndex,
                                          [](const auto* earlier) { return earlier->m_data.m_playerIndex; });
    if (swap.m_playerIndex != fresh.GetActivePlayerIndex() || swaps >= MAX_SWAPS)
        throw std::runtime_error("Validation failed a swap was not the player's to make");
}

// Input is rebuilt from its data instead of running the sent object, so its effects on the fresh
// game come from the rules. When takesUpgrades is false, updates of upgrades and ends of turns are
// passed over.
void Replay(State& fresh, const BaseAction& action, bool takesUpgrades) {
    if (const auto* swap = action.As<SwapCardLetterAction>())
        CheckSwap(fresh, swap->m_data);
    if (const auto* update = action.As<UpdateUpgradesAction>(); update && takesUpgrades) {
        StateValidator::CheckUpgradeLevels(update->m_data.m_targetUpgradeData);
        fresh.DoGameAction(action.GetGameActionData().CreateAction());
    } else if (GetIsPlayerInput(action)) {
        fresh.DoGameAction(action.GetGameActionData().CreateAction());
    } else if (action.Is<SubmitTurnAction>()) {
        const int cursor = fresh.m_currentActionIndex;
        fresh.DoSubmitTurnAction();
        // The submission itself takes one place in the log, so only a further step shows that
        // something matched. From cursor 7, reaching 8 is a failure and reaching 9 is enough.
        if (fresh.m_currentActionIndex <= cursor + 1)
            throw std::runtime_error("State didn't find matches when it should have");
    } else if (action.Is<EndTurnAction>() && takesUpgrades && !fresh.DoEndTurnAction()) {
        throw std::runtime_error("Validation failed the turn could not end");
    }
}

// Only LETTERS matches are looked up as words; the other types just add their score. The sum stops
// at the limit of its type instead of wrapping round.
int64_t GetCheckedScore(const MatchAction& action) {
    int64_t score = 0;
    for (const Match& match : action.GetMatches()) {
        if (match.m_scoreType == ScoreType::LETTERS && !WordManager::GetIsWord(match.GetWord()))
            throw std::runtime_error("Validation failed because " + match.GetWord() + " isn't a word!");
        score = AddSaturating(score, match.GetScore());
    }
    return score;
}

void Validate(const State& state, const IUpgradeDataProvider* upgradeDataProvider) {
    GameLoadingData gameData{.m_gameMode = GameMode::ZEN,
                             .m_gameMetaData = GetStartingPlayers(state),
                             .m_seed = state.GetWordState().m_randomSeed};
    State fresh;
    // The fresh game needs the same seed and the starting levels, because both shape what the
    // replay produces. Final levels would apply upgrades before the player had them.
    fresh.Initialize(state.GetLocalUser(), gameData, upgradeDataProvider);

    StateValidator::ReplayLog(fresh, state, 0, false);
    int64_t score = 0;
    // Matches past the cursor are not part of the current score, so they are left out. With the
    // cursor at 5, a match at index 6 adds nothing.
    for (int index = 0; index < std::ssize(state.m_gameActions); ++index) {
        if (const auto* match = state.m_gameActions[index]->As<MatchAction>();
            match && index <= state.m_currentActionIndex)
            score = AddSaturating(score, GetCheckedScore(*match));
    }
    if (score != state.GetScore()) {
        throw std::runtime_error(
            fmt::format("Validation failed scores didn't match, listed: {}, expected: {}", score, state.GetScore()));
    }
}

} // namespace

// Levels are inclusive maximums. Among the bounded upgrades, the tile pool, the best word hint and
// the cascade bonus take the default.
int StateValidator::GetMaxUpgradeLevel(UpgradeType upgradeType) {
    switch (upgradeType) {
    case UpgradeType::COOP_HAND_SIZE:
    case UpgradeType::TURN_COUNT_COOP:
        return 2;
    case UpgradeType::TURN_COUNT_SINGLEPLAYER:
    case UpgradeType::BONUS_CLEAR:
        return 4;
    case UpgradeType::SINGLEPLAYER_HAND_SIZE:
    case UpgradeType::RARE_LETTERS:
        return 5;
    default:
        return USUAL_MAX_LEVEL;
    }
}

void StateValidator::CheckUpgradeLevels(const UpgradeData& upgrades) {
    for (const UpgradeType type : BOUNDED_UPGRADES) {
        const int level = upgrades.GetUpgradeLevel(type);
        // Both ends are allowed: for RARE_LETTERS, 0 and 5 pass, while -1 and 6 throw.
        if (level < 0 || level > GetMaxUpgradeLevel(type))
            throw std::runtime_error(fmt::format("Validation failed an upgrade is out of range: {}", level));
    }
}

void StateValidator::ReplayLog(State& fresh, const State& sent, int firstIndex, bool takesUpgrades, int endIndex) {
    // A negative end means the whole log, and a larger one is cut to its size. For 10 actions, an
    // end of 4 covers indexes up to 3, and an end of 20 covers up to 9.
    const int end = endIndex < 0 ? static_cast<int>(std::ssize(sent.m_gameActions))
                                 : std::min(endIndex, static_cast<int>(std::ssize(sent.m_gameActions)));
    for (int index = firstIndex; index < end; ++index) {
        const BaseAction& action = *sent.m_gameActions[index];
        // The fresh game may be ahead, with a shuffle's own moves for one, and those must not be played twice.
        if (index >= std::ssize(fresh.m_gameActions)) {
            // One input can add several actions to the fresh log. If a shuffle at 3 brings moves
            // at 4 and 5, those indexes already exist when the loop gets there, so they are
            // compared instead of played.
            Replay(fresh, action, takesUpgrades);
        } else if (const auto expected = fresh.m_gameActions[index]->GetClassName();
                   expected != action.GetClassName()) {
            throw std::runtime_error(
                fmt::format("Validation failed actions weren't worth the same type, listed: {}, expected: {}",
                            action.GetClassName(), expected));
        }
    }
}

bool StateValidator::ValidateState(const State* state, const IUpgradeDataProvider* upgradeDataProvider) {
    // A null state is invalid and, unlike the other failures, is not logged.
    if (!state)
        return false;
    try {
        Validate(*state, upgradeDataProvider);
        return true;
    } catch (const std::exception& error) {
        Log::Error("{}", error.what());
        return false;
    }
}

} // namespace glyph
