/*
 * Keeps the shown score and the shown words in step with the HUD. Words are listed in order and
 * may repeat, while the HUD hears of a removal only when the last copy goes. SetSpelledWords goes
 * through AddWord and RemoveWord, so a whole new list reaches the HUD as single changes.
 */
#include "board/game/Tally.h"

#include "board/game/AnimatedState.h"
#include "board/game/BoardHud.h"
#include "core/Log.h"
#include "core/Numbers.h"

#include <ranges>

namespace glyph {
namespace {

void WarnIfNegative(int64_t score) {
    if (score < 0)
        Log::Warning("Trying to add in negative score!");
}

bool GetHasWord(const std::vector<Word>& words, std::string_view text) {
    return std::ranges::find(words, text, &Word::m_text) != words.end();
}

} // namespace

void Tally::SetDisplayedScore(int64_t score) {
    Log::Info("Setting displayed score: {}", score);
    m_displayedScore = score;
}

void Tally::AddDisplayedScore(int64_t score) {
    WarnIfNegative(score);
    m_displayedScore = AddSaturating(m_displayedScore, score);
}

// The lowest int64_t has no positive counterpart, so it is raised by one before the negation. Any
// other score is negated as it is.
void Tally::RemoveDisplayedScore(int64_t score) {
    WarnIfNegative(score);
    m_displayedScore = AddSaturating(m_displayedScore, -std::max(score, -std::numeric_limits<int64_t>::max()));
}

void Tally::AddWord(const Word& word) {
    m_spelledWords.push_back(word);
    m_animatedState.GetHud().AddWord(word);
}

// Takes out the latest copy only. With A, B, A listed, the first call leaves A, B and the HUD
// unchanged.
void Tally::RemoveWord(std::string_view text) {
    const auto latest = std::ranges::find(m_spelledWords | std::views::reverse, text, &Word::m_text);
    if (latest == m_spelledWords.rend())
        return;
    // The base of a reverse iterator points one past its element, hence the step back.
    m_spelledWords.erase(std::prev(latest.base()));
    if (!GetHasWord(m_spelledWords, text) && !GetIsSingleTurnMode(m_animatedState.GetCurrentGameMode()))
        m_animatedState.GetHud().RemoveWord(text);
}

void Tally::SetSpelledWords(std::vector<Word> words) {
    // Walks a copy, because RemoveWord erases from the list itself.
    for (const Word& shown : std::vector(m_spelledWords)) {
        if (!GetHasWord(words, shown.m_text))
            RemoveWord(shown.m_text);
    }
    for (const Word& word : words | std::views::reverse) {
        if (!GetHasWord(m_spelledWords, word.m_text))
            AddWord(word);
    }
    // The loops compare by text alone and add in reverse, so this sets the final order and the
    // number of copies.
    m_spelledWords = std::move(words);
}

void Tally::RemoveExcludedWords(const OrderedSet<std::string>& words) {
    for (const std::string& word : words)
        m_excludedWords.erase(word);
}

} // namespace glyph
