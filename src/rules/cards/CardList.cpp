/*
 * Turns runs of cards into words, scores and positions, and limits the length of rows read from
 * documents. A CardList shares ownership of its cards, while CardIndices holds bare numbers that
 * mean something only beside a row. The word is computed on first request and then kept; score and
 * positions are worked out afresh on each call.
 */
#include "rules/cards/CardList.h"

#include "core/Record.h"

#include <algorithm>

namespace glyph {

void CheckRowLength(size_t length) {
    if (length > MAX_ROW_LENGTH)
        throw std::length_error(fmt::format("A row cannot hold {} cards", length));
}

void CardIndices::Describe(RecordTable<CardIndices>& table) {
    table.Field("m_indices", &CardIndices::m_indices)
        .Computed("Length", &CardIndices::GetLength)
        .AfterReading([](CardIndices& indices) { CheckRowLength(indices.m_indices.size()); });
}

std::string GetLetters(std::span<const CardPtr> cards) {
    // One character per card, so a place in the string is also a place in the run.
    std::string letters(cards.size(), ' ');
    std::ranges::transform(cards, letters.begin(), &Card::GetTileValue);
    return letters;
}

void CardList::Describe(RecordTable<CardList>& table) {
    table.Field("m_cards", &CardList::m_cards).Computed("Count", &CardList::GetCount).AfterReading([](CardList& list) {
        std::erase(list.m_cards, nullptr);
    });
}

const std::string& CardList::GetWord() const {
    // Cards added or removed after this first call do not change the word.
    if (!m_word)
        m_word = GetLetters(m_cards);
    return *m_word;
}

int64_t CardList::GetScore() const {
    int64_t score = 0;
    for (const CardPtr& card : m_cards)
        score += card->GetCardScore();
    return score;
}

CardIndices CardList::GetIndices() const {
    std::vector<int> indices(m_cards.size());
    std::ranges::transform(m_cards, indices.begin(), &Card::GetIndex);
    return CardIndices(std::move(indices));
}

CardIndices CardList::GetIndices(std::span<const CardPtr> cardContainer) const {
    std::vector<int> indices(m_cards.size());
    std::ranges::transform(m_cards, indices.begin(), [&](const CardPtr& card) {
        // Pointers are compared, so two cards with the same letter stay distinct. For the
        // container A B C, the list C A gives 2 and 0.
        const auto place = std::ranges::find(cardContainer, card);
        return place == cardContainer.end() ? -1 : static_cast<int>(place - cardContainer.begin());
    });
    return CardIndices(std::move(indices));
}

void CardList::RemoveAt(int place) {
    // Erasing outside the vector would be undefined behaviour, so the place is checked first.
    if (place < 0 || place >= GetCount())
        throw std::out_of_range(fmt::format("No card at {} in a list of {}", place, GetCount()));
    m_cards.erase(m_cards.begin() + place);
}

} // namespace glyph
