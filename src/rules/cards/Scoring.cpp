/*
 * Multiplies a run's card total by a factor for its card count, then adds the bonus of each of the
 * player's characters, saturating instead of overflowing. A player without characters gets the
 * base score alone.
 */
#include "rules/cards/Scoring.h"

#include "core/Log.h"
#include "core/Numbers.h"
#include "rules/cards/Match.h"
#include "rules/records/GamePlayer.h"
#include "rules/words/Letters.h"

namespace glyph {

int64_t GetWordScore(const CardList& cardList) {
    return cardList.GetScore() * GetWordLengthMultiplier(cardList.GetCount());
}

int64_t GetWordScore(const CardList& cardList, const GamePlayer* gamePlayer, Match* match) {
    const int64_t baseScore = GetWordScore(cardList);
    int64_t characterScore = 0;
    if (gamePlayer && gamePlayer->m_characters) {
        for (const Character& character : *gamePlayer->m_characters)
            characterScore = AddSaturating(characterScore, character.GetScoreBonus(cardList));
    }
    if (match) {
        match->m_score = baseScore;
        match->m_characterScore = characterScore;
        // An absent m_matchWord compares unequal to every word, so it is logged as a mismatch too.
        // The shares are already stored, and the score is returned regardless.
        if (match->m_matchWord != cardList.GetWord())
            Log::Error("Mismatch: {}, {}", match->m_matchWord.value_or(""), cardList.GetWord());
    }
    return AddSaturating(baseScore, characterScore);
}

std::string GetScoreBonusString(const GamePlayer& gamePlayer, const CardList& cards) {
    return FormatNumber(GetWordScore(cards, &gamePlayer));
}

} // namespace glyph
