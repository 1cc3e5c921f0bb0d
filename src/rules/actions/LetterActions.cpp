/*
 * Changes the letters in play by shuffling the board, dealing the rows afresh or giving one card
 * another letter. While it is done, each action writes into its record what its undo needs: the
 * random generator, the cleared cards or the old tile. These must be read before the change that
 * destroys them. A shuffle leaves the moving to an arrangement that it passes to the state,
 * whereas a reset and a swap alter the groups themselves. On a redo the shuffle does nothing, the
 * reset puts back the recorded deal, and the swap runs as before.
 */
#include "rules/actions/LetterActions.h"

#include "core/Lists.h"
#include "core/Log.h"
#include "rules/actions/ArrangeLettersAction.h"
#include "rules/actions/KnownAction.h"
#include "rules/cards/State.h"

namespace glyph {
namespace {

const KnownAction<ShuffleLettersAction> KNOWN_SHUFFLE("ShuffleLettersActionData");
const KnownAction<ResetLettersAction> KNOWN_RESET("ResetLettersActionData");
const KnownAction<SwapCardLetterAction> KNOWN_SWAP("SwapCardLetterActionData");

// PutCardsBack takes a list's position as its group index, so the groups must stay in order and
// none may be skipped. The lists hold pointers to the cards, not copies of them.
ResetLettersActionData::CardsByGroup GetCardsByGroup(const State& state) {
    ResetLettersActionData::CardsByGroup cards;
    for (const auto& group : state.GetCardGroups())
        cards.push_back(group->GetCards());
    return cards;
}

// A null entry is skipped without leaving a gap: A, null, B puts A at 0 and B at 1. Nothing that a
// group already holds is removed, which is why a redone reset empties the groups first.
void PutCardsBack(State& state, const ResetLettersActionData::CardsByGroup& cards) {
    for (int groupIndex = 0; groupIndex < std::ssize(cards); ++groupIndex) {
        int index = 0;
        for (const CardPtr& card : cards[groupIndex].value_or(std::vector<CardPtr>())) {
            if (card)
                state.GetGroup(groupIndex).AddExistingCard(card, index++);
        }
    }
}

// The size is counted in bytes, so a letter that takes more than one byte in UTF-8 is refused too.
// LetterQueues depends on this, as it files cards under a single char.
Tile MakeTile(const std::string& value, int score) {
    if (value.size() != 1)
        throw std::invalid_argument(fmt::format("A card cannot show \"{}\"", value));
    return {value, score};
}

} // namespace

void ShuffleLettersActionData::Describe(RecordTable<ShuffleLettersActionData>& table) {
    table.Field("m_currentRandom", &ShuffleLettersActionData::m_currentRandom);
}

void ShuffleLettersAction::Do(State& state, bool redoing) {
    if (redoing)
        return;
    // A reference, so that Shuffle advances the game's own generator. The copy for the record has
    // to be made before that draw, or Undo would bring back a generator that has already moved on.
    CustomRandom& random = state.GetWordState().m_random;
    m_data.m_currentRandom = random;
    const std::string before = state.GetBoardGroup().GetWord();
    std::string letters = before;
    Shuffle(letters, random);

    try {
        // The letters are those of the board in another order, so its own cards suffice to spell
        // them.
        SpellWordActionData arrangement(false, letters);
        arrangement.m_useOnlyBoardGroup = true;
        m_arrangeLettersAction = std::make_shared<ArrangeLettersAction>(arrangement);
        state.DoGameAction(m_arrangeLettersAction);
    } catch (const std::exception& error) {
        // The moves may have stopped halfway, so the board is read again here. The error goes no
        // further, and the shuffle itself still counts as done.
        Log::Error("Failed to arrange {} to {}. Current word is: {}, error: {}", before, letters,
                   state.GetBoardGroup().GetWord(), error.what());
    }
}

// Restores the generator alone. The letters go back when the moves, which are actions themselves,
// are undone.
void ShuffleLettersAction::Undo(State& state) {
    if (m_data.m_currentRandom)
        state.GetWordState().m_random = *m_data.m_currentRandom;
}

void ResetLettersActionData::Describe(RecordTable<ResetLettersActionData>& table) {
    table.Field("m_turnsRemaining", &ResetLettersActionData::m_turnsRemaining)
        .Field("m_spawnedCards", &ResetLettersActionData::m_spawnedCards)
        .Field("m_clearedCards", &ResetLettersActionData::m_clearedCards);
}

void ResetLettersAction::Do(State& state, bool redoing) {
    state.AddTurns(-1);
    m_data.m_turnsRemaining = state.GetTurnsRemaining();
    // Has to come before the loop below, which empties the groups that are recorded here.
    m_data.m_clearedCards = GetCardsByGroup(state);
    for (const auto& group : state.GetCardGroups()) {
        group->ResetCards();
        // The co-op board gets no deal, and would go on offering hints and shuffles the letters that it has lost.
        group->SetCards({});
    }

    // Asking for tiles again could deal other letters, so a redo uses the recorded ones and leaves
    // m_spawnedCards as it was.
    if (redoing) {
        PutCardsBack(state, m_data.m_spawnedCards);
        return;
    }
    for (const auto& group : state.GetCardGroups())
        group->AddTiles(group->GetCardsToSpawnCount());
    m_data.m_spawnedCards = GetCardsByGroup(state);
}

void ResetLettersAction::Undo(State& state) {
    state.AddTurns(1);
    PutCardsBack(state, m_data.m_clearedCards);
    state.RestoreUsedCards(state.GetActionIndex(*this));
}

void SwapCardLetterActionData::Describe(RecordTable<SwapCardLetterActionData>& table) {
    table.Field("m_cardIndex", &SwapCardLetterActionData::m_cardIndex)
        .Field("m_groupIndex", &SwapCardLetterActionData::m_groupIndex)
        .Field("m_playerIndex", &SwapCardLetterActionData::m_playerIndex)
        .Field("m_originalTile", &SwapCardLetterActionData::m_originalTile)
        .Field("m_endCardValue", &SwapCardLetterActionData::m_endCardValue)
        .Field("m_endCardScore", &SwapCardLetterActionData::m_endCardScore);
}

// A card that lies in no group is recorded with group index -1. The original tile stays unset
// until Do has found the card.
SwapCardLetterActionData::SwapCardLetterActionData(const Card& card, std::string targetValue, int targetScore,
                                                   int playerIndex)
    : m_cardIndex(card.GetIndex()), m_groupIndex(card.GetGroup() ? card.GetGroup()->GetIndex() : -1),
      m_playerIndex(playerIndex), m_endCardValue(std::move(targetValue)), m_endCardScore(targetScore) {}

void SwapCardLetterAction::Describe(RecordTable<SwapCardLetterAction>& table) {
    // This Describe hides the one in GameAction, so without the call the record in m_data would be
    // left out.
    GameAction::Describe(table);
    table.Field("m_startCardValue", &SwapCardLetterAction::m_startCardValue)
        .Field("m_startCardScore", &SwapCardLetterAction::m_startCardScore);
}

void SwapCardLetterAction::Do(State& state, bool) {
    m_card = state.GetGroup(m_data.m_groupIndex).RequireCard(m_data.m_cardIndex);
    m_startCardValue = m_card->GetTile().m_value;
    m_startCardScore = m_card->GetCardScore();
    m_data.m_originalTile = m_card->GetTile();
    m_card->SetTile(MakeTile(m_data.m_endCardValue, m_data.m_endCardScore));
}

// Looks the card up again by its place, because an action read from a document has no m_card yet.
// The recorded tile comes first; the start letter and score serve records that lack it.
void SwapCardLetterAction::Undo(State& state) {
    m_card = state.GetGroup(m_data.m_groupIndex).RequireCard(m_data.m_cardIndex);
    m_card->SetTile(m_data.m_originalTile ? *m_data.m_originalTile
                                          : MakeTile(m_startCardValue.value_or(""), m_startCardScore));
}

} // namespace glyph
