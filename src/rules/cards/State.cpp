/*
 * Lists what a game's document holds, checks it once it has been read, and answers questions about
 * the card groups and their letters. Reading ends in CheckAndBind, which rejects a bad document by
 * throwing before it hands the groups their game. The other methods work on m_cardGroups, where
 * position carries meaning: the hands and the board are found by index, so adding or removing a
 * group can change what an index refers to.
 */
#include "rules/cards/State.h"

#include "core/Lists.h"
#include "core/Record.h"
#include "core/TextFunctions.h"
#include "rules/cards/CardGroupKinds.h"
#include "rules/modes/PuzzleModeManager.h"

#include <algorithm>

namespace glyph {
namespace {

const KnownPlainType<State> KNOWN("State");

// Far beyond any real game. They bound the work that a document from outside can ask for.
constexpr size_t MAX_GROUPS = 16;
constexpr size_t MAX_ACTIONS = 20'000;

// Documents up to this version may hold null groups, which are dropped. In a later one a null
// group is an error.
constexpr int LAST_VERSION_WITH_EMPTY_GROUPS = 7;

} // namespace

void State::Describe(RecordTable<State>& table) {
    table.Field("m_turnsRemaining", &State::m_turnsRemaining)
        .Field("m_speltWords", &State::m_speltWords)
        .Field("m_spelledWords", &State::m_spelledWords)
        .Field("m_currentActionIndex", &State::m_currentActionIndex)
        .Field("m_score", &State::m_score)
        .Field("m_cascadeCount", &State::m_cascadeCount)
        .Field("m_activePlayerIndex", &State::m_activePlayerIndex)
        .Field("m_highlightIndex", &State::m_highlightIndex)
        .Field("m_highlightScore", &State::m_highlightScore)
        .Field("m_turnStartActionIndex", &State::m_turnStartActionIndex)
        .Field("m_playTime", &State::m_playTime)
        .Field("m_wordState", &State::m_wordState)
        .Field("m_cardGroups", &State::m_cardGroups)
        .Field("m_players", &State::m_players)
        .Field("m_gameActions", &State::m_gameActions)
        .Field("m_gameApiVersion", &State::m_gameApiVersion)
        .Field("m_endingTurn", &State::m_endingTurn)
        .Field("m_expiryTime", &State::m_expiryTime)
        .Field("m_usingNewScore", &State::m_usingNewScore)
        .AfterReading(&State::CheckAndBind);
}

// The positions inside the actions' records are checked when the actions run.
void State::CheckAndBind() {
    // Comes before the size check, so dropped groups do not count: a version 7 document with 17
    // entries, one of them null, passes with 16.
    if (m_gameApiVersion <= LAST_VERSION_WITH_EMPTY_GROUPS)
        std::erase(m_cardGroups, nullptr);
    if (m_cardGroups.size() > MAX_GROUPS || m_gameActions.size() > MAX_ACTIONS)
        throw JsonError("the game is too large");
    // From here on, groups and actions are dereferenced without a null test, beginning with the
    // loop below.
    if (std::ranges::count(m_cardGroups, nullptr) > 0 || std::ranges::count(m_gameActions, nullptr) > 0)
        throw JsonError("the game has an empty group or action");
    // The cursor may equal the size: with 5 actions, 0 to 5 are valid, and 5 means that nothing is
    // queued.
    if (m_currentActionIndex < 0 || m_currentActionIndex > std::ssize(m_gameActions))
        throw JsonError("the game's cursor is outside its log");

    for (const auto& group : m_cardGroups)
        group->Initialize(*this);
    // Counts only up to the cursor, since queued actions have not used any cards yet.
    RestoreUsedCards(m_currentActionIndex);
}

CardGroup& State::SpawnCardGroup(CardGroupType groupType) {
    // The group itself is held by a shared pointer, so the reference outlives growth of the list,
    // though not necessarily the group's removal.
    return *m_cardGroups.emplace_back(MakeCardGroup(groupType));
}

void State::AddCardGroup(std::shared_ptr<CardGroup> group) {
    // Goes by identity. A group that is already listed keeps its place, so adding it twice shifts
    // no index. The pointer must not be null.
    if (GetGroupIndex(*group) < 0)
        m_cardGroups.push_back(std::move(group));
}

void State::RemoveCardGroup(const CardGroup& group) {
    // Later groups move down by one. Removing a co-op hand would put the board at 1, while
    // GetBoardGroupIndex still says 2.
    if (const int index = GetGroupIndex(group); index >= 0)
        m_cardGroups.erase(m_cardGroups.begin() + index);
}

CardGroup* State::GetGroupByIndex(int index) const {
    return GetInsideBounds(m_cardGroups, index) ? m_cardGroups[index].get() : nullptr;
}

CardGroup& State::GetGroup(int index) const {
    if (!GetInsideBounds(m_cardGroups, index))
        throw std::out_of_range(fmt::format("The game has no card group {}", index));
    return *m_cardGroups[index];
}

int State::GetGroupIndex(const CardGroup& group) const {
    // Compares addresses, so another group with the same cards is not found.
    const auto place = std::ranges::find(m_cardGroups, &group, &std::shared_ptr<CardGroup>::get);
    return place == m_cardGroups.end() ? -1 : static_cast<int>(place - m_cardGroups.begin());
}

std::vector<CardGroup*> State::GetAvailableCardGroups() const {
    // Player 0 is denied group 1, and any other active player group 0. With player 1 active the
    // result is groups 0 and 2, so places in it are not group indices.
    const int otherHand = m_activePlayerIndex == 0 ? 1 : 0;
    std::vector<CardGroup*> groups;
    for (int index = 0; index < std::ssize(m_cardGroups); ++index) {
        if (!GetIsCoopMode() || index != otherHand)
            groups.push_back(m_cardGroups[index].get());
    }
    return groups;
}

WordGameState& State::GetWordState() {
    // The cast is sound because this overload runs only on a non-const game. std::as_const picks
    // the other overload, which does the check; without it this would call itself forever.
    return const_cast<WordGameState&>(std::as_const(*this).GetWordState());
}

const WordGameState& State::GetWordState() const {
    if (!m_wordState)
        throw std::logic_error("The game has no tile bag");
    return *m_wordState;
}

int State::GetGameCardCount() const {
    int count = 0;
    for (const auto& group : m_cardGroups)
        count += group->GetCardCount();
    return count;
}

int State::GetCardCountOfType(CardType cardType) const {
    int count = 0;
    for (const auto& group : m_cardGroups)
        count += static_cast<int>(std::ranges::count(group->GetCards(), cardType, &Card::GetCardType));
    return count;
}

std::string State::GetTotalLetters() const {
    std::string letters;
    for (const auto& group : m_cardGroups) {
        if (const std::string word = group->GetWord(); !GetIsBlank(word))
            letters += word;
    }
    return letters;
}

std::string State::GetAvailableLetters() const {
    std::string letters;
    for (const CardGroup* group : GetAvailableCardGroups())
        letters += group->GetWord();
    return letters;
}

std::string State::GetLetterStates() const {
    std::string letters;
    // The slash keeps borders and empty groups visible: "AB" and "C" give "AB/C/", but "A" and
    // "BC" give "A/BC/".
    for (const auto& group : m_cardGroups)
        letters += group->GetWord() + '/';
    return letters;
}

StateWord State::GetStateWord() const {
    StateWord stateWord;
    for (const auto& group : m_cardGroups)
        stateWord += group->GetStateWord() + u'/';
    return stateWord;
}

bool State::GetHasMatches() const {
    return GetBoardGroup().GetHasMatches(GetBoardGroup().GetWord());
}

bool State::GetHasSpelledTargetWord() const {
    const auto* puzzle = m_gameManager.GetModeManager<PuzzleModeManager>();
    // Holds without a puzzle and outside your turn. Otherwise the target may stand anywhere in the
    // board's word, as CAT does in XCATS.
    return !puzzle || !GetIsYourTurn() || GetBoardGroup().GetWord().find(puzzle->GetTargetWord()) != std::string::npos;
}

CardList State::GetClearingCards() const {
    std::vector<CardPtr> cards;
    for (const auto& group : m_cardGroups) {
        for (const CardPtr& card : group->GetClearingCards()) {
            if (card->GetCardType() != CardType::DISABLED)
                cards.push_back(card);
        }
    }
    // Cards of different groups can share an index. The stable sort then keeps them in group
    // order: 4 from the first group and 1, 4 from the next become 1, 4, 4, with the first group's
    // 4 leading.
    std::ranges::stable_sort(cards, {}, &Card::GetIndex);
    return CardList(std::move(cards));
}

void State::Reset(std::u16string_view letters) {
    m_spelledWords.clear();
    m_gameActions.clear();
    m_currentActionIndex = 0;
    m_cascadeCount = 0;
    m_score = 0;
    // Needs a word state, and throws without one. Hands, players and remaining turns are left as
    // they are.
    GetWordState().ClearExcludedWords();
    GetBoardGroup().ResetMatchedCards();
    GetBoardGroup().SetCards(letters);
}

} // namespace glyph
