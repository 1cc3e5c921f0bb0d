// The rows other than the single-player board. They differ only in which cards they give, take and clear.
#pragma once

#include "rules/cards/CardGroup.h"
#include "rules/cards/CardGroupType.h"

namespace glyph {

// Throws std::invalid_argument for a kind that is not one.
std::shared_ptr<CardGroup> MakeCardGroup(CardGroupType groupType);

// The co-op board. It is never dealt to, and keeps the cards that matched for the partner to build on.
class SharedGroup : public CardGroup {
public:
    std::string_view GetClassName() const override { return "SharedGroup"; }
    void Initialize(State& state) override;
    CardList GetClearingCards() const override;
    bool GetCanAddCard(const Card*) const override { return true; }
};

// A co-op player's own cards. Nothing matches in a hand.
class HandGroup : public CardGroup {
public:
    std::string_view GetClassName() const override { return "HandGroup"; }
    // Only your own hand, while your turn is the one shown.
    bool GetCanSelect() const override;
    bool GetCanAddCard(const Card* card) const override { return GetCanSelect() && CardGroup::GetCanAddCard(card); }

protected:
    bool GetCanMatch() const override { return false; }
};

// The daily challenge's row, which only ever grows.
class ChallengeGroup : public CardGroup {
public:
    std::string_view GetClassName() const override { return "ChallengeGroup"; }
    CardList GetClearingCards() const override { return {}; }
    bool GetCanAddCard(const Card*) const override { return true; }
};

class ChainGroup : public CardGroup {
public:
    std::string_view GetClassName() const override { return "ChainGroup"; }
};

// Kinds that the games of older versions hold.

class FunnelGroup : public ChainGroup {
public:
    std::string_view GetClassName() const override { return "FunnelGroup"; }
};

class MultiGroup : public CardGroup {
public:
    std::string_view GetClassName() const override { return "MultiGroup"; }
};

class CollectionGroup : public SharedGroup {
public:
    std::string_view GetClassName() const override { return "CollectionGroup"; }
};

// Takes only collectables, and no tile is one.
class CollectableGroup : public CardGroup {
public:
    std::string_view GetClassName() const override { return "CollectableGroup"; }
    bool GetCanAddCard(const Card*) const override { return false; }
};

} // namespace glyph
