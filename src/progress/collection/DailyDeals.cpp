/*
 * Draws the day's deals and the level-up gift from pools in which a look stands several times
 * according to its tier. RefreshDailyDeals first records and counts a new day, then DrawDeals
 * seeds its own generator from the player's id and the date, so repeated calls draw the same looks
 * without storing them. PreviewDeals takes the same path for another date. The gift uses the
 * random source passed to the constructor instead.
 */
#include "progress/collection/DailyDeals.h"

#include "core/RandomSource.h"
#include "core/Utf8.h"
#include "progress/save/Profile.h"
#include "rules/words/CustomRandom.h"

namespace glyph {
namespace {

constexpr std::string_view LAST_GENERATION_KEY = "DailyDealLastGeneration";
// On how many different days deals were drawn.
constexpr std::string_view GENERATION_COUNT_KEY = "DailyDealsGeneration";

// By PriceTier.
constexpr size_t POOL_COPIES[] = {8, 4, 1, 4, 1};
// Added to the tier's copies, not multiplied: a desired look with 4 copies gets 12, and one with 1
// gets 9.
constexpr size_t DESIRED_COPIES = 8;

// After the first gift, one level-up in this many brings another.
constexpr int GIFT_ODDS = 20;

// Every device must get the same number from an id, so this can never change.
int32_t HashUserID(std::string_view userID) {
    if (userID.empty())
        return 0;
    const std::u16string units = ToUtf16(userID.substr(0, userID.find('\0')));
    uint32_t halves[] = {5381, 5381};
    // Even and odd units feed separate halves, and the unsigned arithmetic wraps on overflow. For
    // "a" the first half becomes 5381 * 33 ^ 97 = 177604, while the second stays 5381.
    for (size_t index = 0; index < units.size(); ++index)
        halves[index % 2] = (halves[index % 2] * 33) ^ units[index];
    return static_cast<int32_t>(halves[0] + halves[1] * 1566083941);
}

// The cosmetic's skin must be in the catalogue, since the properties are used without a null test.
bool GetIsDesired(const Cosmetic& cosmetic) {
    return CosmeticCatalogue::Get().GetCosmeticProperties(cosmetic)->GetIsDesired();
}

int DrawIndex(const CosmeticList& list, auto& random) {
    return random.Range(0, static_cast<int>(list.size()));
}

} // namespace

DailyDeals::DailyDeals(SaveGameManager& save, Collection& collection, const Profile& profile, const Clock& clock,
                       RandomSource& random)
    : m_save(save), m_collection(collection), m_profile(profile), m_clock(clock), m_random(random) {}

CosmeticList DailyDeals::GetRandomCosmeticsList(bool isDailyDeal, bool desiredModifier) {
    CosmeticList pool;
    for (const auto& cosmetic : CosmeticCatalogue::Get().GetPotentialCosmetics()) {
        const PriceTier tier = cosmetic->GetPriceTier();
        // A deal pool takes looks on sale and also those of TIER_1_SKIN at full price. A gift pool
        // takes just those not on sale.
        if (isDailyDeal ? !cosmetic->m_onSale && tier != PriceTier::TIER_1_SKIN : cosmetic->m_onSale)
            continue;
        const size_t extraCopies = desiredModifier && GetIsDesired(*cosmetic) ? DESIRED_COPIES : 0;
        pool.insert(pool.end(), POOL_COPIES[static_cast<int>(tier)] + extraCopies, cosmetic);
    }
    return pool;
}

CosmeticList DailyDeals::GetDesiredCosmetics() {
    CosmeticList looks = CosmeticCatalogue::Get().GetPotentialCosmetics();
    std::erase_if(looks, [](const auto& look) { return !look->m_onSale || !GetIsDesired(*look); });
    return looks;
}

CosmeticList DailyDeals::DrawDeals(DateTime date, bool favoursDesired) {
    // The deals follow from this seed and the sequence of draws below. Changing the pool's order,
    // its copies or the number of draws changes the deals for a given date.
    CustomRandom random(std::abs(HashUserID(m_profile.GetUserID()) + date.ToBinary()));
    CosmeticList pool = GetRandomCosmeticsList(true, favoursDesired);
    CosmeticList deals;
    bool owesDesired = favoursDesired;
    while (deals.size() < DAILY_DEALS_COUNT && !pool.empty()) {
        std::shared_ptr<Cosmetic> candidate;
        // A catalogue with no desired look on sale owes none, and the last deal is drawn like the others.
        const CosmeticList desired =
            owesDesired && deals.size() + 1 == DAILY_DEALS_COUNT ? GetDesiredCosmetics() : CosmeticList();
        // This applies when two deals are chosen and no desired look has been drawn. The look is
        // not taken from the pool, but it settles what is owed, so the next turn would draw from
        // the pool again.
        if (!desired.empty()) {
            candidate = desired[DrawIndex(desired, random)];
        } else {
            const auto drawn = pool.begin() + DrawIndex(pool, random);
            candidate = *drawn;
            pool.erase(drawn);
        }
        owesDesired = owesDesired && !GetIsDesired(*candidate);
        // A second look of a skin already chosen is refused, yet its copy has left the pool. The
        // loop therefore ends, with fewer than three deals if the pool runs out.
        if (std::ranges::none_of(deals, [&](const auto& deal) { return deal->GetIsSameID(*candidate); }))
            deals.push_back(candidate);
    }

    SortCosmetics(deals);
    // Done after the sort, which puts owned entries first, so that owning a deal does not change
    // its place.
    for (auto& deal : deals) {
        if (auto entry = m_collection.GetSameCosmetic(*deal))
            deal = std::move(entry);
    }
    return deals;
}

CosmeticList DailyDeals::RefreshDailyDeals() {
    const DateTime today = m_clock.GetLocalDate();
    // The dates are compared as text, so any different date counts as a new day, even an earlier
    // one. The fourth counted day still favours desired skins (4 <= 4), and the fifth does not.
    if (m_save.GetString(LAST_GENERATION_KEY) != ToTimeStamp(today)) {
        m_save.SetString(LAST_GENERATION_KEY, ToTimeStamp(today));
        m_save.Increment(GENERATION_COUNT_KEY);
    }
    // The count includes today, so it reads the same however often the deals are drawn.
    return DrawDeals(today, m_save.GetInt(GENERATION_COUNT_KEY) <= DESIRED_COUNT);
}

// Drawn without favouring desired skins, so during a player's first days it can differ from what
// RefreshDailyDeals gives for the same date.
CosmeticList DailyDeals::PreviewDeals(int daysAhead) {
    return DrawDeals(m_clock.GetLocalDate() + std::chrono::days(daysAhead), false);
}

// A stored date that is missing or cannot be parsed counts as not looked at.
int DailyDeals::GetNotificationCount() const {
    const auto lastDrawn = ParseDateTime(m_save.GetString(LAST_GENERATION_KEY));
    return !lastDrawn || m_clock.GetLocalDate() > *lastDrawn ? 1 : 0;
}

std::string DailyDeals::GetRefreshText() const {
    // Counts down to local midnight: at 16:54:51 there are 7:05:09 left.
    const TimeSpan left = std::chrono::days(1) - m_clock.GetLocalNow().GetTimeOfDay();
    return "New deals will appear in " + FormatCountdown(left);
}

std::shared_ptr<Cosmetic> DailyDeals::GetRandomPlayerCosmetic(int level) {
    // Reaching the unlock level itself skips the odds, and lower levels give nothing.
    if (level < COSMETIC_UNLOCK_LEVEL || (level > COSMETIC_UNLOCK_LEVEL && m_random.Range(0, GIFT_ODDS) != 0))
        return nullptr;
    const CosmeticList pool = GetRandomCosmeticsList(false, false);
    const auto gift = pool.at(DrawIndex(pool, m_random));
    gift->m_used = false;
    // An owned look is not drawn again, so a level-up that passed the odds can still bring no
    // gift.
    return m_collection.GetIsOwned(*gift) ? nullptr : gift;
}

} // namespace glyph
