/*
 * Prices swaps from the actions already played, and deals letter offers from a pool that shrinks
 * with each offer until it is used up and refilled.
 */
#include "ui/tabs/SwapDeck.h"

#include "core/Lists.h"
#include "rules/actions/LetterActions.h"
#include "rules/cards/State.h"
#include "rules/words/Letters.h"

namespace glyph {
namespace {

constexpr int START_PRICE = 200;
constexpr size_t LETTER_OPTIONS = 5;

} // namespace

std::optional<int> GetSwapPrice(const State& state) {
    const auto swaps = std::ranges::count(state.GetActionsOfType<SwapCardLetterAction>(), state.GetYourPlayerIndex(),
                                          [](const auto* swap) { return swap->m_data.m_playerIndex; });
    if (swaps >= MAX_SWAPS)
        return {};
    // Swaps already made 0, 1, 2, 3 give prices 0, 200, 400, 800.
    return swaps == 0 ? 0 : START_PRICE << (swaps - 1);
}

std::string SwapDeck::GetOptions(CustomRandom random, std::string_view boardLetters) {
    if (m_letters.size() < LETTER_OPTIONS)
        m_letters += "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

    std::string vowels, rare, consonants;
    for (const char letter : m_letters)
        (GetIsRareLetter(letter) ? rare : GetIsVowel(letter) ? vowels : consonants) += letter;
    for (std::string* kind : {&vowels, &rare, &consonants}) {
        Shuffle(*kind, random);
        // The sort is stable, so letters equally common on the board keep their shuffled order.
        std::ranges::stable_sort(*kind, {}, [&](char letter) { return std::ranges::count(boardLetters, letter); });
    }

    std::string offer = vowels.substr(0, 2) + rare.substr(0, 1) + consonants.substr(0, 2);
    // Rare letters fill the places that vowels or consonants left open. The test matters, as
    // substr(1) throws on an empty string.
    if (!rare.empty())
        offer += rare.substr(1, LETTER_OPTIONS - offer.size());
    Shuffle(offer, random);

    std::erase_if(m_letters, [&offer](char letter) { return offer.find(letter) != offer.npos; });
    // A rest too small for another offer joins this one: with 7 letters and 5 offered, the other 2
    // are added.
    if (m_letters.size() < LETTER_OPTIONS)
        offer += std::exchange(m_letters, {});
    return offer;
}

} // namespace glyph
