// Deals tiles from the bag into one row, as new cards.
#pragma once

#include "rules/actions/BaseAction.h"
#include "rules/cards/CardList.h"
#include "rules/words/CustomRandom.h"

namespace glyph {

class SpawnCardsAction;
class WordGameState;

struct SpawnCardsActionData : GameActionDataOf<SpawnCardsAction> {
    static void Describe(RecordTable<SpawnCardsActionData>& table);

    SpawnCardsActionData() = default;
    SpawnCardsActionData(CustomRandom random, int tileCount, int cardGroupIndex)
        : m_random(random), m_tileCount(tileCount), m_cardGroupIndex(cardGroupIndex) {}

    // The generator when the deal was asked for.
    CustomRandom m_random;
    int m_tileCount = 0;
    int m_cardGroupIndex = 0;
    // What was dealt, and where each tile lay in the bag. None until then, and when there was nothing to deal.
    std::optional<std::vector<Tile>> m_tilesUsed;
    std::optional<std::vector<int>> m_tileIndices;
    // Only when the bag was filled afresh for this deal: the bag before, which an undo puts back, and the bag after,
    // which a redo takes up, since the positions are in the new bag. A redo leaves the generator as it is.
    std::optional<std::vector<Tile>> m_bagBefore;
    std::optional<std::vector<Tile>> m_bagAfter;
};

class SpawnCardsAction final : public GameAction<SpawnCardsActionData> {
public:
    using GameAction::GameAction;

    std::string_view GetClassName() const override { return "SpawnCardsAction"; }
    void Do(State& state, bool redoing) override;
    void Undo(State& state) override;

    // For the board, both as of the last Do: the new cards, and the row's size.
    const CardList& GetSpawnedCards() const { return m_spawnedCards; }
    int GetCardsToSpawnCount() const { return m_cardsToSpawnCount; }

private:
    void Draw(State& state, const CardGroup& group);
    void LayCards(State& state, CardGroup& group);

    CardList m_spawnedCards;
    int m_cardsToSpawnCount = -1;
};

ActionPtr GetSpawnCardsAction(const WordGameState& wordState, int count, const CardGroup& cardGroup);

} // namespace glyph
