// Loose letters, and the walk that finds every dictionary word they can spell.
#pragma once

#include "rules/words/WordTree.h"

#include <array>
#include <bit>
#include <string_view>

namespace glyph {

// What a rack does after it has reported a word.
enum class RackStep { GO_ON, SKIP_LONGER, STOP };

class Rack {
public:
    // Anything but a letter, a disabled card for one, is passed over.
    explicit Rack(std::string_view letters) {
        for (const char letter : letters) {
            if (GetIsLetter(letter)) {
                ++m_counts[WordTree::GetIndex(letter)];
                m_letters |= 1u << WordTree::GetIndex(letter);
            }
        }
    }

    // Calls visit(word), which returns a RackStep, once for each word, in alphabetical order. True when it stopped.
    template <class Visitor>
    bool ForEachWord(const WordTree& tree, Visitor&& visit) {
        return RecurseWord(tree.GetRootNode(), m_letters, 0, visit);
    }

private:
    // Letters are counted, not listed, so no letter is tried twice at one node.
    template <class Visitor>
    bool RecurseWord(const WordNode& node, uint32_t letters, size_t depth, Visitor& visit) {
        for (uint32_t untried = node.GetBranches() & letters; untried != 0; untried &= untried - 1) {
            const int index = std::countr_zero(untried);
            const WordNode& child = node.GetBranch(index);
            m_word[depth] = WordTree::GetChar(index);
            if (child.GetIsWord()) {
                const RackStep step = visit(std::string_view(m_word.data(), depth + 1));
                if (step == RackStep::STOP)
                    return true;
                if (step == RackStep::SKIP_LONGER)
                    continue;
            }
            const uint32_t left = letters ^ static_cast<uint32_t>(m_counts[index] == 1) << index;
            if ((child.GetBranches() & left) == 0)
                continue;
            --m_counts[index];
            const bool stopped = RecurseWord(child, left, depth + 1, visit);
            ++m_counts[index];
            if (stopped)
                return true;
        }
        return false;
    }

    std::array<int, LETTER_COUNT> m_counts{};
    uint32_t m_letters = 0;
    std::array<char, WordTree::MAX_WORD_LENGTH> m_word;
};

} // namespace glyph
