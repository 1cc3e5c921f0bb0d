// One letter on the board. Cards have identity: the log and the view go on holding one after it has been cleared.
#pragma once

#include "core/RecordFwd.h"
#include "rules/words/StateWord.h"
#include "rules/words/Tile.h"

#include <memory>
#include <string>

namespace glyph {

class CardGroup;

class Card {
public:
    static void Describe(RecordTable<Card>& table);

    Card() = default;
    Card(int index, Tile tile, CardGroup* group = nullptr);

    // What the card reads as in a word: DISABLED_LETTER for a disabled card, whose tile keeps its letter.
    char GetTileValue() const { return m_cardType == CardType::DISABLED ? DISABLED_LETTER : m_tile.GetLetter(); }
    int GetCardScore() const { return m_tile.m_score; }
    const Tile& GetTile() const { return m_tile; }
    void SetTile(Tile tile) { m_tile = std::move(tile); }
    CardType GetCardType() const { return m_cardType; }
    void SetCardType(CardType cardType) { m_cardType = cardType; }

    // Its position in its group; once it has left the board, the position it left from.
    int GetIndex() const { return m_index; }
    void SetIndex(int index) { m_index = index; }
    // The index of the group it was dealt into. In co-op that is its owner's seat.
    int GetPlayerIndex() const { return m_playerIndex; }
    void SetPlayerIndex(int playerIndex) { m_playerIndex = playerIndex; }

    // Null once the game is gone, and for a cleared card read from a document.
    CardGroup* GetGroup() const { return m_group.lock().get(); }
    void SetGroup(CardGroup& group);
    // Leaves the old group and belongs to the new one, which has yet to give it a place.
    void AddToGroup(CardGroup& group);

    bool GetIsSelectable() const { return m_selectable; }
    void SetIsSelectable(bool selectable) { m_selectable = selectable; }
    bool GetIsSelected() const { return m_selected; }
    void Select() { m_selected = true; }
    void Deselect() { m_selected = false; }

    bool GetIsDestroyed() const { return m_destroyed; }
    void Cleanup() { m_destroyed = true; }

    // Such as Card_E_3_GLITCH.
    std::string GetName() const;
    std::string ToString() const { return "Card " + GetName(); }

private:
    int m_index = -1;
    Tile m_tile;
    int m_playerIndex = 0;
    CardType m_cardType = CardType::NORMAL;
    bool m_selectable = true;
    bool m_selected = false;
    bool m_destroyed = false;
    std::weak_ptr<CardGroup> m_group;
};

// Written, and read back, as a plain card.
class MultiCard : public Card {
public:
    using Card::Card;
};

using CardPtr = std::shared_ptr<Card>;

} // namespace glyph
