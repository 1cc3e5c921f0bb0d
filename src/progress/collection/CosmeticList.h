// Lists of cosmetics, and the text that a player's collection is stored as.
#pragma once

#include "rules/records/Cosmetic.h"

#include <vector>

namespace glyph {

using CosmeticList = std::vector<std::shared_ptr<Cosmetic>>;

// The default card look and the default background.
CosmeticList GetDefaultCollection();

// The first entry of the same look, or null.
std::shared_ptr<Cosmetic> FindSameCosmetic(const CosmeticList& list, const Cosmetic& cosmetic);

// Owned ones first, then by rising star rating, then those not on sale.
void SortCosmetics(CosmeticList& list);

// Rewrites a collection from before there were backgrounds, which listed card looks with no "$type". Any other text
// comes back as it is.
std::string UpgradeCollection(const std::string& json);

} // namespace glyph
