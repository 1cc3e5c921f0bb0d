// The three cosmetics on offer each day, and the one that a level-up may give. The deals are drawn from the player's id
// and the local date, so they are the same all day and on every device.
#pragma once

#include "progress/collection/Collection.h"

namespace glyph {

class RandomSource;

class DailyDeals {
public:
    static constexpr size_t DAILY_DEALS_COUNT = 3;
    // On this many of a player's first days, the deals favour the desired skins.
    static constexpr int DESIRED_COUNT = 4;

    DailyDeals(SaveGameManager& save, Collection& collection, const Profile& profile, const Clock& clock,
               RandomSource& random);

    // Today's deals, cheapest first. One that is in the collection is given as the collection's entry.
    CosmeticList RefreshDailyDeals();
    // Another day's deals, for developers to look at. Nothing is stored.
    CosmeticList PreviewDeals(int daysAhead);

    // 1 when today's deals have not been looked at.
    int GetNotificationCount() const;
    // "New deals will appear in 7:05:09".
    std::string GetRefreshText() const;

    // The gift for reaching that level, marked as new and not yet unlocked. Null when there is none.
    std::shared_ptr<Cosmetic> GetRandomPlayerCosmetic(int level);

    // The pool to draw from, in which a cheaper look stands more often.
    static CosmeticList GetRandomCosmeticsList(bool isDailyDeal, bool desiredModifier);
    // The desired skins' looks that are on sale.
    static CosmeticList GetDesiredCosmetics();

private:
    CosmeticList DrawDeals(DateTime date, bool favoursDesired);

    SaveGameManager& m_save;
    Collection& m_collection;
    const Profile& m_profile;
    const Clock& m_clock;
    RandomSource& m_random;
};

} // namespace glyph
