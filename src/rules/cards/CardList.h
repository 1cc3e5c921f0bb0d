// A run of cards, and a run of their positions: the two forms in which matches and actions remember cards.
#pragma once

#include "rules/cards/Card.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace glyph {

// Far beyond any real row. It bounds the work that a document from outside can ask for.
inline constexpr int MAX_ROW_LENGTH = 64;

// Throws std::length_error beyond MAX_ROW_LENGTH.
void CheckRowLength(size_t length);

class CardIndices {
public:
    static void Describe(RecordTable<CardIndices>& table);

    CardIndices() = default;
    explicit CardIndices(std::vector<int> indices) : m_indices(std::move(indices)) {}

    const std::vector<int>& GetIndices() const { return m_indices; }
    int GetLength() const { return static_cast<int>(m_indices.size()); }
    int operator[](int place) const { return m_indices.at(place); }
    auto begin() const { return m_indices.begin(); }
    auto end() const { return m_indices.end(); }
    bool operator==(const CardIndices&) const = default;

private:
    std::vector<int> m_indices;
};

// The letters of the cards, as they read now.
std::string GetLetters(std::span<const CardPtr> cards);

class CardList {
public:
    static void Describe(RecordTable<CardList>& table);

    CardList() = default;
    explicit CardList(std::vector<CardPtr> cards) : m_cards(std::move(cards)) {}

    // Fixed by the first call, so that a match keeps its word whatever becomes of its cards.
    const std::string& GetWord() const;
    int64_t GetScore() const;

    // Where the cards lie in their groups.
    CardIndices GetIndices() const;
    // Where they lie in the container, -1 for one that is not in it.
    CardIndices GetIndices(std::span<const CardPtr> cardContainer) const;

    void Add(CardPtr card) { m_cards.push_back(std::move(card)); }
    void RemoveAt(int place);

    const std::vector<CardPtr>& GetCards() const { return m_cards; }
    int GetCount() const { return static_cast<int>(m_cards.size()); }
    const CardPtr& operator[](int place) const { return m_cards.at(place); }
    auto begin() const { return m_cards.begin(); }
    auto end() const { return m_cards.end(); }

private:
    std::vector<CardPtr> m_cards;
    mutable std::optional<std::string> m_word;
};

} // namespace glyph
