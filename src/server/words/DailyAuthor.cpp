#include "server/words/DailyAuthor.h"

#include "core/RandomSource.h"
#include "core/TextFunctions.h"
#include "core/Workers.h"
#include "rules/cards/State.h"
#include "rules/modes/GameStart.h"
#include "rules/solvers/ZenSolver.h"
#include "rules/words/WordManager.h"

#include <bit>

namespace glyph {
namespace {

// The word list's two commonest levels.
constexpr int MAX_RARITY = 22;
constexpr size_t MAX_LETTERS = 8;
constexpr int MAX_SHUFFLES = 50;

struct Shape {
    size_t m_firstLength;
    size_t m_lastLength;
};

constexpr Shape SHAPES[] = {{4, 7}, {5, 7}, {5, 8}, {4, 6}, {4, 7}, {6, 8}, {5, 7}};

// By their letters in order.
using CommonWords = std::map<std::string, std::string>;

std::string Sort(std::string letters) {
    std::ranges::sort(letters);
    return letters;
}

// Less those that end in S, which would make a chapter no more than the last one's plural.
void CollectWords(const WordNode& node, std::string& word, CommonWords& words) {
    if (node.GetIsWord() && word.back() != 'S' && WordManager::GetWordRarity(word) <= MAX_RARITY)
        words.try_emplace(Sort(word), word);
    for (uint32_t branches = node.GetBranches(); branches && word.size() < MAX_LETTERS; branches &= branches - 1) {
        const int index = std::countr_zero(branches);
        word.push_back(WordTree::GetChar(index));
        CollectWords(node.GetBranch(index), word, words);
        word.pop_back();
    }
}

// The words that lead up to these letters, shortest first. Empty when there is no such chain.
std::vector<std::string> FindChain(const CommonWords& words, const std::string& letters, size_t firstLength) {
    const auto word = words.find(letters);
    if (word == words.end())
        return {};
    if (letters.size() == firstLength)
        return {word->second};
    for (size_t index = 0; index < letters.size(); ++index) {
        if (auto chain = FindChain(words, std::string(letters).erase(index, 1), firstLength); !chain.empty()) {
            chain.push_back(word->second);
            return chain;
        }
    }
    return {};
}

std::vector<std::string> ChooseChain(Shape shape, RandomSource& random) {
    CommonWords words;
    std::string word;
    CollectWords(WordManager::GetWordTree().GetRootNode(), word, words);

    std::vector<std::vector<std::string>> chains;
    for (const auto& [letters, last] : words) {
        if (letters.size() != shape.m_lastLength)
            continue;
        if (auto chain = FindChain(words, letters, shape.m_firstLength); !chain.empty())
            chains.push_back(std::move(chain));
    }
    if (chains.empty())
        throw std::runtime_error("the word list has no chain of common words");
    return chains[random.Range(0, static_cast<int>(chains.size()))];
}

// So that the first deal spells nothing, if that can be had.
std::string Jumble(std::string letters, RandomSource& random) {
    for (int shuffles = 0; shuffles < MAX_SHUFFLES && WordManager::GetHasWord(letters); ++shuffles) {
        for (int index = static_cast<int>(letters.size()) - 1; index > 0; --index)
            std::swap(letters[index], letters[random.Range(0, index + 1)]);
    }
    return letters;
}

// As a player with no upgrades would find it, so that every star can be won by anyone.
void Rate(DailyChallengeChapter& chapter) {
    const auto alone = std::make_shared<DailyChallengeData>(DailyChallengeData{{chapter}, chapter.m_word});
    GameLoadingData game{.m_gameMode = GameMode::DAILY_ZEN,
                         .m_dailyChallengeInfo = std::make_shared<DailyChallengeInfo>()};
    game.m_dailyChallengeInfo->m_dailyChallengeData = alone;
    chapter.CalculateStats(ZenSolver::Rate(*CreateNewGame({PlayerEntry("solver", "")}, game, nullptr)));
    chapter.m_matches = {};
}

DailyChallengeData Author(int day) {
    if (!WordManager::GetIsLoaded()) {
        WordManager::LoadWordsList();
        Workers::WaitUntilIdle();
    }
    RandomSource random(static_cast<uint64_t>(day));
    DailyChallengeData challenge;
    for (const std::string& word : ChooseChain(SHAPES[static_cast<size_t>(day) % std::size(SHAPES)], random)) {
        DailyChallengeChapter chapter;
        chapter.m_word = word;
        chapter.m_depth = static_cast<int>(challenge.m_chapters.size());
        chapter.m_lettersToAdd =
            challenge.m_lineup.empty() ? Jumble(word, random) : GetDifferenceOfStrings(word, challenge.m_lineup);
        challenge.m_lineup += chapter.m_lettersToAdd;
        Rate(chapter);
        challenge.m_chapters.push_back(std::move(chapter));
    }
    return challenge;
}

} // namespace

DailyChallengeData DailyAuthor::GetChallenge(int day) {
    const std::scoped_lock lock(m_mutex);
    if (m_lastDay != day) {
        m_lastChallenge = Author(day);
        m_lastDay = day;
    }
    return m_lastChallenge;
}

} // namespace glyph
