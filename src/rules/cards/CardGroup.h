// One row of cards: it keeps them in order, finds the words they spell, and refills itself from the bag. This class is
// the single-player board; CardGroupKinds.h has the other rows.
#pragma once

#include "rules/cards/Match.h"
#include "rules/cards/WordRange.h"
#include "rules/words/Word.h"

#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace glyph {

class State;
struct MatchActionData;

// Always held by a shared_ptr, which its cards point back through. It must not be used once its state is gone.
class CardGroup : public PolymorphicRecord, public std::enable_shared_from_this<CardGroup> {
public:
    static constexpr int DEFAULT_CARDS_TO_SPAWN = 4;
    // Over all groups. Refills stop there.
    static constexpr int MAX_GAME_CARDS = 24;

    static void Describe(RecordTable<CardGroup>& table);

    virtual std::string_view GetClassName() const { return "CardGroup"; }
    // Binds the group and its cards to their game. Only the first call does anything.
    virtual void Initialize(State& state);
    virtual bool GetCanSelect() const { return m_canSelectOverride; }
    // What the end of the turn takes away.
    virtual CardList GetClearingCards() const;
    // A null card asks whether the group is within its size.
    virtual bool GetCanAddCard(const Card* card) const;

    // Throws std::logic_error before the group is initialised.
    State& GetState() const;
    // -1 outside a game.
    int GetIndex() const;
    // Such as SharedGroup_2.
    std::string GetName() const;

    // The size that a refill tops the group up to.
    int GetCardsToSpawnCount() const { return m_cardsToSpawn; }
    void SetCardsToSpawn(int cardsToSpawn) { m_cardsToSpawn = cardsToSpawn; }
    void SetCanSelectOverride(bool canSelect) { m_canSelectOverride = canSelect; }

    const std::vector<CardPtr>& GetCards() const { return m_cards; }
    int GetCardCount() const { return static_cast<int>(m_cards.size()); }
    // Null outside the row.
    CardPtr GetCard(int index) const;
    // Throws std::out_of_range outside the row.
    const CardPtr& RequireCard(int index) const;
    // Leaves out positions outside the row.
    CardList GetCardlistFromIndices(const CardIndices& cardIndices) const;

    CardPtr SpawnTile(Tile tile) { return SpawnTile(std::move(tile), GetCardCount()); }
    // Replaces the card at that position, if there is one.
    CardPtr SpawnTile(Tile tile, int index);
    // Takes a card back in, and renumbers.
    void AddExistingCard(const CardPtr& card, int index);
    // These two leave the renumbering to UpdateIndices. A card that is not in the row yet can be moved into it.
    void RemoveCard(const Card& card);
    void MoveCard(CardPtr card, int newIndex);
    void UpdateIndices();
    // Makes every card its own, selectable and rightly numbered.
    void Reload();

    // Makes the row show a state word. As many cards as before are changed in place; otherwise all are new.
    void SetCards(std::u16string_view stateWord);
    // Empties the row. It goes on reading as it did until it is given cards again.
    void ResetCards();
    // Queues a deal, cut down to what the game has room for.
    void AddTiles(int tileCount);

    std::string GetWord() const { return GetWord(m_cards); }
    std::string GetWord(std::span<const CardPtr> cards) const;
    StateWord GetStateWord() const;
    static StateWord GetStateWord(std::span<const CardPtr> cards);

    // Without a test, the words that the game has excluded do not count.
    MatchesContainer GetMatches() const { return GetMatches(m_cards); }
    MatchesContainer GetMatches(std::span<const CardPtr> cards, const OnMatchComplete& exclusionTest = {}) const;
    bool GetHasMatches(std::string_view word, const OnMatchComplete& exclusionTest = {}) const;
    static int GetMatchCount(std::string_view word);

    void OnMatchStart(MatchActionData& matchActionData, const CardList& cards, std::span<const Word> spelledWords,
                      int64_t scoreToAdd);
    // Sends the cards to the end of the row. False when they were there already.
    bool OnEndOfMatch(const CardList& usedCards);
    void OnTurnComplete(bool redoing);

    // A card is used from its first match of a turn. Each match counts, so that undoing one keeps the others' claim.
    bool GetIsUsed(const Card& card) const;
    int GetUsedCardCount() const { return static_cast<int>(m_usedCards.size()); }
    void AddUsedCards(const CardList& cards);
    void RemoveUsedCards(const CardList& cards);
    void ResetMatchedCards() { m_usedCards.clear(); }

protected:
    virtual bool GetCanMatch() const { return true; }
    bool GetIsStarted() const { return m_state != nullptr; }

private:
    struct UsedCard {
        CardPtr m_card;
        int m_matchCount;
    };

    OnMatchComplete GetDefaultExclusionTest() const;

    std::vector<CardPtr> m_cards;
    int m_cardsToSpawn = DEFAULT_CARDS_TO_SPAWN;

    State* m_state = nullptr;
    // What the row read before it was reset.
    std::optional<std::string> m_lastWord;
    bool m_canSelectOverride = true;
    std::vector<UsedCard> m_usedCards;
};

} // namespace glyph
