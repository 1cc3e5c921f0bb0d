#include "server/words/DailyAuthor.h"

#include "core/Lists.h"
#include "core/RandomSource.h"
#include "core/TextFunctions.h"
#include "rules/cards/State.h"
#include "rules/modes/GameStart.h"
#include "rules/solvers/ZenSolver.h"
#include "rules/words/WordManager.h"

#include <bit>
#include <numeric>
#include <ranges>
#include <set>

namespace glyph {
namespace {

// The word list's two commonest levels.
constexpr int MAX_RARITY = 22;
constexpr size_t MAX_LETTERS = 8;
constexpr int MAX_SHUFFLES = 50;
// Any number will do, but it must stay: every server is to give a day the same challenge.
constexpr uint64_t SCHEDULE_SEED = 0x6461696C79;

struct Shape {
    size_t m_firstLength;
    size_t m_lastLength;
};

// One for each weekday. With these, the common words last for over a year of days that share none.
constexpr Shape SHAPES[] = {{4, 7}, {5, 7}, {5, 8}, {4, 6}, {4, 6}, {6, 8}, {4, 6}};

// By their letters in order.
using CommonWords = std::map<std::string, std::string>;
// Common words from the shortest, each the one before and one more letter.
using Chain = std::vector<std::string>;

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

// Every way up to these letters, each shortest first.
void FindChains(const CommonWords& words, const std::string& letters, size_t firstLength, Chain& above,
                std::vector<Chain>& chains) {
    const auto word = words.find(letters);
    if (word == words.end())
        return;
    above.push_back(word->second);
    if (letters.size() == firstLength) {
        chains.emplace_back(above.rbegin(), above.rend());
    } else {
        std::set<std::string> tried;
        for (size_t index = 0; index < letters.size(); ++index) {
            if (std::string fewer = std::string(letters).erase(index, 1); tried.insert(fewer).second)
                FindChains(words, fewer, firstLength, above, chains);
        }
    }
    above.pop_back();
}

// The chains that the days could have, and the letters that each uses.
class ChainPool {
public:
    explicit ChainPool(const CommonWords& words) {
        RandomSource random(SCHEDULE_SEED);
        for (size_t shape = 0; shape < std::size(SHAPES); ++shape) {
            const auto same = std::ranges::find_if(SHAPES, [&](const Shape& other) {
                return other.m_firstLength == SHAPES[shape].m_firstLength &&
                       other.m_lastLength == SHAPES[shape].m_lastLength;
            });
            m_kinds.push_back(static_cast<size_t>(same - std::begin(SHAPES)));
            if (m_kinds.back() == shape)
                AddChains(words, shape, random);
        }
    }

    // The free chain of a weekday's shape that leaves the most for the others, taken, or none when there is none.
    std::optional<Chain> Take(size_t weekday) {
        const size_t kind = m_kinds[weekday];
        std::optional<size_t> best;
        int bestCost = 0;
        for (size_t index = 0; index < m_chains.size(); ++index) {
            const Candidate& candidate = m_chains[index];
            if (candidate.m_kind != kind || !candidate.m_isFree)
                continue;
            int cost = 0;
            for (const std::string& letters : candidate.m_letters)
                cost += m_demand[letters];
            if (!best || cost < bestCost) {
                best = index;
                bestCost = cost;
            }
        }
        if (!best)
            return std::nullopt;
        for (const std::string& letters : m_chains[*best].m_letters) {
            for (const size_t user : m_users[letters])
                Block(m_chains[user]);
        }
        return m_chains[*best].m_words;
    }

    // The free chains for a weekday's shape.
    size_t CountFree(size_t weekday) const { return m_freeByKind.at(m_kinds[weekday]); }

private:
    struct Candidate {
        Chain m_words;
        std::vector<std::string> m_letters;
        size_t m_kind;
        bool m_isFree = true;
    };

    void AddChains(const CommonWords& words, size_t kind, RandomSource& random) {
        std::vector<Chain> chains;
        Chain above;
        for (const auto& letters : words | std::views::keys) {
            if (letters.size() == SHAPES[kind].m_lastLength)
                FindChains(words, letters, SHAPES[kind].m_firstLength, above, chains);
        }
        // In an order that stays, which settles ties.
        Shuffle(chains, random);
        for (Chain& chain : chains) {
            Candidate& candidate = m_chains.emplace_back(Candidate{std::move(chain), {}, kind});
            for (const std::string& word : candidate.m_words) {
                candidate.m_letters.push_back(Sort(word));
                m_users[candidate.m_letters.back()].push_back(m_chains.size() - 1);
                ++m_demand[candidate.m_letters.back()];
            }
        }
        m_freeByKind[kind] = chains.size();
    }

    void Block(Candidate& candidate) {
        if (!std::exchange(candidate.m_isFree, false))
            return;
        --m_freeByKind[candidate.m_kind];
        for (const std::string& letters : candidate.m_letters)
            --m_demand[letters];
    }

    // For each weekday, the first weekday of its shape: those of one shape draw on the same chains.
    std::vector<size_t> m_kinds;
    std::vector<Candidate> m_chains;
    std::map<std::string, std::vector<size_t>> m_users;
    std::map<std::string, int> m_demand;
    std::map<size_t, size_t> m_freeByKind;
};

// The days' chains, a week at a time. No two share a word or a word's letters, so the schedule is as long as the word
// list allows, and only then do days begin again from the first. In each week the weekday with the fewest chains
// left chooses first.
std::vector<Chain> MakeSchedule() {
    CommonWords words;
    std::string word;
    CollectWords(WordManager::GetWordTree().GetRootNode(), word, words);
    ChainPool pool(words);

    std::vector<Chain> schedule;
    for (;;) {
        std::vector<Chain> week(std::size(SHAPES));
        std::vector<size_t> weekdays(std::size(SHAPES));
        std::iota(weekdays.begin(), weekdays.end(), 0);
        while (!weekdays.empty()) {
            const auto scarcest =
                std::ranges::min_element(weekdays, {}, [&](size_t day) { return pool.CountFree(day); });
            auto chain = pool.Take(*scarcest);
            if (!chain) {
                if (schedule.empty())
                    throw std::runtime_error("the word list has no chain of common words");
                return schedule;
            }
            week[*scarcest] = std::move(*chain);
            weekdays.erase(scarcest);
        }
        std::ranges::move(week, std::back_inserter(schedule));
    }
}

// So that the first deal spells nothing, if that can be had.
std::string Jumble(std::string letters, RandomSource& random) {
    for (int shuffles = 0; shuffles < MAX_SHUFFLES && WordManager::GetHasWord(letters); ++shuffles)
        Shuffle(letters, random);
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

DailyChallengeData Author(int day, const Chain& words) {
    RandomSource random(static_cast<uint64_t>(day));
    DailyChallengeData challenge;
    for (const std::string& word : words) {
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
        m_lastChallenge = Author(day, GetWordsLocked(day));
        m_lastDay = day;
    }
    return m_lastChallenge;
}

std::vector<std::string> DailyAuthor::GetWords(int day) {
    const std::scoped_lock lock(m_mutex);
    return GetWordsLocked(day);
}

const std::vector<std::string>& DailyAuthor::GetWordsLocked(int day) {
    if (m_schedule.empty()) {
        WordManager::AwaitWordsList();
        m_schedule = MakeSchedule();
    }
    const auto count = static_cast<int>(m_schedule.size());
    return m_schedule[static_cast<size_t>((day % count + count) % count)];
}

} // namespace glyph
