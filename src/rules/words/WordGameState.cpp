/*
 * Fills and shuffles a game's bag, deals from it, and keeps the excluded words. GetTiles asks
 * HandSearch for bag positions and removes the tiles there, or refills the bag and searches again.
 * The search reads the bag and the excluded words but changes neither. Shuffles draw from
 * m_random, which a refill does not reseed, so a seed gives the same game only while the number
 * and order of shuffles stay the same.
 */
#include "rules/words/WordGameState.h"

#include "core/Lists.h"
#include "core/Record.h"
#include "rules/words/WordFinder.h"
#include "rules/words/WordManager.h"

#include <algorithm>
#include <numeric>

namespace glyph {
namespace {

constexpr int MAX_RESHUFFLES = 100;
constexpr int MAX_REFILLS = 100;
// A hand this small is not asked to make words possible.
constexpr int LARGEST_UNJUDGED_HAND = 2;

// Even and odd UTF-16 units feed separate hashes, which are joined at the end. The result seeds a
// daily challenge, so changing any step here would change its random draws.
uint32_t HashText(std::string_view text) {
    const std::u16string units = ToUtf16(text);
    uint32_t hashes[2] = {5381, 5381};
    // units[units.size()] is 0, so the loop ends there at the latest.
    for (size_t i = 0; units[i] != 0; ++i)
        hashes[i % 2] = hashes[i % 2] * 33 ^ units[i];
    return hashes[0] + hashes[1] * 1566083941;
}

std::vector<int> GetFirstPositions(int count) {
    std::vector<int> positions(count);
    std::iota(positions.begin(), positions.end(), 0);
    return positions;
}

bool GetHasMatchFrom(const WordGameState& words, std::string_view text, int startCount) {
    // The callback returns true, ending the scan, at the first word that is not excluded.
    return WordManager::GetWordTree().Scan(
        text, startCount, [&](int start, int length) { return !words.GetIsWordExcluded(text.substr(start, length)); });
}

// The places in `indices`, by ascending position. Throws unless the positions are distinct and below `bagSize`.
std::vector<int> SortByPosition(std::span<const int> indices, size_t bagSize) {
    // Indices 7, 2, 5 give the order 1, 2, 0.
    std::vector<int> order = GetFirstPositions(static_cast<int>(indices.size()));
    std::ranges::sort(order, {}, [&](int place) { return indices[place]; });
    // Starting at -1 lets one test catch negative positions as well as repeats.
    int previous = -1;
    for (const int place : order) {
        if (indices[place] <= previous || std::cmp_greater_equal(indices[place], bagSize))
            throw std::out_of_range(fmt::format("Bad position {} in a bag of {} tiles", indices[place], bagSize));
        previous = indices[place];
    }
    return order;
}

// Searches one bag for a hand, swapping one tile at a time for a later one. Seeded games depend on its every step.
class HandSearch {
public:
    HandSearch(const WordGameState& words, std::string_view rowLetters, int wordCount)
        : m_words(words), m_rowLetters(rowLetters), m_wordCount(wordCount) {}

    // The bag positions to deal, in order. None when the search runs off the end of the bag.
    std::optional<std::vector<int>> Find(int count) const {
        const int bagSize = static_cast<int>(m_words.m_tiles.size());
        // GetTiles keeps count within the bag, so these positions exist.
        std::vector<int> hand = GetFirstPositions(count);
        std::optional<int> lastRefused;
        int replacement = 0;
        for (int round = 0; round < bagSize; ++round) {
            const std::string letters = GetLetters(hand);
            // A hand with too few words has its last refused place swapped again, or place 0 at
            // first. A balanced hand that no ordering keeps free of matches is refused at place 0.
            std::optional<int> refused = lastRefused;
            if (count <= LARGEST_UNJUDGED_HAND || GetHasPotentialWordCount(m_rowLetters + letters, m_wordCount)) {
                refused = FindInvalidTile(m_rowLetters, letters);
                if (auto arranged = refused ? std::nullopt : Arrange(hand))
                    return arranged;
            }
            const int place = refused.value_or(0);
            // A hand of 0, 1, 2 refused at place 1 tries 3 there, then 4. If place 0 is refused
            // next, the count starts over and takes 1, which is free again.
            replacement = place == lastRefused ? replacement + 1 : 0;
            while (std::ranges::find(hand, replacement) != hand.end())
                ++replacement;
            // GetTiles answers this with a refill.
            if (replacement >= bagSize)
                return std::nullopt;
            hand[place] = replacement;
            lastRefused = place;
        }
        // When the refused place keeps changing, the rounds can run out before the bag does; the
        // first tiles are then dealt unjudged.
        return GetFirstPositions(count);
    }

private:
    char GetLetter(int position) const { return m_words.m_tiles[position].GetLetter(); }

    std::string GetLetters(std::span<const int> positions) const {
        std::string letters;
        for (const int position : positions)
            letters += GetLetter(position);
        return letters;
    }

    // The lexicographically first ordering that makes no match. Any will do for a row that has one already.
    std::optional<std::vector<int>> Arrange(std::vector<int> hand) const {
        // Swaps leave the hand out of order, and ArrangeAfter needs it ascending.
        std::ranges::sort(hand);
        if (m_words.GetHasMatches(m_rowLetters) || ArrangeAfter(m_rowLetters, hand))
            return hand;
        return std::nullopt;
    }

