/*
 * Makes the different kinds of row and registers them for reading and writing. The table below is
 * filled during static initialisation and ties each class name to a writer and a reader, while
 * MakeCardGroup builds new rows from a puzzle's type. The overrides at the end change what a
 * shared row clears and when a hand can be selected, and lean on CardGroup for the rest.
 */
#include "rules/cards/CardGroupKinds.h"

#include "core/Record.h"
#include "rules/cards/State.h"
#include "rules/modes/CoopManager.h"

namespace glyph {
namespace {

// Every kind is saved as a plain group under its own class name.
struct KnownGroup {
    using Read = std::shared_ptr<PolymorphicRecord>(const Json&, JsonForm);

    template <class Kind>
    static KnownGroup Readable() {
        // The object made is the real kind, so its overrides work after reading, although only the
        // fields of CardGroup are filled in. The lambda captures nothing, which lets it convert to
        // a plain function pointer.
        return {Kind(), [](const Json& json, JsonForm form) -> std::shared_ptr<PolymorphicRecord> {
                    auto group = std::make_shared<Kind>();
                    JsonCodec<CardGroup>::Read(json, *group, form);
                    return group;
                }};
    }

    // The example is a temporary. What is kept from it outlives it: the class name views a
    // literal, and the type information is static.
    KnownGroup(const CardGroup& example, Read* read) {
        const auto write = [](const PolymorphicRecord& group, JsonForm form) {
            return ToJsonValue(static_cast<const CardGroup&>(group), form);
        };
        KnownTypesBinder::Add({example.GetClassName(), &typeid(example), write, read});
    }
};

// The kinds that no game makes any more are read too, so that an old game that holds one can be upgraded.
const KnownGroup KNOWN[] = {
    KnownGroup::Readable<CardGroup>(),        KnownGroup::Readable<HandGroup>(),
    KnownGroup::Readable<SharedGroup>(),      KnownGroup::Readable<ChainGroup>(),
    KnownGroup::Readable<ChallengeGroup>(),   KnownGroup::Readable<FunnelGroup>(),
    KnownGroup::Readable<MultiGroup>(),       KnownGroup::Readable<CollectionGroup>(),
    KnownGroup::Readable<CollectableGroup>(),
};

} // namespace

void CardGroupData::Describe(RecordTable<CardGroupData>& table) {
    table.Field("m_type", &CardGroupData::m_type).Field("m_handSize", &CardGroupData::m_handSize);
}

std::shared_ptr<CardGroup> MakeCardGroup(CardGroupType groupType) {
    switch (groupType) {
    case CardGroupType::CARD:
        return std::make_shared<CardGroup>();
    case CardGroupType::SHARED:
        return std::make_shared<SharedGroup>();
    case CardGroupType::CHAIN:
        return std::make_shared<ChainGroup>();
    case CardGroupType::FUNNEL:
        return std::make_shared<FunnelGroup>();
    case CardGroupType::HAND:
        return std::make_shared<HandGroup>();
    case CardGroupType::COLLECTABLE:
        return std::make_shared<CollectableGroup>();
    default:
        throw std::invalid_argument("SpawnCardGroup: Unknown group " + ToString(groupType));
    }
}

void SharedGroup::Initialize(State& state) {
    // This must precede the base call, which marks the group as started. A repeated call then
    // leaves a size set since then alone. With size 0, OnTurnComplete finds nothing to refill.
    if (!GetIsStarted())
        SetCardsToSpawn(0);
    CardGroup::Initialize(state);
}

CardList SharedGroup::GetClearingCards() const {
    CardList cards;
    for (const CardPtr& card : GetCards()) {
        // This is the reverse of the base class, which clears the used cards. It must be asked
        // before OnTurnComplete drops the claims, or every card would count as unused.
        if (!GetIsUsed(*card))
            cards.Add(card);
    }
    return cards;
}

bool HandGroup::GetCanSelect() const {
    const auto* coop = GetState().GetGameManager().GetModeManager<CoopManager>();
    // The manager is tested for null before use, and without one the hand cannot be selected.
    // GetCanAddCard depends on this answer as well.
    return CardGroup::GetCanSelect() && coop && GetIndex() == coop->GetYourPlayerIndex() &&
           coop->GetIsAnimatedActivePlayer();
}

} // namespace glyph
