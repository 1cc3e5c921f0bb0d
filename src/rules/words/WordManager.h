// The process-wide dictionary. Any thread may ask it anything; until it has loaded, it holds no words.
#pragma once

#include "rules/words/WordTree.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace glyph {

class WordManager {
public:
    static constexpr std::string_view WORD_LIST_ASSET = "words/words.txt";

    // Starts loading the game's word list on a worker, unless a list is loaded or on its way.
    static void LoadWordsList();
    // Starts the load if need be, and blocks until the list is there: for a server's requests, not a game's frames.
    static void AwaitWordsList();
    // Makes this list the dictionary at once, in place of any other. For tools and tests.
    static void LoadList(std::string_view text);
    static bool GetIsLoaded();

    // Stays valid for the rest of the run.
    static const WordTree& GetWordTree();

    static bool GetIsWord(std::string_view word);
    // 0 for what is not a word.
    static int GetWordRarity(std::string_view word);

    // Whether a word starts anywhere that three letters remain.
    static bool GetHasWord(std::string_view text);
    static bool GetHasWord(std::u16string_view stateWord);
    // The leftmost word of three letters or more; of those that start there, the shortest.
    static std::optional<std::string> GetFirstWord(std::string_view text);
    // Every word inside the text.
    static std::set<std::string> GetCurrentMatches(std::string_view text);
    // Every word inside any ordering of the letters.
    static std::set<std::string> GetBestMatches(std::string_view letters);
};

// Makes a list the dictionary for as long as it lives, and then puts back the one before, loaded or not, so that a
// test of a few words leaves the game's own list to those after it. Kept on one thread, and ended in reverse order.
class ScopedWordList {
public:
    explicit ScopedWordList(std::string_view text);
    ~ScopedWordList();
    ScopedWordList(const ScopedWordList&) = delete;
    ScopedWordList& operator=(const ScopedWordList&) = delete;

private:
    const WordTree* m_previous;
    bool m_wasLoaded;
};

} // namespace glyph
