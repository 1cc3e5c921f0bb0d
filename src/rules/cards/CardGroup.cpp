/*
 * Keeps a row of cards in order and carries it through a turn: spawning, matching, moving matched
 * cards to the end, and refilling. Matching turns the cards into letters, finds word ranges in
 * them and maps each range back to cards. OnMatchStart then claims the cards in m_usedCards and
 * passes words and score to the state, and OnTurnComplete drops the claims and asks for new tiles.
 * Initialize has to come before calls that need the state. After a reset the row is empty but
 * still reads as m_lastWord.
 */
#include "rules/cards/CardGroup.h"

#include "core/Log.h"
#include "core/Record.h"
#include "rules/actions/SpawnCardsAction.h"
#include "rules/cards/Scoring.h"
#include "rules/cards/State.h"
#include "rules/words/Letters.h"

#include <algorithm>

namespace glyph {

void CardGroup::Describe(RecordTable<CardGroup>& table) {
    table.Field("m_cards", &CardGroup::m_cards)
        .Field("m_cardsToSpawn", &CardGroup::m_cardsToSpawn)
        .Computed("name", &CardGroup::GetName)
        .AfterReading([](CardGroup& group) {
            // Nulls go first, so they do not count towards the limit: 66 entries with 3 nulls
            // leave 63 and pass. Later loops dereference each card without a test.
            std::erase(group.m_cards, nullptr);
            CheckRowLength(group.m_cards.size());
        });
}

void CardGroup::Initialize(State& state) {
    if (GetIsStarted())
        return;
    m_state = &state;
    Reload();
}

CardList CardGroup::GetClearingCards() const {
    CardList cards;
    for (const UsedCard& used : m_usedCards)
        cards.Add(used.m_card);
    return cards;
}

bool CardGroup::GetCanAddCard(const Card* card) const {
    if (GetCardCount() < m_cardsToSpawn)
        return true;
    // With a size of 4 and 4 cards present, a card of this row and a null both pass, but a card
    // from elsewhere does not. With 5 present, a null fails too.
    return card ? card->GetGroup() == this : GetCardCount() == m_cardsToSpawn;
}

State& CardGroup::GetState() const {
    if (!m_state)
        throw std::logic_error(GetName() + " is not part of a game");
    return *m_state;
}

int CardGroup::GetIndex() const {
    return m_state ? m_state->GetGroupIndex(*this) : -1;
}

std::string CardGroup::GetName() const {
    return m_state ? fmt::format("{}_{}", GetClassName(), GetIndex()) : std::string(GetClassName());
}

CardPtr CardGroup::GetCard(int index) const {
    return index >= 0 && index < GetCardCount() ? m_cards[index] : nullptr;
}

const CardPtr& CardGroup::RequireCard(int index) const {
    if (index < 0 || index >= GetCardCount())
        throw std::out_of_range(fmt::format("{} has no card at {}", GetName(), index));
    return m_cards[index];
}

CardList CardGroup::GetCardlistFromIndices(const CardIndices& cardIndices) const {
    CardList cards;
    for (const int index : cardIndices) {
        if (CardPtr card = GetCard(index))
            cards.Add(std::move(card));
    }
    return cards;
}

CardPtr CardGroup::SpawnTile(Tile tile, int index) {
    auto card = std::make_shared<Card>(index, std::move(tile), this);
    // An index equal to the count appends; any other must name an existing place, or at() throws.
    // Replacing need not drop m_lastWord, which is held only while the row is empty.
    if (index == GetCardCount())
        MoveCard(card, index);
    else
        m_cards.at(index) = card;
    return card;
}

void CardGroup::AddExistingCard(const CardPtr& card, int index) {
    if (std::ranges::find(m_cards, card) != m_cards.end()) {
        Log::Error("Tried to add in existing card: {} to group: {}", card->GetName(), GetName());
        return;
    }
    // AddToGroup comes first, so that the card has left its old row and is no longer marked
    // destroyed when it gets its place here.
    card->AddToGroup(*this);
    MoveCard(card, index);
    UpdateIndices();
}

void CardGroup::RemoveCard(const Card& card) {
    // Cards are compared by address, not by letter. One that is not in the row is ignored, which
    // lets MoveCard take in new cards.
    if (const auto place = std::ranges::find(m_cards, &card, &CardPtr::get); place != m_cards.end())
        m_cards.erase(place);
}

// The card is passed by value because RemoveCard may erase the row's own pointer to it, and this
// copy keeps it alive until it is inserted again.
void CardGroup::MoveCard(CardPtr card, int newIndex) {
    m_lastWord.reset();
    RemoveCard(*card);
    CheckRowLength(m_cards.size() + 1);
    // The position counts in the row without the card. Moving B to 4 in A B C D first leaves A C
    // D, then clamps 4 to 3 and gives A C D B.
    m_cards.insert(m_cards.begin() + std::clamp(newIndex, 0, GetCardCount()), std::move(card));
}

void CardGroup::UpdateIndices() {
    for (int index = 0; index < GetCardCount(); ++index)
        m_cards[index]->SetIndex(index);
}

void CardGroup::Reload() {
    UpdateIndices();
    for (const CardPtr& card : m_cards) {
        card->SetGroup(*this);
        card->SetIsSelectable(true);
    }
}

void CardGroup::SetCards(std::u16string_view stateWord) {
    m_lastWord.reset();
    if (stateWord.size() != m_cards.size()) {
        m_cards.clear();
        // The claims refer to the cards just dropped, so they go too. When the length is
        // unchanged, both cards and claims stay.
        ResetMatchedCards();
        // Each spawn appends one blank card. MoveCard checks the length every time, so a state
        // word that is too long ends in std::length_error.
        while (m_cards.size() < stateWord.size())
            SpawnTile({});
    }
    for (size_t index = 0; index < stateWord.size(); ++index) {
        // One character of a state word carries both the letter and the card type, and both must
        // be set for the card to read correctly.
        const CardFace face = ExtractCardType(stateWord[index]);
        m_cards[index]->SetTile(Tile(static_cast<char>(face.m_letter)));
        m_cards[index]->SetCardType(face.m_type);
    }
}

void CardGroup::ResetCards() {
    // The word must be taken before the cards go. A second reset in a row reads the held word
    // again and so keeps it.
    m_lastWord = GetWord();
    for (const CardPtr& card : m_cards)
        card->Cleanup();
    m_cards.clear();
    ResetMatchedCards();
}

void CardGroup::AddTiles(int tileCount) {
    State& state = GetState();
    const int cardCount = state.GetGameCardCount();
    const int room = MAX_GAME_CARDS - cardCount;
    if (room < tileCount)
        Log::Info("Clamping tileCount: {}, cardCount: {}, {}", tileCount, cardCount, room);
    // With 22 cards in the game and 4 tiles asked for, room is 2 and 2 are queued. When nothing is
    // queued, the held word stays.
    if (const int count = std::min(room, tileCount); count > 0) {
        m_lastWord.reset();
        state.DoGameAction(GetSpawnCardsAction(state.GetWordState(), count, *this));
    }
}

std::string CardGroup::GetWord(std::span<const CardPtr> cards) const {
    // A held word takes precedence over the cards passed in.
    return m_lastWord ? *m_lastWord : GetLetters(cards);
}

StateWord CardGroup::GetStateWord() const {
    return m_lastWord ? ToUtf16(*m_lastWord) : GetStateWord(m_cards);
}

StateWord CardGroup::GetStateWord(std::span<const CardPtr> cards) {
    StateWord stateWord;
    // This takes the tile's own letter, not GetTileValue, so a disabled card keeps its letter
    // beside its type. The unsigned cast stops a negative char from spreading into the upper bits.
    for (const CardPtr& card : cards)
        stateWord += AddCardType(static_cast<unsigned char>(card->GetTile().GetLetter()), card->GetCardType());
    return stateWord;
}

OnMatchComplete CardGroup::GetDefaultExclusionTest() const {
    // The test refers to the game's word state without owning it, so it must not outlive the
    // state.
    return [&words = GetState().GetWordState()](std::string_view word) { return words.GetIsWordExcluded(word); };
}

MatchesContainer CardGroup::GetMatches(std::span<const CardPtr> cards, const OnMatchComplete& exclusionTest) const {
    MatchesContainer matches;
    if (!GetCanMatch())
        return matches;
    // The cards' own letters, since a word held over from a reset has no cards to match.
    const std::string letters = GetLetters(cards);
    for (const WordRange range : FindWordRanges(letters, exclusionTest ? exclusionTest : GetDefaultExclusionTest())) {
        // There is one letter per card, so a range in the letters is also a range of cards. Its
        // max is inclusive, hence the 1: min 1 and max 3 take the cards at 1, 2 and 3.
        CardList matched(std::vector(cards.begin() + range.min, cards.begin() + range.max + 1));
        // Indices and score are worked out before the list is moved into the match. The indices
        // are places in the given cards, which need not be the whole row.
        CardIndices indices = matched.GetIndices(cards);
        const int64_t score = GetWordScore(matched);
        matches.Add({std::move(matched), std::move(indices), score, ScoreType::LETTERS, GetIndex(), range.GetLength()});
    }
    return matches;
}

bool CardGroup::GetHasMatches(std::string_view word, const OnMatchComplete& exclusionTest) const {
    return !FindWordRanges(word, exclusionTest ? exclusionTest : GetDefaultExclusionTest()).empty();
}

int CardGroup::GetMatchCount(std::string_view word) {
    return static_cast<int>(FindWordRanges(word).size());
}

void CardGroup::OnMatchStart(MatchActionData& matchActionData, const CardList& cards,
                             std::span<const Word> spelledWords, int64_t scoreToAdd) {
    AddUsedCards(cards);
    UpdateIndices();
    for (const Word& word : spelledWords)
        GetState().AddWord(matchActionData, word);
    GetState().AddScore(scoreToAdd);
}

bool CardGroup::OnEndOfMatch(const CardList& usedCards) {
    // The count is tested first, since a list longer than the row would put the start of the
    // comparison before the row. An empty list counts as already at the end.
    if (usedCards.GetCount() <= GetCardCount() &&
        std::equal(usedCards.begin(), usedCards.end(), m_cards.end() - usedCards.GetCount()))
        return false;
    // Moving one by one keeps the order of the list: for A and B in A B C D, the row becomes B C D
    // A and then C D A B.
    for (const CardPtr& card : usedCards)
        MoveCard(card, GetCardCount());
    UpdateIndices();
    return true;
}

void CardGroup::OnTurnComplete(bool redoing) {
    ResetMatchedCards();
    UpdateIndices();
    // A row of size 4 with 1 card left asks for 3. A redone turn asks for none.
    if (!redoing && !GetState().GetIsGameEnding() && m_cardsToSpawn > GetCardCount())
        AddTiles(m_cardsToSpawn - GetCardCount());
}

bool CardGroup::GetIsUsed(const Card& card) const {
    return std::ranges::any_of(m_usedCards, [&](const UsedCard& used) { return used.m_card.get() == &card; });
}

void CardGroup::AddUsedCards(const CardList& cards) {
    for (const CardPtr& card : cards) {
        // A card shared by two words gets one entry with a count of 2, so GetUsedCardCount counts
        // cards, not matches.
        if (const auto used = std::ranges::find(m_usedCards, card, &UsedCard::m_card); used != m_usedCards.end())
            ++used->m_matchCount;
        else
            m_usedCards.push_back({card, 1});
    }
}

void CardGroup::RemoveUsedCards(const CardList& cards) {
    for (const CardPtr& card : cards) {
        const auto used = std::ranges::find(m_usedCards, card, &UsedCard::m_card);
        // The count is lowered only if the card was found, and the entry goes when it reaches
        // zero. From 2, one removal leaves the card still used.
        if (used != m_usedCards.end() && --used->m_matchCount == 0)
            m_usedCards.erase(used);
    }
}

} // namespace glyph
