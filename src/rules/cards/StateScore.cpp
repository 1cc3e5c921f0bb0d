// What a game has scored and spelled.
#include "core/Log.h"
#include "core/Numbers.h"
#include "rules/actions/MatchAction.h"
#include "rules/cards/State.h"
#include "rules/words/WordTree.h"

#include <algorithm>

namespace glyph {
namespace {

// Adds one spelled word to the running stats, for GetStats, which passes in only matches scored by
// letters. Both records below need a strictly better word, so the earlier of two equals stays.
void CountWord(StatsData& stats, const Match& match) {
    const std::string word = match.GetWord();
    if (match.GetScore() > stats.m_bestWordScore) {
        stats.m_bestWordScore = match.GetScore();
        stats.m_bestWord = word;
    }
    // Length is the number of positions in the match, set against the text of the word kept so
    // far. A match without indices can't become the longest word.
    if (match.m_indices && std::ssize(stats.m_longestWord) < match.m_indices->GetLength())
        stats.m_longestWord = word;
    stats.m_rareLetters += static_cast<int>(std::ranges::count_if(word, GetIsRareLetter));
    ++stats.m_wordsSpelled;
}

} // namespace

// A negative score is logged but still applied; the warning doesn't stop the sum.
void State::AddScore(int64_t score) {
    if (score < 0)
        Log::Warning("Trying to add in negative score!");
    m_score = AddSaturating(m_score, score);
}

void State::RemoveScore(int64_t score) {
    if (score < 0)
        Log::Warning("Trying to remove a negative score!");
    m_score = SubtractSaturating(m_score, score);
}

// Notes each newly excluded word twice: in the word state, which keeps it from matching, and in
// the action's data, from which RemoveWords can later undo the exclusion.
void State::AddWord(MatchActionData& matchActionData, const Word& word) {
    WordGameState& words = GetWordState();
    for (const std::string& excluded : words.ExcludeAllChildWords(word.m_text))
        matchActionData.m_excludedWords.insert(excluded);
    // Should a word list hold a shorter word, it would otherwise match again for ever.
    if (std::ssize(word.m_text) < MIN_WORD_LENGTH && words.m_excludedWords.insert(word.m_text))
        matchActionData.m_excludedWords.insert(word.m_text);
    // The first spelling of a text keeps its entry, so a later one with another score doesn't
    // replace it.
    if (!m_spelledWords.contains(word.m_text))
        m_spelledWords[word.m_text] = word;
}

// Takes back what AddWord did, going by the exclusions stored in the action and not by the words
// of its matches.
void State::RemoveWords(const MatchAction& matchAction) {
    GetWordState().RemoveExcludedChildWords(matchAction.m_data.m_excludedWords);
    for (const std::string& word : matchAction.m_data.m_excludedWords)
        m_spelledWords.erase(word);
}

// On equal scores the entry that comes first in the container wins. With nothing spelled, the end
// iterator must not be read, hence the empty result.
std::optional<Word> State::GetBestWord() const {
    const auto best =
        std::ranges::max_element(m_spelledWords, {}, [](const auto& entry) { return entry.second.m_score; });
    return best == m_spelledWords.end() ? std::nullopt : std::optional(best->second);
}

// Reads the action log and not m_spelledWords, so a word that was spelled twice is listed twice,
// each time with the score of that match.
std::vector<Word> State::GetSpelledWords() const {
    std::vector<Word> words;
    for (const MatchAction* action : GetActionsOfType<MatchAction>()) {
        for (const Match& match : action->GetMatches()) {
            if (match.m_scoreType == ScoreType::LETTERS)
                words.push_back({match.GetWord(), match.GetScore()});
        }
    }
    return words;
}

// Counted afresh from the log at each call, so there are no running totals to keep in step when
// actions are undone.
StatsData State::GetStats(StatScope scope) const {
    StatsData stats;
    for (const MatchAction* action :
         scope == StatScope::TURN ? GetActionsOfTypeFromThisTurn<MatchAction>() : GetActionsOfType<MatchAction>()) {
        for (const Match& match : action->GetMatches()) {
            if (match.m_scoreType == ScoreType::LETTERS)
                CountWord(stats, match);
            stats.m_cascadeCount += match.m_scoreType == ScoreType::CASCADE;
            stats.m_clearCount += match.m_scoreType == ScoreType::CLEAR;
            // Matches of each score type add to the score, while only those scored by letters go
            // through CountWord.
            stats.m_score = AddSaturating(stats.m_score, match.GetScore());
        }
    }
    return stats;
}

} // namespace glyph
