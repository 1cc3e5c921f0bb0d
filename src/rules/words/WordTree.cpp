/*
 * Turns the text of a word list into the node array that lookups walk. The constructor parses
 * lines into entries, sorts them, counts the nodes they need and then fills arrays of that size
 * recursively. Both the count and the fill rely on sorted entries. The entries only view the
 * list's text, which must therefore outlive the constructor but not the tree.
 */
#include "rules/words/WordTree.h"

#include "core/Log.h"
#include "core/Strings.h"

#include <algorithm>

namespace glyph {
namespace {

// Returns what comes before the separator, and leaves what comes after it.
std::string_view TakeUntil(std::string_view& text, char separator) {
    const std::string_view piece = text.substr(0, text.find(separator));
    // Without a separator the piece is the whole text, so the bound leaves the text empty, which
    // ends the loop in Parse.
    text.remove_prefix(std::min(piece.size() + 1, text.size()));
    return piece;
}

int ParseRarity(std::string_view text) {
    text = Trim(text);
    if (text.starts_with('+'))
        text.remove_prefix(1);
    return ParseNumber<int>(text).value_or(0);
}

} // namespace

WordTree::WordTree(std::string_view list) {
    std::vector<Entry> entries = Parse(list);
    // Stable, so that a repeated word keeps its list order and AddWords leaves it the last rarity
    // given.
    if (!std::ranges::is_sorted(entries, {}, &Entry::m_word))
        std::ranges::stable_sort(entries, {}, &Entry::m_word);
    const size_t nodeCount = CountNodes(entries);
    m_nodes.resize(nodeCount);
    m_rarities.resize(nodeCount);
    AddWords(0, 1, entries, 0);
}

// In sorted order, a word adds a node for each letter after those it shares with the word before.
size_t WordTree::CountNodes(std::span<const Entry> entries) {
    size_t count = 1;
    std::string_view previous;
    for (const Entry& entry : entries) {
        // CAR, CART and CAT add 3, 1 and 1 to the root's 1, making 6. A repeated word adds none.
        count += entry.m_word.end() - std::ranges::mismatch(entry.m_word, previous).in1;
        previous = entry.m_word;
    }
    return count;
}

std::vector<WordTree::Entry> WordTree::Parse(std::string_view list) {
    std::vector<Entry> entries;
    entries.reserve(std::ranges::count(list, '\n') + 1);
    for (int number = 1; !list.empty(); ++number) {
        std::string_view line = TakeUntil(list, '\n');
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        const std::string_view word = TakeUntil(line, ' ');
        // An empty word passes this test, so blank lines are skipped without a log entry.
        if (word.size() > MAX_WORD_LENGTH || !std::ranges::all_of(word, GetIsLetter))
            Log::Error("Word list, line {}: \"{}\" is not an upper-case word", number, word.substr(0, MAX_WORD_LENGTH));
        else if (!word.empty())
            entries.push_back({word, ParseRarity(TakeUntil(line, ' '))});
    }
    return entries;
}

// The entries are sorted and share their first `depth` letters, which lead to the node. What lies below it is laid out
// from `firstFree` on; returns the next free node after that.
size_t WordTree::AddWords(size_t node, size_t firstFree, std::span<const Entry> entries, size_t depth) {
    // A word sorts before its extensions, so those that end here come first. Once they are gone,
    // every entry has a letter at `depth`.
    for (; !entries.empty() && entries.front().m_word.size() == depth; entries = entries.subspan(1)) {
        m_nodes[node].m_bits |= WordNode::ENDS_WORD;
        m_rarities[node] = entries.front().m_rarity;
    }
    for (const Entry& entry : entries)
        m_nodes[node].m_bits |= 1u << GetIndex(entry.m_word[depth]);

    size_t child = firstFree;
    m_nodes[node].m_childOffset = static_cast<uint32_t>(child - node);
    // All children get their places before any recursion, which keeps siblings adjacent. With CAR,
    // CART and CAT, R and T take 3 and 4, and the T below R takes 5.
    firstFree += WordNode::CountBits(m_nodes[node].GetBranches());

    while (!entries.empty()) {
        const char letter = entries.front().m_word[depth];
        const auto end =
            std::ranges::find_if(entries, [&](const Entry& entry) { return entry.m_word[depth] != letter; });
        firstFree = AddWords(child++, firstFree, {entries.begin(), end}, depth + 1);
        entries = {end, entries.end()};
    }
    return firstFree;
}

const WordNode* WordTree::GetPath(std::string_view letters) const {
    const WordNode* node = &GetRootNode();
    for (size_t i = 0; node && i < letters.size(); ++i)
        node = node->GetNextNode(GetIndex(letters[i]));
    return node;
}

int WordTree::GetRarity(std::string_view word) const {
    const WordNode* node = GetPath(word);
    // A prefix that is not itself a word has a node too, whose rarity is still the 0 from
    // resizing.
    return node ? m_rarities[node - m_nodes.data()] : 0;
}

size_t WordTree::GetMemorySize() const {
    return m_nodes.capacity() * sizeof(WordNode) + m_rarities.capacity() * sizeof(int);
}

} // namespace glyph
