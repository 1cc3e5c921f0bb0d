#include "rules/words/WordManager.h"

#include "core/Assets.h"
#include "core/Log.h"
#include "core/Workers.h"
#include "rules/words/WordFinder.h"

#include <atomic>
#include <deque>
#include <mutex>

namespace glyph {
namespace {

struct Dictionary {
    std::mutex m_mutex;
    // Readers hold plain references, so a tree that is replaced is kept. The first is the empty one.
    std::deque<WordTree> m_trees{1};
    std::atomic<const WordTree*> m_current = &m_trees.front();
    std::atomic<bool> m_loaded = false;
    std::atomic<bool> m_requested = false;

    void Publish(WordTree tree, bool replace) {
        const std::scoped_lock lock(m_mutex);
        if (m_loaded && !replace)
            return;
        m_current = &m_trees.emplace_back(std::move(tree));
        m_loaded = true;
    }

    // A list that was on its way while another stood in was dropped, so it is asked for again.
    void PutBack(const WordTree* tree, bool wasLoaded) {
        const std::scoped_lock lock(m_mutex);
        m_current = tree;
        m_loaded = wasLoaded;
        if (!wasLoaded)
            m_requested = false;
    }
};

// Never destroyed: a search may still be running when the program ends.
Dictionary& GetDictionary() {
    static auto* const dictionary = new Dictionary;
    return *dictionary;
}

// Without its list the game has no words, but nothing waits for them for ever.
std::string ReadWordList() {
    try {
        return Assets::Read(WordManager::WORD_LIST_ASSET);
    } catch (const AssetError& error) {
        Log::Error("WordManager.LoadWordsList(): {}", error.what());
        return {};
    }
}

bool StopAtOnce(int, int) {
    return true;
}

} // namespace

void WordManager::LoadWordsList() {
    if (GetIsLoaded() || GetDictionary().m_requested.exchange(true))
        return;
    Workers::Run([] { GetDictionary().Publish(WordTree(ReadWordList()), false); });
}

// Another thread may have asked for the list and not yet handed its load to a worker, so the pool's being idle does not
// tell that the list is there.
void WordManager::AwaitWordsList() {
    LoadWordsList();
    while (!GetIsLoaded())
        Workers::WaitUntilIdle();
}

void WordManager::LoadList(std::string_view text) {
    GetDictionary().Publish(WordTree(text), true);
}

ScopedWordList::ScopedWordList(std::string_view text)
    : m_previous(GetDictionary().m_current), m_wasLoaded(GetDictionary().m_loaded) {
    WordManager::LoadList(text);
}

ScopedWordList::~ScopedWordList() {
    GetDictionary().PutBack(m_previous, m_wasLoaded);
}

bool WordManager::GetIsLoaded() {
    return GetDictionary().m_loaded;
}

const WordTree& WordManager::GetWordTree() {
    return *GetDictionary().m_current;
}

bool WordManager::GetIsWord(std::string_view word) {
    const WordNode* node = GetWordTree().GetPath(word);
    return node && node->GetIsWord();
}

int WordManager::GetWordRarity(std::string_view word) {
    return GetWordTree().GetRarity(word);
}

bool WordManager::GetHasWord(std::string_view text) {
    return GetWordTree().Scan(text, StopAtOnce);
}

bool WordManager::GetHasWord(std::u16string_view stateWord) {
    return GetWordTree().Scan(stateWord, StopAtOnce);
}

std::optional<std::string> WordManager::GetFirstWord(std::string_view text) {
    std::optional<std::string> word;
    GetWordTree().Scan(text, [&](int start, int length) {
        if (length >= MIN_WORD_LENGTH)
            word = text.substr(start, length);
        return word.has_value();
    });
    return word;
}

std::set<std::string> WordManager::GetCurrentMatches(std::string_view text) {
    std::set<std::string> words;
    GetWordTree().Scan(text, static_cast<int>(text.size()), [&](int start, int length) {
        words.emplace(text.substr(start, length));
        return false;
    });
    return words;
}

std::set<std::string> WordManager::GetBestMatches(std::string_view letters) {
    // Whatever the letters can spell, some ordering of them begins with it.
    const std::vector<std::string> words = GetPotentialWords(letters);
    return {words.begin(), words.end()};
}

} // namespace glyph
