#include "rules/cards/WordRange.h"

#include "rules/words/WordManager.h"

namespace glyph {
namespace {

// Only the first shorter range inside the new one gives way to it. Scores depend on that.
void AddMatchPair(std::vector<WordRange>& ranges, WordRange range) {
    for (WordRange& kept : ranges) {
        if (kept.GetLength() < range.GetLength() && range.GetContains(kept)) {
            kept = range;
            return;
        }
        if (kept.GetLength() > range.GetLength() && kept.GetContains(range))
            return;
    }
    ranges.push_back(range);
}

} // namespace

std::vector<WordRange> FindWordRanges(std::string_view letters, const OnMatchComplete& exclusionTest) {
    std::vector<WordRange> ranges;
    WordManager::GetWordTree().Scan(letters, [&](int start, int length) {
        if (!exclusionTest || !exclusionTest(letters.substr(start, length)))
            AddMatchPair(ranges, {start, start + length - 1});
        return false;
    });
    return ranges;
}

} // namespace glyph
