// Which dictionary words a set of loose letters can spell. These read only their arguments and the dictionary, so they
// may run on any thread.
#pragma once

#include "core/OrderedMap.h"
#include "rules/words/Word.h"

#include <string>
#include <string_view>
#include <vector>

namespace glyph {

// Each once, in alphabetical order.
std::vector<std::string> GetPotentialWords(std::string_view letters);

// The same less the excluded words, scored without perks: best first, and alphabetical among equals.
std::vector<Word> GetPossibleWords(std::string_view letters, const OrderedSet<std::string>& excluded = {});

// A word that only lengthens another (CATS beside CAT) does not count.
bool GetHasPotentialWordCount(std::string_view letters, int wordCount);
bool GetHasPotentialWord(std::string_view letters);

} // namespace glyph