    // Trying whole orderings would take factorial time to get past a word at the front, so this gives up on a beginning
    // as soon as it holds a match. `rest` comes in ascending order, and is left so on failure.
    bool ArrangeAfter(const std::string& laid, std::span<int> rest) const {
        // The text laid so far is only a beginning, so the starts are counted for the full row.
        if (GetHasMatchFrom(m_words, laid, WordTree::GetMatchStartCount(laid.size() + rest.size())))
            return false;
        std::string tried;
        for (auto next = rest.begin(); next != rest.end(); ++next) {
            const char letter = GetLetter(*next);
            // An equal letter would spell the same rows and fail again.
            if (tried.find(letter) != std::string::npos)
                continue;
            tried += letter;
            // Moving one to the front keeps the others ascending: 2, 5, 7 becomes 7, 2, 5. The
            // second rotate undoes it.
            std::rotate(rest.begin(), next, next + 1);
            if (ArrangeAfter(laid + letter, rest.subspan(1)))
                return true;
            std::rotate(rest.begin(), rest.begin() + 1, next + 1);
        }
        // With none left to lay, the whole row has passed the check above.
        return rest.empty();
    }

    // Being a reference, it lets one search see the bag as each refill leaves it.
    const WordGameState& m_words;
    std::string m_rowLetters;
    int m_wordCount;
};

} // namespace

void WordGameState::Describe(RecordTable<WordGameState>& table) {
    // m_random moves on with the shuffles, while m_randomSeed keeps the seed it began with.
    table.Field("m_tiles", &WordGameState::m_tiles)
        .Field("m_random", &WordGameState::m_random)
        .Field("m_randomSeed", &WordGameState::m_randomSeed)
        .Field("m_excludedWords", &WordGameState::m_excludedWords);
}

WordGameState WordGameState::CreateNewGameState(const BagRecipe& recipe, const Clock& clock) {
    return CreateStateWithSeed(recipe, CustomRandom::GetClockSeed(clock));
}

WordGameState WordGameState::CreateStateWithSeed(const BagRecipe& recipe, uint32_t seed) {
    WordGameState words(seed);
    words.InitializeTilesList(recipe);
    return words;
}

WordGameState::WordGameState(uint32_t seed) : m_random(seed), m_randomSeed(seed) {}

WordGameState::WordGameState(std::string_view challengeID, std::string_view lineup)
    : WordGameState(HashText(challengeID)) {
    // The line-up keeps its given order; nothing is shuffled here.
    m_tiles = GetTilesFromText(lineup);
}

void WordGameState::InitializeTilesList(const BagRecipe& recipe) {
    // Tiles still in the bag are replaced, not added to.
    m_tiles = GetUnshuffledTiles(recipe);
    Shuffle(m_tiles, m_random);
    // After the last attempt the shuffle is kept, even with a long run in it.
    for (int attempt = 0; attempt < MAX_RESHUFFLES && !GetIsDeckShuffledWell(m_tiles); ++attempt)
        Shuffle(m_tiles, m_random);
}

Deal WordGameState::GetTiles(int count, std::string_view rowLetters, const DealRules& rules) {
    const HandSearch search(*this, rowLetters, rules.m_isTutorial ? 1 : 2);
    for (int refills = 0;; ++refills) {
        // Worked out on each pass, since a refill changes the size of the bag.
        const int dealt = std::min(count, static_cast<int>(m_tiles.size()));
        // A bag that is already empty gives an empty deal and is not refilled.
        if (dealt <= 0)
            return {};
        // Dealing in order needs no search to succeed, so the limit on refills ends the loop.
        const bool inOrder = rules.m_dealsInOrder || refills >= MAX_REFILLS;
        if (const auto indices = inOrder ? GetFirstPositions(dealt) : search.Find(dealt))
            return {RemoveTiles(*indices), *indices, refills > 0};
        InitializeTilesList(rules.m_recipe);
    }
}

std::vector<Tile> WordGameState::RemoveTiles(std::span<const int> indices) {
    // This throws on bad positions before the bag is touched.
    const std::vector<int> order = SortByPosition(indices, m_tiles.size());
    std::vector<Tile> tiles;
    for (const int index : indices)
        tiles.push_back(m_tiles[index]);
    // The highest goes first: erasing position 1 would move the tile at 4 to 3.
    for (auto place = order.rbegin(); place != order.rend(); ++place)
        m_tiles.erase(m_tiles.begin() + indices[*place]);
    return tiles;
}

void WordGameState::RestoreTiles(std::span<const Tile> tiles, std::span<const int> indices) {
    if (tiles.size() != indices.size())
        throw std::out_of_range(fmt::format("{} bag positions for {} tiles", indices.size(), tiles.size()));
    // The lowest goes first, so each position means what it did in the full bag: B returns to ACD
    // at 1, and then E at 4.
    for (const int place : SortByPosition(indices, m_tiles.size() + tiles.size()))
        m_tiles.insert(m_tiles.begin() + indices[place], tiles[place]);
}

bool WordGameState::GetIsWordExcluded(std::string_view word) const {
    return std::find(m_excludedWords.begin(), m_excludedWords.end(), word) != m_excludedWords.end();
}

bool WordGameState::GetHasMatches(std::string_view text) const {
    return GetHasMatchFrom(*this, text, WordTree::GetMatchStartCount(text.size()));
}

OrderedSet<std::string> WordGameState::ExcludeAllChildWords(std::string_view word) {
    OrderedSet<std::string> added;
    WordManager::GetWordTree().Scan(word, [&](int start, int length) {
        const std::string child(word.substr(start, length));
        // Only newly excluded words are returned, so handing them to RemoveExcludedChildWords
        // leaves earlier exclusions alone.
        if (m_excludedWords.insert(child))
            added.insert(child);
        return false;
    });
    return added;
}

void WordGameState::RemoveExcludedChildWords(const OrderedSet<std::string>& words) {
    for (const std::string& word : words)
        m_excludedWords.erase(word);
}

} // namespace glyph
