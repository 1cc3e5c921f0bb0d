/*
 * Makes the default list, finds and sorts entries, and turns the older stored text into the
 * current form by cloning its looks into a list.
 */
#include "progress/collection/CosmeticList.h"

#include "core/Record.h"

namespace glyph {

CosmeticList GetDefaultCollection() {
    return {GetDefaultCosmetic().Clone(), GetDefaultBackground().Clone()};
}

std::shared_ptr<Cosmetic> FindSameCosmetic(const CosmeticList& list, const Cosmetic& cosmetic) {
    const auto same =
        std::ranges::find_if(list, [&](const auto& entry) { return entry && entry->GetIsSame(cosmetic); });
    return same != list.end() ? *same : nullptr;
}

void SortCosmetics(CosmeticList& list) {
    // False sorts before true, hence the negated owned flag. Equal entries keep their order, and
    // none may be null.
    std::ranges::stable_sort(list, {}, [](const auto& cosmetic) {
        return std::tuple(!cosmetic->m_owned, cosmetic->GetStarRating(), cosmetic->m_onSale);
    });
}

std::string UpgradeCollection(const std::string& json) {
    if (json.find("$type") != json.npos)
        return json;
    const auto looks = DeserializeObject<std::vector<PlayerCosmetic>>(json);
    if (!looks)
        return json;
    CosmeticList collection;
    for (const PlayerCosmetic& look : *looks)
        collection.push_back(look.Clone());
    // The older form held card looks alone, so the default background is added to give the player
    // one.
    collection.push_back(GetDefaultBackground().Clone());
    return ToJson(collection);
}

} // namespace glyph
