// The kinds of row that a puzzle can ask for.
#pragma once

#include "core/Enum.h"
#include "core/RecordFwd.h"

namespace glyph {

NAMED_ENUM(CardGroupType, CARD, SHARED, CHAIN, FUNNEL, HAND, COLLECTABLE, MAX);

struct CardGroupData {
    static void Describe(RecordTable<CardGroupData>& table);

    CardGroupType m_type = CardGroupType::SHARED;
    int m_handSize = 0;
};

} // namespace glyph
