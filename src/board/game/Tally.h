// The score and the words as far as the board has shown them. The rules know the rest already.
#pragma once

#include "core/OrderedMap.h"
#include "rules/words/Word.h"

#include <set>
#include <vector>

namespace glyph {

class AnimatedState;

class Tally {
public:
    explicit Tally(AnimatedState& animatedState) : m_animatedState(animatedState) {}

    int64_t GetDisplayedScore() const { return m_displayedScore; }
    void SetDisplayedScore(int64_t score);
    void AddDisplayedScore(int64_t score);
    void RemoveDisplayedScore(int64_t score);

    // The HUD's dictionary follows these. In a game of one turn it keeps what was found, even when that is undone.
    const std::vector<Word>& GetSpelledWords() const { return m_spelledWords; }
    void AddWord(const Word& word);
    void RemoveWord(std::string_view text);
    void SetSpelledWords(std::vector<Word> words);

    // Words that no longer count as matches.
    bool GetIsWordExcluded(std::string_view word) const { return m_excludedWords.contains(word); }
    void ExcludeWords(const OrderedSet<std::string>& words) { m_excludedWords.insert(words.begin(), words.end()); }
    void RemoveExcludedWords(const OrderedSet<std::string>& words);
    void ClearExcludedWords() { m_excludedWords.clear(); }

private:
    AnimatedState& m_animatedState;
    int64_t m_displayedScore = 0;
    std::vector<Word> m_spelledWords;
    std::set<std::string, std::less<>> m_excludedWords;
};

} // namespace glyph
