/*
 * Takes hints from the active player's stock, and spells a possible word by playing ordinary
 * moves. For the latter, FindMatchAction gets the words from AutoSolver, PickWord chooses one by
 * its place in that list, and SpellAtFront brings its letters to the board one by one. The
 * completion callback runs after the last move, and the turn is submitted after that if the record
 * asks for it.
 */
#include "rules/actions/HintActions.h"

#include "core/Log.h"
#include "core/Numbers.h"
#include "rules/actions/KnownAction.h"
#include "rules/actions/LetterQueues.h"
#include "rules/actions/MoveAction.h"
#include "rules/actions/TurnActions.h"
#include "rules/cards/State.h"
#include "rules/solvers/AutoSolver.h"

namespace glyph {
namespace {

// The literal is the name that documents use for the record, while the action's own name comes
// from GetClassName. Changing either stops older documents from being matched to the type.
const KnownAction<FullHintAction> KNOWN_FULL_HINT("FullHintActionData");
const KnownAction<BestWordsHintAction> KNOWN_BEST_WORDS_HINT("BestWordsHintData");
const KnownAction<FindMatchAction> KNOWN_FIND_MATCH("FindMatchActionData");

constexpr size_t GOOD_WORD_RANK = 4;

void AddHints(State& state, int count) {
    if (GamePlayer* player = state.GetActiveGamePlayer())
        player->m_powerups.m_hintsRemaining = AddSaturating(player->m_powerups.m_hintsRemaining, count);
}

// The list must not be empty, or size() - 1 would wrap around. Of three words, GOOD takes index 2,
// the last, since there is no fifth, and MIDDLE takes index 1. The result refers into the list,
// which has to outlive it.
const Word& PickWord(const std::vector<Word>& words, FindMoveQuality quality) {
    switch (quality) {
    case FindMoveQuality::GOOD:
        return words[std::min(words.size() - 1, GOOD_WORD_RANK)];
    case FindMoveQuality::MIDDLE:
        return words[words.size() / 2];
    case FindMoveQuality::WORST:
        return words.back();
    default:
        return words.front();
    }
}

// The queues are made once, before the first move. Taking a card out of its queue keeps it from
// serving twice: for TOOT the first T found goes to place 0 and the second to place 3.
void SpellAtFront(State& state, const std::string& word) {
    LetterQueues cardsQueue = MakeLetterQueues(state.GetAvailableCardGroups());
    for (int wordIndex = 0; wordIndex < std::ssize(word); ++wordIndex) {
        // A letter that no card shows gets an empty queue here, so one check covers both that and
        // a letter whose cards are used up.
        auto& queue = cardsQueue[word[wordIndex]];
        if (queue.empty())
            throw std::logic_error(fmt::format("No card for letter {} of {}", wordIndex, word));
        const CardPtr card = queue.front();
        queue.pop_front();
        // The card's place is read when its turn comes, because the moves before it may have
        // shifted it.
        MoveActionData move(card->GetIndex(), wordIndex, card->GetGroup()->GetIndex(), state.GetBoardGroupIndex());
        move.m_animateSlowly = true;
        if (move.m_startIndex == move.m_newIndex && move.m_startGroupIndex == move.m_endGroupIndex)
            Log::Info("{} Cancelled {} move", wordIndex + 1, card->GetName());
        else
            state.DoGameAction(move.CreateAction(), true);
    }
}

} // namespace

// Runs on a redo as well, since the spent hint is recorded nowhere else in the log.
void FullHintAction::Do(State& state, bool) {
    AddHints(state, -1);
}

void FullHintAction::Undo(State& state) {
    AddHints(state, 1);
}

void FindMatchActionData::Describe(RecordTable<FindMatchActionData>& table) {
    table.Field("m_startMatches", &FindMatchActionData::m_startMatches)
        .Field("m_findMoveQuality", &FindMatchActionData::m_findMoveQuality);
}

void FindMatchAction::Do(State& state, bool redoing) {
    if (redoing)
        return;
    const std::vector<Word> words = AutoSolver::GetPossibleWords(state);
    if (words.empty())
        return;
    const Word& target = PickWord(words, m_data.m_findMoveQuality);
    Log::Info("Target word is: {} {}", target.m_text, target.m_score);
    SpellAtFront(state, target.m_text);
    Log::Info("Ending action queue");
    ReportComplete(*this);
    if (m_data.m_startMatches)
        state.AddAction(std::make_shared<SubmitTurnAction>());
}

} // namespace glyph
