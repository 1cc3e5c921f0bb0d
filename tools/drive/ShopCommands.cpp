// Commands about what is bought and worn. The day's deals follow from the player's id, so a script cannot name them.
#include "Driver.h"
#include "Script.h"
#include "Sight.h"
#include "board/game/GameStateManager.h"
#include "board/looks/CardLook.h"
#include "board/looks/LookNames.h"
#include "engine/math/ParseValue.h"
#include "rules/cards/State.h"
#include "ui/collection/CollectionButtons.h"

namespace glyph {
namespace {

// Shared by the commands below and kept until note-deals runs again. While it is empty, at(0)
// throws, so note-deals has to come first in a script.
CosmeticList s_notedDeals;

// Reaching the first deal waits until the collection shows it. The cosmetics are cloned because
// the rows belong to the scene, and the noted deals are still needed after it has gone.
CosmeticList GetShownDeals(Driver& driver) {
    Reach(driver, "Deal1");
    CosmeticList deals;
    for (const Node* node : GetShownNodes()) {
        if (const auto* row = node->GetComponent<CosmeticInventoryItem>())
            deals.push_back(row->GetCosmetic().Clone());
    }
    return deals;
}

// Only once a game is on the board. Every card of it must be in the skin.
bool GetIsWorn(const Cosmetic& cosmetic) {
    const GameStateManager* game = GameStateManager::Find();
    if (!game || !game->GetIsGameLoaded() ||
        !game->GetCurrentState()->GetYourGamePlayer()->m_playerEntry->GetIsCosmeticEquipped(cosmetic))
        return false;
    // A cosmetic that is not a card skin has passed once it is equipped. For a skin, the cards on
    // the board are checked as well, by the names of their nodes. The test for an empty list is
    // needed because all_of is true of no cards at all.
    const auto* card = dynamic_cast<const PlayerCosmetic*>(&cosmetic);
    const auto looks = game->GetNode().GetComponentsInChildren<CardLook>();
    return !card || (!looks.empty() && std::ranges::all_of(looks, [card](const CardLook* look) {
        return look->GetNode().GetName() == "CardSkin-" + GetLookName(card->m_cardSkin);
    }));
}

const Command NOTE_DEALS("note-deals", "remembers the deals that the collection shows",
                         [](Driver& driver, const Line&) { s_notedDeals = GetShownDeals(driver); });

const Command EXPECT_DEALS("expect-deals same|new", "compares the deals shown with those noted",
                           [](Driver& driver, const Line& line) {
                               const CosmeticList deals = GetShownDeals(driver);
                               // The order of the deals does not matter, and lists of different
                               // lengths are not the same.
                               const bool isSame = std::ranges::is_permutation(
                                   deals, s_notedDeals, [](const auto& a, const auto& b) { return a->GetIsSame(*b); });
                               // The full number of deals must show in either case, so a
                               // half-filled collection does not pass for new deals. Any word but
                               // "same" is taken as "new".
                               if (deals.size() != DailyDeals::DAILY_DEALS_COUNT ||
                                   isSame != (line.GetWord(0) == "same"))
                                   throw std::runtime_error("they are not");
                           });

const Command COINS_FOR_DEAL("coins-for-deal EXTRA",
                             "raises the balance to the first noted deal's price, and this much more",
                             [](Driver&, const Line& line) {
                                 Wallet& wallet = PlayerProgress::Instance().m_wallet;
                                 // Adds the difference: for a price of 500, an extra of 20 and a
                                 // balance of 100, it adds 420 and leaves 520.
                                 wallet.AddCurrency(s_notedDeals.at(0)->GetCoinsPrice() +
                                                    ParseValue<int>(line.GetWord(0)) - wallet.GetCoins());
                             });

const Command EXPECT_DEAL_WORN("expect-deal-worn", "waits until the board wears the first noted deal",
                               [](Driver& driver, const Line&) {
                                   driver.WaitUntil([] { return GetIsWorn(*s_notedDeals.at(0)); }, "it is not worn");
                               });

const Command EXPECT_ON_BOARD("expect-on-board NAME", "waits until the game's scene has such a node, as Body-simple",
                              [](Driver& driver, const Line& line) {
                                  const auto isThere = [&line] {
                                      // Existence is asked first on each try, since the wait may
                                      // begin before the game's scene is there. The name is the
                                      // rest of the line, so it may hold spaces without quotes.
                                      return GameStateManager::Exists() &&
                                             GameStateManager::Instance().GetNode().Find(line.GetRest());
                                  };
                                  driver.WaitUntil(isThere, "it is not there");
                              });

} // namespace
} // namespace glyph
