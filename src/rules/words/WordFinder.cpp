/*
 * Walks the dictionary tree with a Rack of the letters, where the visitor's RackStep decides how
 * far the walk goes. Listing goes on through longer words, while counting skips them and stops as
 * soon as there are enough.
 */
#include "rules/words/WordFinder.h"

#include "core/Log.h"
#include "rules/words/Rack.h"
#include "rules/words/WordManager.h"

#include <algorithm>

namespace glyph {

std::vector<std::string> GetPotentialWords(std::string_view letters) {
    for (const char letter : letters) {
        // This is only logged: the walk still runs, since a Rack passes such characters over.
        if (!GetIsLetter(letter) && letter != DISABLED_LETTER) {
            Log::Error("Tried to recurse letter out of range: {}, index: {}, letters: {}", letter,
                       WordTree::GetIndex(letter), letters);
        }
    }
    std::vector<std::string> words;
    Rack(letters).ForEachWord(WordManager::GetWordTree(), [&](std::string_view word) {
        words.emplace_back(word);
        return RackStep::GO_ON;
    });
    return words;
}

std::vector<Word> GetPossibleWords(std::string_view letters, const OrderedSet<std::string>& excluded) {
    std::vector<Word> words;
    for (const std::string& text : GetPotentialWords(letters)) {
        if (!excluded.contains(text))
            words.push_back({text, GetWordScore(text)});
    }
    // The sort is stable, so equal scores keep the walk's alphabetical order.
    std::ranges::stable_sort(words, std::greater(), &Word::m_score);
    return words;
}

bool GetHasPotentialWordCount(std::string_view letters, int wordCount) {
    const auto countDown = [&](std::string_view) { return --wordCount == 0 ? RackStep::STOP : RackStep::SKIP_LONGER; };
    // A count of 0 or less is met without a walk; counting down from it would not meet 0.
    return wordCount <= 0 || Rack(letters).ForEachWord(WordManager::GetWordTree(), countDown);
}

bool GetHasPotentialWord(std::string_view letters) {
    return GetHasPotentialWordCount(letters, 1);
}

} // namespace glyph
