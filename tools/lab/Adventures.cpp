// Times the generation of adventures, and counts those that got all their levels; and shows, level by level, how hard
// they are: what the solver found and judged, and the stars that a plain player earns, counted by the objective rows'
// own curve. The player owns no scoring upgrade, which is the least that one who has just unlocked a difficulty can
// have, and makes hard levels the rarest.
#include "Command.h"
#include "autoplay/PlainLevel.h"
#include "core/Assets.h"
#include "core/RandomSource.h"
#include "engine/math/Curve.h"
#include "progress/adventure/AdventureGenerator.h"
#include "progress/adventure/AdventureStore.h"
#include "rules/cards/State.h"
#include "rules/modes/GameStart.h"
#include "rules/words/WordManager.h"

#include <pugixml.hpp>

namespace glyph {
namespace {

// How many adventures of which difficulty, with the word list loaded for them.
std::pair<int64_t, int> ReadRuns(const Arguments& arguments) {
    arguments.RefuseAllBut({"--count", "--difficulty"}, 0);
    const int64_t count = arguments.GetNumber("--count");
    const int difficulty = static_cast<int>(arguments.GetNumber("--difficulty"));
    if (count < 1 || difficulty < 1 || difficulty > MAX_ADVENTURE_DIFFICULTY)
        throw UsageError("The count starts at 1, and the difficulty is 1, 2 or 3");
    // Loaded only once the arguments have passed, and before either command generates a level,
    // since both call this function first.
    WordManager::LoadList(Assets::Read(WordManager::WORD_LIST_ASSET));
    return {count, difficulty};
}

// Prints the median time of a run and the number of runs that filled every level. The seeds come
// from a source that itself starts at 1, so repeated calls with the same arguments time the same
// series.
void TimeAdventures(const Arguments& arguments) {
    const auto [count, difficulty] = ReadRuns(arguments);

    AdventureContainer adventure{.m_playerEntry = PlayerEntry(), .m_usedCharacters = {{}, {}}};
    RandomSource seeds(1);
    std::vector<double> milliseconds;
    int complete = 0;
    for (int64_t run = 0; run < count; ++run) {
        // The clock covers both generating the candidates and selecting from them.
        const auto start = std::chrono::steady_clock::now();
        const AdventureLevels levels =
            SelectLevels(GenerateCandidates(adventure, difficulty, seeds.Next()), difficulty);
        milliseconds.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        // The comparison adds 1 for a full adventure and 0 for a shorter one.
        complete += levels.size() == ADVENTURE_LENGTH;
    }
    std::ranges::sort(milliseconds);
    // The list is sorted and never empty, as the count is at least 1. With an even count this
    // takes the upper of the two middle values: of 4 runs, the third fastest.
    fmt::print("median_ms={:.1f} complete={}\n", milliseconds[milliseconds.size() / 2], complete);
}

const Command ADVENTURES("adventures", "--count N --difficulty D", TimeAdventures);

constexpr int PLAYS_PER_LEVEL = 5;

// Reads the curve from the template itself, so that the figures follow any change made to it
// there. The first element with the attribute is used, whatever its name.
Curve ReadStarCurve() {
    const std::string text = Assets::Read("templates/objectives/Objectives.xml");
    pugi::xml_document document;
    document.load_buffer(text.data(), text.size());
    const pugi::xml_node row = document.select_node("//*[@starCurve]").node();
    if (!row)
        throw std::runtime_error("The objective rows have no star curve");
    return Curve::Parse(row.attribute("starCurve").value());
}

// Sums for one position in the adventure, over all runs. They become averages only when printed,
// by dividing by m_count. The figures taken from plays are added in fifths, so that the plays of a
// level together weigh as much as one level.
struct LevelFigures {
    int m_count = 0;
    double m_judged = 0, m_turns = 0, m_cards = 0, m_score = 0, m_cascades = 0, m_wordScore = 0;
    double m_maxStars = 0, m_plainStars = 0;
};

void ShowAdventureLevels(const Arguments& arguments) {
    const auto [count, difficulty] = ReadRuns(arguments);
    const Curve starCurve = ReadStarCurve();

    AdventureContainer adventure{.m_playerEntry = PlayerEntry(), .m_usedCharacters = {{}, {}}};
    RandomSource seeds(1);
    std::vector<LevelFigures> figures(ADVENTURE_LENGTH);
    for (int64_t run = 0; run < count; ++run) {
        // Stored in the adventure because GetLevelGameData below takes its level from there by
        // index. The plays draw from the same seeds, so from the second run on the adventures are
        // not those that "adventures" times.
        adventure.m_adventureData = SelectLevels(GenerateCandidates(adventure, difficulty, seeds.Next()), difficulty);
        // An adventure may come out short, in which case the later positions are made less often
        // than the first.
        for (size_t index = 0; index < adventure.m_adventureData.size(); ++index) {
            const AdventureModeData& level = *adventure.m_adventureData[index];
            LevelFigures& sum = figures[index];
            ++sum.m_count;
            sum.m_judged += level.m_judgedDifficulty;
            // The combos are told apart by position: 0 holds the best score, 1 the best word and 2
            // the most cascades. With fewer than three, at() throws.
            sum.m_score += level.m_matchCombos.at(0).m_statsData.m_score;
            sum.m_wordScore += level.m_matchCombos.at(1).m_statsData.m_bestWordScore;
            sum.m_cascades += level.m_matchCombos.at(2).m_statsData.m_cascadeCount;
            for (int play = 0; play < PLAYS_PER_LEVEL; ++play) {
                GameLoadingData gameData = AdventureStore::GetLevelGameData(adventure, static_cast<int>(index));
                const auto state = CreateNewGame(LocalUser{*adventure.m_playerEntry}, gameData, nullptr);
                // Turns and cards are read before PlayLevelPlainly gets the state, so they
                // describe the level as dealt.
                sum.m_turns += static_cast<double>(state->GetTurnsRemaining()) / PLAYS_PER_LEVEL;
                sum.m_cards += static_cast<double>(state->GetBoardGroup().GetCards().size()) / PLAYS_PER_LEVEL;
                for (const auto& [statType, share] : PlayLevelPlainly(*state, level, seeds.Next())) {
                    const int maxStars = level.m_progress.GetMaxStarValue(statType);
                    sum.m_maxStars += static_cast<double>(maxStars) / PLAYS_PER_LEVEL;
                    // The cast drops part stars within each objective, before anything is
                    // averaged. Where the curve gives 0.5 and the most is 5 stars, 2.5 becomes 2,
                    // and this play adds 2 / 5 = 0.4.
                    sum.m_plainStars += static_cast<int>(starCurve.Evaluate(share) * static_cast<float>(maxStars)) /
                                        static_cast<double>(PLAYS_PER_LEVEL);
                }
            }
        }
    }
    for (size_t index = 0; index < figures.size(); ++index) {
        const LevelFigures& sum = figures[index];
        // A position that no run reached has a count of 0; dividing by 1 instead prints zeros for
        // it. The plain share is guarded in the same way, and is the ratio of the two sums, not a
        // mean of the shares of single levels.
        const double n = std::max(sum.m_count, 1);
        fmt::print("level={} made={} judged={:.0f} turns={:.1f} cards={:.1f} best_score={:.0f} best_word={:.0f} "
                   "cascades={:.2f} stars={:.1f} plain_stars={:.1f} plain_share={:.2f}\n",
                   index + 1, sum.m_count, sum.m_judged / n, sum.m_turns / n, sum.m_cards / n, sum.m_score / n,
                   sum.m_wordScore / n, sum.m_cascades / n, sum.m_maxStars / n, sum.m_plainStars / n,
                   sum.m_plainStars / std::max(sum.m_maxStars, 1.0));
    }
}

const Command ADVENTURE_LEVELS("adventure-levels", "--count N --difficulty D", ShowAdventureLevels);

} // namespace
} // namespace glyph
