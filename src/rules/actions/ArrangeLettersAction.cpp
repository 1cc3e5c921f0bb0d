/*
 * Moves cards one at a time until the board spells a word, or shuffles the board's own cards into
 * a drawn order. Setup finds the run of letters that the board already shares with the target,
 * queues the other cards by letter, and must come before any planning. PlanNextMove then yields
 * one move at a time, with TakeCard choosing the card and GetDestination its place. Each move has
 * to be carried out before the next is planned, because the plan reads the live board. Do runs the
 * whole sequence, while GetNextMove serves a caller that takes it step by step.
 */
#include "rules/actions/ArrangeLettersAction.h"

#include "core/Log.h"
#include "core/Strings.h"
#include "core/TextFunctions.h"
#include "rules/actions/KnownAction.h"
#include "rules/actions/TurnActions.h"
#include "rules/cards/State.h"

#include <algorithm>

namespace glyph {
namespace {

const KnownAction<ArrangeLettersAction> KNOWN_ARRANGE("SpellWordActionData");

std::string GetPlainLetters(std::u16string_view stateWord) {
    StateWord letters(stateWord);
    std::ranges::transform(letters, letters.begin(), UnmaskChar);
    return ToUtf8(letters);
}

// The cards that were ahead of it go to the back.
void TakeOut(std::deque<CardPtr>& queue, const CardPtr& card) {
    // Taking A2 out of [A1, A2, A3] leaves [A3, A1]. A card that is not in the queue changes
    // nothing.
    if (const auto place = std::ranges::find(queue, card); place != queue.end()) {
        std::rotate(queue.begin(), place, queue.end());
        queue.pop_front();
    }
}

} // namespace

void SpellWordActionData::Describe(RecordTable<SpellWordActionData>& table) {
    table.Field("m_startMatches", &SpellWordActionData::m_startMatches)
        .Field("m_targetWord", &SpellWordActionData::m_targetWord)
        .Field("m_useOnlyBoardGroup", &SpellWordActionData::m_useOnlyBoardGroup)
        .Field("m_lettersMoved", &SpellWordActionData::m_lettersMoved)
        .AfterReading([](SpellWordActionData& data) { CheckRowLength(data.m_targetWord.size()); });
}

SpellWordActionData::SpellWordActionData(bool startMatches, std::string_view targetWord)
    : m_startMatches(startMatches), m_targetWord(ToUpper(targetWord)) {}

// Unmasks the letters and passes them on, so both constructors end with an upper-case word.
SpellWordActionData::SpellWordActionData(bool startMatches, std::u16string_view targetStateWord)
    : SpellWordActionData(startMatches, GetPlainLetters(targetStateWord)) {}

void ArrangeLettersAction::Do(State& state, bool redoing) {
    // On a redo nothing is planned, and m_lettersMoved keeps the count from the first time.
    if (redoing)
        return;
    m_data.m_lettersMoved = 0;
    // The plan estimates where its run has got to, so it may settle on another order than the word's (TACD spelling CAT
    // ends as CADT). A word to spell is then planned again from the board as it stands, as often as that brings a move.
    // A shuffle keeps the order it settles on.
    for (size_t round = 0; round <= m_data.m_targetWord.size(); ++round) {
        Setup(state);
        const int movedBefore = m_data.m_lettersMoved;
        while (const auto move = PlanNextMove()) {
            ++m_data.m_lettersMoved;
            state.DoGameAction(move->CreateAction(), true);
        }
        // It is enough that the board contains the word, so extra letters around it do not call
        // for another round.
        if (m_data.m_useOnlyBoardGroup || m_lacksLetter || m_data.m_lettersMoved == movedBefore ||
            state.GetBoardGroup().GetWord().find(m_data.m_targetWord) != std::string::npos)
            break;
    }
    ReportComplete(*this);
    if (m_data.m_startMatches)
        state.AddAction(std::make_shared<SubmitTurnAction>());
}

void ArrangeLettersAction::Setup(State& state) {
    m_state = &state;
    m_lacksLetter = false;
    CardGroup& board = state.GetBoardGroup();
    // A shuffle draws on the board's cards alone; a word may take cards from every available
    // group.
    m_cardsQueue = MakeLetterQueues(m_data.m_useOnlyBoardGroup ? std::vector{&board} : state.GetAvailableCardGroups());

    const TextOverlap run =
        GetOverlappingString(m_data.m_targetWord, GetLetters(board.GetCards())).value_or(TextOverlap());
    m_targetOverlapStart = run.m_startInFirst;
    m_sourceOverlapStart = run.m_startInSecond;
    m_overlappingLength = static_cast<int>(run.m_text.size());
    m_leftPivot = m_rightPivot = 0;

    m_letterIndices.clear();
    // Only letters outside the shared run need a card. For CAT with C as the run, these are
    // indices 1 and 2. With no overlap the run is empty and every index is listed.
    for (int index = 0; index < std::ssize(m_data.m_targetWord); ++index) {
        if (index < m_targetOverlapStart || index >= m_targetOverlapStart + m_overlappingLength)
            m_letterIndices.push_back(index);
    }
    for (int place = 0; place < m_overlappingLength; ++place) {
        // The run's cards stay where they are, so they leave the queues and cannot be picked for
        // another letter.
        const CardPtr& card = board.RequireCard(m_sourceOverlapStart + place);
        TakeOut(m_cardsQueue[card->GetTileValue()], card);
    }
}

// Completion is reported here and not in PlanNextMove, because Do may plan several rounds and must
// report only once.
std::optional<MoveActionData> ArrangeLettersAction::GetNextMove() {
    std::optional<MoveActionData> move = PlanNextMove();
    if (!move)
        ReportComplete(*this);
    return move;
}

std::optional<MoveActionData> ArrangeLettersAction::PlanNextMove() {
    while (!m_letterIndices.empty() && m_state->GetBoardGroup().GetWord() != m_data.m_targetWord) {
        const int letterIndex = m_letterIndices.front();
        m_letterIndices.pop_front();
        const CardPtr card = TakeCard(letterIndex);
        if (!card) {
            // Tells Do that another round would not help, since the letter has no card to fill it.
            m_lacksLetter = true;
            m_letterIndices.clear();
            return std::nullopt;
        }

        MoveActionData move(card->GetIndex(), GetDestination(*card, letterIndex), card->GetGroup()->GetIndex(),
                            m_state->GetBoardGroupIndex());
        // Take TACD spelling CAT with C as the run. A gets destination 3 but leaves place 1 first,
        // so it lands on 2: TCAD. T gets 4 and lands on 3: CADT. The next round finds CA as the
        // run and moves T from 3 to 2: CATD.
        if (move.m_startGroupIndex == move.m_endGroupIndex) {
            // The card leaves its old place first.
            move.m_newIndex -= move.m_newIndex > move.m_startIndex;
            if (move.m_newIndex == move.m_startIndex)
                continue;
        }
        move.m_animateSlowly = m_state->GetIsPuzzleMode() && !m_state->GetIsYourTurn();
        move.m_shuffled = m_data.m_useOnlyBoardGroup;
        return move;
    }
    m_cardsQueue.clear();
    return std::nullopt;
}

// Removes the card from its queue, so a word with two Es needs two E cards. No queue for the
// letter and an empty one both give null, which ends the plan.
CardPtr ArrangeLettersAction::TakeCard(int letterIndex) {
    const char letter = m_data.m_targetWord[letterIndex];
    const auto queue = m_cardsQueue.find(letter);
    if (queue == m_cardsQueue.end()) {
        Log::Error("SpellWordAction m_cardsQueue does not contain {}", letter);
        return nullptr;
    }
    if (queue->second.empty()) {
        Log::Error("SpellWordAction queue for letter {} is empty. Target word: {}, letterIndex: {}", letter,
                   m_data.m_targetWord, letterIndex);
        return nullptr;
    }
    const CardPtr card = queue->second.front();
    queue->second.pop_front();
    return card;
}

// The pivots only estimate where the run has got to, so a long shuffle may settle on another order than it drew.
int ArrangeLettersAction::GetDestination(const Card& card, int letterIndex) {
    const int runEnd = m_sourceOverlapStart + m_overlappingLength;
    // Indices inside the run are never queued, so this one lies after it. Each such letter goes
    // one place further right.
    if (letterIndex >= m_targetOverlapStart)
        return runEnd + m_rightPivot++;

    const int destination = m_sourceOverlapStart + m_leftPivot;
    const auto pushRunRight = [this] {
        ++m_leftPivot;
        ++m_rightPivot;
    };
    // A card that comes in left of the run from elsewhere pushes the run along, so both pivots
    // rise. Spelling CATS onto AT, a C from place 1 of another group goes to 0, and S then goes to
    // 2 + 1 = 3.
    if (card.GetGroup() != &m_state->GetBoardGroup())
        pushRunRight();
    // A card from the right of the run shifts it in the same way, while one already on its left
    // leaves the run where it is.
    if (card.GetIndex() >= runEnd + m_rightPivot)
        pushRunRight();
    return destination;
}

} // namespace glyph
