/*
 * Ties a card to its row and gives it its saved form and log name. The row owns the card, which
 * points back weakly, so the two form no ownership cycle. A change of row detaches the card from
 * the old one before the new one is recorded.
 */
#include "rules/cards/Card.h"

#include "core/Record.h"
#include "rules/cards/CardGroup.h"

namespace glyph {
namespace {

const KnownPlainType<Card> KNOWN("Card");
// A multi-card is written as a plain card, so a text that names one reads back as a card too.
const KnownPlainType<Card> KNOWN_MULTI("MultiCard");

} // namespace

void Card::Describe(RecordTable<Card>& table) {
    table.Field("m_index", &Card::m_index)
        .Field("m_tile", &Card::m_tile)
        .Field("m_playerIndex", &Card::m_playerIndex)
        .Field("m_cardType", &Card::m_cardType)
        .Computed("name", &Card::GetName);
}

Card::Card(int index, Tile tile, CardGroup* group) : m_index(index), m_tile(std::move(tile)) {
    if (group) {
        SetGroup(*group);
        // This is -1 when the group is not in a game yet.
        m_playerIndex = group->GetIndex();
    }
}

void Card::SetGroup(CardGroup& group) {
    m_group = group.weak_from_this();
}

void Card::AddToGroup(CardGroup& group) {
    if (CardGroup* oldGroup = GetGroup(); oldGroup && oldGroup != &group) {
        // GetGroup must be read before SetGroup overwrites it, or the old row would keep the card.
        oldGroup->RemoveCard(*this);
        oldGroup->UpdateIndices();
    }
    SetGroup(group);
    m_destroyed = false;
}

std::string Card::GetName() const {
    std::string name = fmt::format("Card_{}_{}", m_tile.m_value, m_index);
    if (m_cardType != CardType::NORMAL)
        name += "_" + glyph::ToString(m_cardType);
    return name;
}

} // namespace glyph
