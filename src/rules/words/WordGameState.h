// The letters of one game: the bag with the generator that shuffles it, the deal, and the words that may not be
// matched again.
#pragma once

#include "core/OrderedMap.h"
#include "core/RecordFwd.h"
#include "rules/words/CustomRandom.h"
#include "rules/words/TileBag.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace glyph {

// What a deal needs to know of its game.
struct DealRules {
    // Puzzles and daily challenges take their tiles as they lie.
    bool m_dealsInOrder = false;
    // The single-player tutorial settles for a row with one word in it; other games want two.
    bool m_isTutorial = false;
    // For when the bag holds no good hand and is filled afresh.
    BagRecipe m_recipe;
};

struct Deal {
    // In the order they are laid down.
    std::vector<Tile> m_tiles;
    // Where each lay in the bag.
    std::vector<int> m_indices;
    // The bag held no good hand, and was filled afresh before these were taken.
    bool m_refilled = false;
};

class WordGameState {
public:
    static void Describe(RecordTable<WordGameState>& table);

    // With a full, shuffled bag, seeded by the clock or as given.
    static WordGameState CreateNewGameState(const BagRecipe& recipe, const Clock& clock);
    static WordGameState CreateStateWithSeed(const BagRecipe& recipe, uint32_t seed);

    // With an empty bag.
    WordGameState() = default;
    explicit WordGameState(uint32_t seed);
    // A daily challenge: the same seed on every device, and the line-up as the bag.
    WordGameState(std::string_view challengeID, std::string_view lineup);

    // Fills the bag afresh and shuffles it.
    void InitializeTilesList(const BagRecipe& recipe);

    // Takes up to `count` tiles out of the bag for a row that reads `rowLetters`. It looks for a hand that is balanced,
    // can spell words and spells none as it lands.
    Deal GetTiles(int count, std::string_view rowLetters, const DealRules& rules);
    // Removes by position: the bag holds equal tiles, and undo must put back these very ones. This and its inverse
    // throw std::out_of_range, having changed nothing, at positions that do not fit the bag.
    std::vector<Tile> RemoveTiles(std::span<const int> indices);
    void RestoreTiles(std::span<const Tile> tiles, std::span<const int> indices);

    bool GetIsWordExcluded(std::string_view word) const;
    // Whether the text holds a match that is not excluded.
    bool GetHasMatches(std::string_view text) const;
    // Excludes the word and every word inside it. Returns those that were not excluded before.
    OrderedSet<std::string> ExcludeAllChildWords(std::string_view word);
    void RemoveExcludedChildWords(const OrderedSet<std::string>& words);
    void SetExcludedWords(OrderedSet<std::string> words) { m_excludedWords = std::move(words); }
    void ClearExcludedWords() { m_excludedWords.clear(); }

    bool operator==(const WordGameState&) const = default;

    std::vector<Tile> m_tiles;
    CustomRandom m_random;
    uint32_t m_randomSeed = 0;
    OrderedSet<std::string> m_excludedWords;
};

} // namespace glyph
