/*
 * Names the fields of a rival's best score, with keys spelled like the members, so a renamed
 * member need not change its key.
 */
#include "rules/records/PlayerHighscoreData.h"

#include "core/Record.h"

namespace glyph {

void PlayerHighscoreData::Describe(RecordTable<PlayerHighscoreData>& table) {
    table.Field("m_displayName", &PlayerHighscoreData::m_displayName)
        .Field("m_userID", &PlayerHighscoreData::m_userID)
        .Field("m_gameMode", &PlayerHighscoreData::m_gameMode)
        .Field("m_score", &PlayerHighscoreData::m_score)
        .Field("m_isFriend", &PlayerHighscoreData::m_isFriend);
}

} // namespace glyph
