// What each character does in play.
#include "core/Numbers.h"
#include "rules/cards/Scoring.h"
#include "rules/cards/State.h"
#include "rules/characters/Character.h"
#include "rules/words/WordManager.h"

#include <algorithm>
#include <cmath>

namespace glyph {
namespace {

// Each level after the first adds the next of these.
constexpr std::string_view SIMPLE_BONUS_CHARACTERS = "AEIOU";
// Inclusive: a word of exactly this rarity still counts as common.
constexpr int COMMON_WORD_RARITY = 70;
// A limit on the hearts in play, not on those added by one deal.
constexpr int MAX_HEARTS = 2;
// Applies to each deal anew, however many glitch cards are already there.
constexpr int GLITCHES_PER_DEAL = 2;

// Level 1 earns nothing. At level 3 the first two vowels count, A and E, so AREA gives 3. From
// level 6 on all five count, since substr stops at the end of the text.
int64_t GetSimpleBonus(std::string_view word, int64_t level) {
    const auto vowels = SIMPLE_BONUS_CHARACTERS.substr(0, std::max<int64_t>(level - 1, 0));
    return std::ranges::count_if(word, [&](char letter) { return vowels.find(letter) != vowels.npos; });
}

// The two hearts must be neighbours in the order of the word's cards; hearts further apart don't
// count.
bool GetHasAdjacentHearts(const CardList& cards) {
    const auto areHearts = [](const CardPtr& left, const CardPtr& right) {
        return left->GetCardType() == CardType::HEART && right->GetCardType() == CardType::HEART;
    };
    return std::ranges::adjacent_find(cards, areHearts) != cards.end();
}

int64_t GetGlitchScore(const CardList& cards) {
    int64_t score = 0;
    for (const CardPtr& card : cards) {
        if (card->GetCardType() == CardType::GLITCH)
            score += card->GetCardScore();
    }
    return score;
}

// Cards that already have a special type are passed over and don't use up the count, as the type
// is tested before the decrement. A count of 0 or less marks nothing.
void MarkFirstCards(const CardList& cards, CardType type, int count) {
    for (const CardPtr& card : cards) {
        if (card->GetCardType() == CardType::NORMAL && count-- > 0)
            card->SetCardType(type);
    }
}

} // namespace

// A third of the level for each point above the target, rounded up: level 2 and rarity 70 give 2 /
// 3 * 5 = 3.33, so 4. At or below the target the result wouldn't be positive, which is why
// GetScoreBonus tests the rarity first.
int Character::GetUnicornBonus(int rarity, int level) {
    const float excess = static_cast<float>(rarity) - UNICORN_TARGET_RARITY;
    return RoundToInt(std::ceil(static_cast<float>(level) / 3 * excess));
}

int64_t Character::GetScoreBonus(const CardList& cards) const {
    const std::string& word = cards.GetWord();
    // Also protects word.back() in the PLURAL case, which needs at least one letter.
    if (word.empty())
        return 0;
    const int64_t level = m_level;
    // Goes by the number of cards, not by the letters of the text.
    const int64_t multiplier = GetWordLengthMultiplier(cards.GetCount());
    switch (m_characterType) {
    case CharacterType::SIMPLE:
        return GetSimpleBonus(word, level);
    case CharacterType::LOVERS:
        return GetHasAdjacentHearts(cards) ? multiplier * (level + 1) : 0;
    case CharacterType::RARE_LETTER:
        return multiplier * level * std::ranges::count_if(word, GetIsRareLetter);
    case CharacterType::BIG_HANDS:
        // One level for each card beyond the minimum length, and never below zero.
        return std::max(cards.GetCount() - MIN_WORD_LENGTH, 0) * level;
    case CharacterType::BIG_TURNS:
        return WordManager::GetWordRarity(word) <= COMMON_WORD_RARITY ? level : 0;
    case CharacterType::UNICORN: {
        const int rarity = WordManager::GetWordRarity(word);
        return rarity > UNICORN_TARGET_RARITY ? GetUnicornBonus(rarity, m_level) : 0;
    }
    case CharacterType::PLURAL:
        // At level 2, SEAS earns 2 * 2 = 4 for its two S, plus the whole word score again because
        // it ends in S.
        return level * std::ranges::count(word, 'S') + (word.back() == 'S' ? GetWordScore(cards) : 0);
    case CharacterType::PAVONA:
        // A tenth of the word score per level: level 3 on a score of 40 adds 12.
        return RoundToLong(m_level * 0.1 * static_cast<double>(GetWordScore(cards)));
    case CharacterType::GLITCH:
        return multiplier * GetGlitchScore(cards);
    default:
        return 0;
    }
}

bool Character::GetAffectsCardSpawns() const {
    return m_characterType == CharacterType::LOVERS || m_characterType == CharacterType::GLITCH;
}

// Hearts in play count against their limit, so with one there a deal adds at most one more.
// Characters for which GetAffectsCardSpawns is false do nothing here.
void Character::OnCardsSpawned(const State& state, const CardList& cardsSpawned) const {
    if (m_characterType == CharacterType::LOVERS)
        MarkFirstCards(cardsSpawned, CardType::HEART, MAX_HEARTS - state.GetCardCountOfType(CardType::HEART));
    else if (m_characterType == CharacterType::GLITCH)
        MarkFirstCards(cardsSpawned, CardType::GLITCH, GLITCHES_PER_DEAL);
}

} // namespace glyph
