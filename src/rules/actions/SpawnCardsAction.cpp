/*
 * Draws tiles from the bag, lays them as cards at the end of a row, and can take them back. A
 * first Do draws and records the tiles, their bag positions and, after a refill, both bags. A redo
 * changes the bag from that record without drawing again, so the same tiles come out. Undo removes
 * the cards, then restores the bag and the generator.
 */
#include "rules/actions/SpawnCardsAction.h"

#include "rules/actions/KnownAction.h"
#include "rules/cards/CardGroupKinds.h"
#include "rules/cards/State.h"

namespace glyph {
namespace {

const KnownAction<SpawnCardsAction> KNOWN_SPAWN("SpawnCardsActionData");

// The first two groups of a co-op game are the hands, each dealt for its own player.
const GamePlayer* GetDealtPlayer(const State& state, int cardGroupIndex) {
    // Group 1 belongs to player 1 even while player 0 is active; from group 2 on, the active
    // player counts.
    return cardGroupIndex <= 1 ? state.GetPlayer(cardGroupIndex) : state.GetActiveGamePlayer();
}

// A later deal may have filled the bag afresh, and the partner's can be smaller. Tiles from beyond its end go last.
std::vector<int> FitIntoBag(const std::vector<int>& indices, size_t bagSize) {
    CheckRowLength(indices.size());
    std::vector<int> fitted;
    for (const int index : indices) {
        // Counting the smaller indices tells how long the bag will be once those tiles are back.
        // With indices {7, 2, 9} and 5 tiles in the bag, the result is {6, 2, 7}: 2 fits as it is,
        // 7 is cut to 5 + 1 and 9 to 5 + 2.
        const auto tilesBefore = std::ranges::count_if(indices, [&](int other) { return other < index; });
        fitted.push_back(std::min(index, static_cast<int>(bagSize + tilesBefore)));
    }
    return fitted;
}

} // namespace

void SpawnCardsActionData::Describe(RecordTable<SpawnCardsActionData>& table) {
    table.Field("m_random", &SpawnCardsActionData::m_random)
        .Field("m_tileCount", &SpawnCardsActionData::m_tileCount)
        .Field("m_cardGroupIndex", &SpawnCardsActionData::m_cardGroupIndex)
        .Field("m_tilesUsed", &SpawnCardsActionData::m_tilesUsed)
        .Field("m_tileIndices", &SpawnCardsActionData::m_tileIndices)
        .Field("m_bagBefore", &SpawnCardsActionData::m_bagBefore)
        .Field("m_bagAfter", &SpawnCardsActionData::m_bagAfter);
}

ActionPtr GetSpawnCardsAction(const WordGameState& wordState, int count, const CardGroup& cardGroup) {
    return SpawnCardsActionData(wordState.m_random, count, cardGroup.GetIndex()).CreateAction();
}

void SpawnCardsAction::Do(State& state, bool redoing) {
    CardGroup& group = state.GetGroup(m_data.m_cardGroupIndex);
    // Cleared before the early return, so that a shared group does not report cards from an
    // earlier Do.
    m_spawnedCards = {};
    m_cardsToSpawnCount = group.GetCardsToSpawnCount();
    if (dynamic_cast<SharedGroup*>(&group))
        return;

    WordGameState& words = state.GetWordState();
    if (!redoing) {
        Draw(state, group);
    } else if (m_data.m_bagAfter) {
        words.m_tiles = *m_data.m_bagAfter;
    } else if (m_data.m_tileIndices) {
        words.RemoveTiles(*m_data.m_tileIndices);
    }
    if (m_data.m_tilesUsed)
        LayCards(state, group);
}

void SpawnCardsAction::Draw(State& state, const CardGroup& group) {
    const int count = std::min(m_data.m_tileCount, MAX_ROW_LENGTH);
    WordGameState& words = state.GetWordState();
    // Copied before GetTiles changes the bag, since only its result tells whether a refill made
    // the copy necessary.
    std::vector<Tile> bagBefore = words.m_tiles;
    Deal deal = words.GetTiles(count, group.GetWord(), state.GetDealRules());
    m_data.m_bagBefore = m_data.m_bagAfter = std::nullopt;
    if (deal.m_refilled) {
        m_data.m_bagBefore = std::move(bagBefore);
        m_data.m_bagAfter = words.m_tiles;
    }
    const bool dealt = !deal.m_tiles.empty();
    // An empty deal leaves both lists unset, so Do lays nothing and Undo returns at once.
    m_data.m_tilesUsed = dealt ? std::optional(std::move(deal.m_tiles)) : std::nullopt;
    m_data.m_tileIndices = dealt ? std::optional(std::move(deal.m_indices)) : std::nullopt;
}

void SpawnCardsAction::LayCards(State& state, CardGroup& group) {
    for (const Tile& tile : *m_data.m_tilesUsed)
        m_spawnedCards.Add(group.SpawnTile(tile));
    // The characters are told once the whole deal lies in the row, so each gets the full list of
    // new cards.
    if (const GamePlayer* player = GetDealtPlayer(state, m_data.m_cardGroupIndex); player && player->m_characters) {
        for (const Character& character : *player->m_characters) {
            if (character.GetAffectsCardSpawns())
                character.OnCardsSpawned(state, m_spawnedCards);
        }
    }
}

void SpawnCardsAction::Undo(State& state) {
    if (!m_data.m_tilesUsed || m_data.m_tilesUsed->empty())
        return;
    CardGroup& group = state.GetGroup(m_data.m_cardGroupIndex);
    // Takes as many cards off the end as were dealt, so anything added to the row later must have
    // been undone first.
    for (size_t count = m_data.m_tilesUsed->size(); count > 0; --count) {
        const CardPtr card = group.RequireCard(group.GetCardCount() - 1);
        group.RemoveCard(*card);
        card->Cleanup();
    }
    WordGameState& words = state.GetWordState();
    if (m_data.m_bagBefore) {
        words.m_tiles = *m_data.m_bagBefore;
    } else {
        // The fitted positions replace the recorded ones, so that a later redo removes the tiles
        // from where they were really put back.
        m_data.m_tileIndices = FitIntoBag(m_data.m_tileIndices.value_or(std::vector<int>()), words.m_tiles.size());
        words.RestoreTiles(*m_data.m_tilesUsed, *m_data.m_tileIndices);
    }
    words.m_random = m_data.m_random;
}

} // namespace glyph
