// The dictionary as a trie in one flat array. It never changes once built, so any thread may walk it.
#pragma once

#include "rules/words/Letters.h"
#include "rules/words/StateWord.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace glyph {

// A match is looked for only where this many letters remain.
constexpr int MIN_WORD_LENGTH = 3;

// A node's children lie side by side in letter order, further along the same array.
class WordNode {
public:
    bool GetIsWord() const { return m_bits & ENDS_WORD; }
    // One bit for each letter that leads on from here, A lowest.
    uint32_t GetBranches() const { return m_bits & ~ENDS_WORD; }
    // The letter must be one of the branches.
    const WordNode& GetBranch(int index) const { return this[m_childOffset + CountBits(m_bits & ((1u << index) - 1))]; }
    // Null when no word goes on with that letter, or the index is not a letter's.
    const WordNode* GetNextNode(int index) const {
        return index >= 0 && index < LETTER_COUNT && m_bits >> index & 1 ? &GetBranch(index) : nullptr;
    }

private:
    friend class WordTree;

    static constexpr uint32_t ENDS_WORD = 1u << LETTER_COUNT;

    // std::popcount is a library call on baseline x86-64, and this is the innermost step of every search.
    static uint32_t CountBits(uint32_t bits) {
        bits -= bits >> 1 & 0x55555555;
        bits = (bits & 0x33333333) + (bits >> 2 & 0x33333333);
        return ((bits + (bits >> 4)) & 0x0F0F0F0F) * 0x01010101 >> 24;
    }

    uint32_t m_bits = 0;
    uint32_t m_childOffset = 0;
};

class WordTree {
public:
    // Far beyond any row of cards. It bounds the depth of every recursion over the tree.
    static constexpr size_t MAX_WORD_LENGTH = 64;

    // One upper-case word a line, then optionally a space and its rarity. A bad line is logged and left out.
    explicit WordTree(std::string_view list = {});

    // Outside 0 to 25 for anything but a letter. A unit of a state word counts as its letter.
    static int GetIndex(char letter) { return letter - 'A'; }
    static int GetIndex(char16_t unit) { return UnmaskChar(unit) - 'A'; }
    static char GetChar(int index) { return static_cast<char>('A' + index); }

    const WordNode& GetRootNode() const { return m_nodes.front(); }
    // Null when no word begins with these letters.
    const WordNode* GetPath(std::string_view letters) const;
    // 0 for what is not a word.
    int GetRarity(std::string_view word) const;
    size_t GetMemorySize() const;

    // Calls visit(start, length) for each word in a text or state word that starts in its first `startCount` places:
    // by start, and shorter first. Stops and returns true as soon as a call does.
    template <class Text, class Visitor>
    bool Scan(const Text& text, int startCount, Visitor&& visit) const {
        const int size = static_cast<int>(text.size());
        for (int start = 0; start < startCount; ++start) {
            const WordNode* node = &GetRootNode();
            for (int end = start; end < size && (node = node->GetNextNode(GetIndex(text[end]))); ++end) {
                if (node->GetIsWord() && visit(start, end - start + 1))
                    return true;
            }
        }
        return false;
    }

    // The same from every place where a match can start.
    template <class Text, class Visitor>
    bool Scan(const Text& text, Visitor&& visit) const {
        return Scan(text, GetMatchStartCount(text.size()), visit);
    }

    static int GetMatchStartCount(size_t length) { return static_cast<int>(length) - MIN_WORD_LENGTH + 1; }

private:
    struct Entry {
        std::string_view m_word;
        int m_rarity;
    };

    static std::vector<Entry> Parse(std::string_view list);
    static size_t CountNodes(std::span<const Entry> entries);
    size_t AddWords(size_t node, size_t firstFree, std::span<const Entry> entries, size_t depth);

    std::vector<WordNode> m_nodes;
    // By node. Kept apart so that searches, which never read it, touch less memory.
    std::vector<int> m_rarities;
};

} // namespace glyph
