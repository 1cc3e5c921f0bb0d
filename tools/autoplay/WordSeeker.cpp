/*
 * Plays a turn by choosing a line-up of one or two words and moving letters until the board begins
 * with it. PlayTurn chooses afresh before each spelling, because the moves before it may have
 * changed the cards. GetNextMove works from the state alone, so Spell can simply ask again after
 * each move.
 */
#include "autoplay/WordSeeker.h"

#include "rules/cards/State.h"
#include "rules/words/WordFinder.h"

namespace glyph {
namespace {

constexpr int SHORTLIST_SIZE = 5;
// Where every move can score.
constexpr int MAX_LINEUPS_PER_TURN = 3;

} // namespace

std::string WordSeeker::ChooseWord(const State& state, std::string_view letters) {
    const std::vector<Word> words = GetPossibleWords(letters, state.GetWordState().m_excludedWords);
    if (words.empty())
        return {};
    // Draws among the first five words, or among all when there are fewer.
    return words[m_random.Range(0, std::min(static_cast<int>(words.size()), SHORTLIST_SIZE))].m_text;
}

std::string WordSeeker::ChooseLineup(const State& state) {
    std::string letters;
    for (const CardGroup* group : state.GetAvailableCardGroups())
        letters += GetLetters(group->GetCards());
    const std::string first = ChooseWord(state, letters);
    // Takes out one copy for each letter used: CAT out of CATTS leaves TS for the second word.
    for (const char letter : first)
        letters.erase(letters.find(letter), 1);
    return first + ChooseWord(state, letters);
}

std::optional<MoveActionData> WordSeeker::GetNextMove(const State& state, std::string_view lineup) {
    const CardGroup& board = state.GetBoardGroup();
    const std::string shown = GetLetters(board.GetCards());
    const auto wanted = std::ranges::mismatch(lineup, shown).in1;
    if (wanted == lineup.end())
        return std::nullopt;
    const int place = static_cast<int>(wanted - lineup.begin());
    for (const CardGroup* group : state.GetAvailableCardGroups()) {
        // On the board, the search starts at the place to fill, so letters already right are not
        // taken: for CART on CATR, place 2 wants R and finds it at 3.
        const size_t index = GetLetters(group->GetCards()).find(*wanted, group == &board ? place : 0);
        if (index != std::string::npos)
            return MoveActionData(static_cast<int>(index), place, group->GetIndex(), board.GetIndex());
    }
    return std::nullopt;
}

void WordSeeker::Spell(State& state, std::string_view lineup) {
    const int cascadeCount = state.GetCascadeCount();
    while (const auto move = GetNextMove(state, lineup)) {
        state.DoGameAction(move->CreateAction());
        if (state.GetCascadeCount() != cascadeCount)
            return;
    }
}

void WordSeeker::PlayTurn(State& state) {
    const int turnsElapsed = state.GetTurnsElapsed();
    for (int left = state.GetIsZenMode() ? 1 : m_random.Range(1, MAX_LINEUPS_PER_TURN + 1); left > 0; --left)
        Spell(state, ChooseLineup(state));
    state.DoSubmitTurnAction();
    // Where the submit did not advance the turn count, the turn is ended here.
    if (state.GetTurnsElapsed() == turnsElapsed)
        state.DoEndTurnAction();
}

} // namespace glyph
