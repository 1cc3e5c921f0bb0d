// Finds, on the workers, the ordering of a word's letters that shows the most words at once.
#pragma once

#include "core/Future.h"

#include <string>

namespace glyph {

class MatchCountSolver {
public:
    // Upper-case letters only.
    explicit MatchCountSolver(std::string word);

    bool GetIsComplete() const { return m_best.GetIsDone(); }
    // Both wait for the search. Of equally good line-ups the first in alphabetical order wins; none gives "".
    int GetResult() const { return m_best.Get().m_matches; }
    std::string GetBestLineup() const { return m_best.Get().m_lineup; }

private:
    struct Best {
        int m_matches = 0;
        std::string m_lineup;
    };

    static Best Search(std::string word);
    static Best SearchRange(std::string letters, const std::string& endpoint);

    Future<Best> m_best;
};

} // namespace glyph
