/*
 * Takes a turn from the player's submit to its close. SubmitTurnAction checks the puzzle word,
 * queues matches and asks for the end of the turn once the board has settled. EndTurnAction
 * disables unused glitch cards, clears cards, uses up the turn and lets the mode manager react,
 * then queues the clean-up. It records what it did by board index, which ties Undo to a strict
 * order. A redo queues no further actions here.
 */
#include "rules/actions/TurnActions.h"

#include "core/Log.h"
#include "rules/actions/KnownAction.h"
#include "rules/cards/State.h"
#include "rules/modes/PuzzleModeManager.h"

namespace glyph {
namespace {

const KnownAction<SubmitTurnAction> KNOWN_SUBMIT("SubmitTurnActionData");
const KnownAction<EndTurnAction> KNOWN_END_TURN("EndTurnActionData");
const KnownAction<CleanupTurnAction> KNOWN_CLEANUP("CleanupTurnActionData");

// A co-op game's score is both players', whoever made the words.
void RecordCoopScore(State& state) {
    StatContainer* stats = state.GetYourStats();
    const GameMode gameMode = state.GetYourGameMode();
    if (!stats || GetTrackedGameModeIndex(gameMode) < 0)
        return;
    if (!stats->m_stats)
        stats->m_stats.emplace();
    // The score is the first statistic.
    PlayerStat& scores = stats->m_stats->empty() ? stats->m_stats->emplace_back() : stats->m_stats->front();
    Stat& game = *scores.GetOrCreateStat(StatScope::GAME, gameMode);
    // Read before MergeStat can change it. Only the gain goes to the total: with 300 on record and
    // a score of 450, 150 is added, and with 450 already on record nothing is. A negative record
    // counts as 0.
    const int64_t previous = std::max<int64_t>(game.m_lastStatValue, 0);
    if (game.MergeStat(state.GetScore()) && state.GetScore() > previous)
        scores.GetOrCreateStat(StatScope::TOTAL, gameMode)->AddStat(state.GetScore() - previous);
}

} // namespace

void SubmitTurnActionData::Describe(RecordTable<SubmitTurnActionData>& table) {
    table.Field("m_endedTurn", &SubmitTurnActionData::m_endedTurn);
}

void EndTurnActionData::Describe(RecordTable<EndTurnActionData>& table) {
    table.Field("m_turnsRemaining", &EndTurnActionData::m_turnsRemaining)
        .Field("m_clearingIndices", &EndTurnActionData::m_clearingIndices)
        .Field("m_clearingCards", &EndTurnActionData::m_clearingCards)
        .Field("m_activePlayerIndex", &EndTurnActionData::m_activePlayerIndex)
        .Field("m_endPlayerIndex", &EndTurnActionData::m_endPlayerIndex)
        .Field("m_disabledIndices", &EndTurnActionData::m_disabledIndices);
}

void CleanupTurnActionData::Describe(RecordTable<CleanupTurnActionData>& table) {
    table.Field("m_turnsRemaining", &CleanupTurnActionData::m_turnsRemaining);
}

void SubmitTurnAction::Do(State& state, bool redoing) {
    if (redoing)
        return;
    if (!state.GetHasSpelledTargetWord()) {
        Log::Error("SubmitTurnAction failed: Didn't spell the correct puzzle word. ForcedWord: {}, spelled: {}",
                   state.GetGameManager().GetModeManager<PuzzleModeManager>()->GetTargetWord(),
                   state.GetBoardGroup().GetWord());
        return;
    }
    // AddNewMatches has to stand first in the condition: it must run in every mode, while its
    // result matters only under Zen rules. With the operands swapped, other modes would never
    // queue their matches here.
    if (state.AddNewMatches() && state.GetIsZenMode())
        return;
    // The turn must outlast the cascade, whose later steps are not queued yet.
    if (!state.GetIsDoingAction<EndTurnAction>())
        m_data.m_endedTurn = state.DoEndTurnActionWhenSettled();
}

void EndTurnAction::Do(State& state, bool redoing) {
    state.SetIsEndingTurn(true);
    // A mismatch is only logged. The state's count then replaces the recorded one, and the turn
    // ends as usual.
    if (redoing && m_data.m_turnsRemaining != state.GetTurnsRemaining()) {
        Log::Error("EndTurnAction turns remaining desync, data {}, state: {}", m_data.m_turnsRemaining,
                   state.GetTurnsRemaining());
    }
    m_data.m_turnsRemaining = state.GetTurnsRemaining();
    // Comes before ClearCards, so that the recorded positions refer to the full board. The count
    // above is likewise taken before EndTurn uses up the turn.
    DisableUnusedGlitches(state);
    ClearCards(state, redoing);
    state.EndTurn();

    // Read on both sides of OnTurnComplete, which may pass the turn on. Undo returns to the first
    // of the two.
    m_data.m_activePlayerIndex = state.GetActivePlayerIndex();
    state.GetGameManager().OnTurnComplete(state, redoing);
    m_data.m_endPlayerIndex = state.GetActivePlayerIndex();

    if (StatContainer* stats = state.GetPlayerStats(m_data.m_activePlayerIndex); stats && !redoing)
        stats->MergeStats(StatScope::TURN, state.GetStats(StatScope::TURN), state.GetYourGameMode());
    // Runs on a redo too, unlike the merge above, and relies on RecordCoopScore adding no more
    // than the gain. Simulated games record nothing.
    if (state.GetTurnsRemaining() <= 0 && !state.GetIsSimulated() && state.GetIsCoopMode())
        RecordCoopScore(state);
    if (!redoing)
        state.DoGameAction(CleanupTurnActionData(m_data.m_turnsRemaining).CreateAction());
}

void EndTurnAction::DisableUnusedGlitches(State& state) {
    // Do can run again on the same action, so the results of the earlier run are dropped before
    // either early return.
    m_disabledGlitchCards = {};
    m_data.m_disabledIndices.reset();
    const GamePlayer* player = state.GetActiveGamePlayer();
    if (!player || !player->GetCharacter(CharacterType::GLITCH))
        return;
    const CardGroup& board = state.GetBoardGroup();
    for (const CardPtr& card : board.GetCards()) {
        if (card->GetCardType() == CardType::GLITCH && !board.GetIsUsed(*card)) {
            card->SetCardType(CardType::DISABLED);
            m_disabledGlitchCards.Add(card);
        }
    }
    if (m_disabledGlitchCards.GetCount() > 0)
        m_data.m_disabledIndices = m_disabledGlitchCards.GetIndices();
}

void EndTurnAction::ClearCards(State& state, bool redoing) {
    CardGroup& board = state.GetBoardGroup();
    CardList cards;
    // A redo clears the recorded places instead of working them out again. Without a record it
    // falls back to the state's own choice.
    if (redoing && m_data.m_clearingIndices) {
        // Older clients list a card that was only disabled.
        for (const CardPtr& card : board.GetCardlistFromIndices(*m_data.m_clearingIndices)) {
            if (card->GetCardType() != CardType::DISABLED)
                cards.Add(card);
        }
    } else {
        cards = state.GetClearingCards();
    }
    // Taken before the loop, while the cards still lie in the row. Undo puts each card back at its
    // own GetIndex, so clearing must leave that index alone.
    m_data.m_clearingIndices = cards.GetIndices();
    for (const CardPtr& card : cards) {
        if (CardGroup* group = card->GetGroup())
            group->RemoveCard(*card);
        card->Cleanup();
    }
    m_data.m_clearingCards = std::move(cards);
    board.UpdateIndices();
}

void EndTurnAction::Undo(State& state) {
    CardGroup& board = state.GetBoardGroup();
    // The cleared cards go back first, because the disabled positions were taken on the full
    // board. If cards 1 and 2 were cleared, a glitch card recorded at 4 lies at 2 until they
    // return.
    for (const CardPtr& card : m_data.m_clearingCards.value_or(CardList())) {
        // A card that no longer names a group goes back to the board.
        CardGroup* group = card->GetGroup();
        (group ? *group : board).AddExistingCard(card, card->GetIndex());
    }
    m_disabledGlitchCards = board.GetCardlistFromIndices(m_data.m_disabledIndices.value_or(CardIndices()));
    for (const CardPtr& card : m_disabledGlitchCards)
        card->SetCardType(CardType::GLITCH);
    state.RestoreUsedCards(state.GetActionIndex(*this));
    state.UndoEndTurn();
    state.SetActivePlayerIndex(m_data.m_activePlayerIndex);
}

} // namespace glyph
