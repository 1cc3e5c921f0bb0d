/*
 * Judges how hard a generated level is and sets the stars it offers. CalculateStats picks the best
 * line-up for each of three statistics, adds up weights for them, and scales the sum by the
 * difficulty that was asked for. The weights come from piecewise linear curves, which
 * DifficultyCurves::Get loads once from a config table. The chosen line-ups stay in m_matchCombos,
 * where the one-argument GetBestStatsType looks them up later.
 */
#include "rules/records/AdventureModeData.h"

#include "core/Numbers.h"
#include "core/Record.h"

namespace glyph {
namespace {

const KnownType<AdventureModeData> KNOWN("AdventureModeData");

constexpr int DIFFICULTY_PER_MATCH = 5;

int GetWeight(const DifficultyCurve& curve, int64_t input) {
    return RoundToInt(curve.Evaluate(static_cast<float>(input)));
}

} // namespace

void DifficultyCurve::Describe(RecordTable<DifficultyCurve>& table) {
    table.Field("m_points", &DifficultyCurve::m_points);
}

float DifficultyCurve::Evaluate(float input) const {
    if (m_points.empty())
        return 0;
    // The first point strictly beyond the input ends the segment. The point before it is at or
    // below the input, so the division further down never has a zero divisor, even when two points
    // share an input.
    const auto next = std::ranges::find_if(m_points, [&](const auto& point) { return point[0] > input; });
    if (next == m_points.begin() || next == m_points.end())
        return (next == m_points.begin() ? m_points.front() : m_points.back())[1];
    const auto [fromInput, fromWeight] = *(next - 1);
    const auto [toInput, toWeight] = *next;
    // With points (0, 10) and (10, 20), an input of 5 is halfway along and gives 15.
    return std::lerp(fromWeight, toWeight, (input - fromInput) / (toInput - fromInput));
}

void DifficultyCurves::Describe(RecordTable<DifficultyCurves>& table) {
    table.Field("m_adventureDifficultyCurve", &DifficultyCurves::m_adventureDifficultyCurve)
        .Field("m_cascadesDifficultyCurve", &DifficultyCurves::m_cascadesDifficultyCurve)
        .Field("m_wordDifficultyCurve", &DifficultyCurves::m_wordDifficultyCurve);
}

const DifficultyCurves& DifficultyCurves::Get() {
    // A static local is initialised once, even when several threads arrive together. If loading
    // throws, the next call tries again.
    static const auto curves = LoadTable<DifficultyCurves>("config/difficulty.json");
    return curves;
}

void AdventureModeData::Describe(RecordTable<AdventureModeData>& table) {
    table.Field("m_seed", &AdventureModeData::m_seed)
        .Field("m_levelNumber", &AdventureModeData::m_levelNumber)
        .Field("m_difficulty", &AdventureModeData::m_difficulty)
        .Field("m_complete", &AdventureModeData::m_complete)
        .Field("m_judgedDifficulty", &AdventureModeData::m_judgedDifficulty)
        .Field("m_matchCombos", &AdventureModeData::m_matchCombos)
        .Field("m_usedCharacters", &AdventureModeData::m_usedCharacters)
        .Inherit<PuzzleModeData>();
}

void AdventureModeData::CalculateStats(std::vector<MatchCombo> matches, const DifficultyCurves& curves) {
    if (matches.empty())
        return;
    // These are copies, taken while matches is known to hold something, which the unchecked
    // dereferences rely on.
    const MatchCombo byCascades = *GetBestStatsType(matches, StatType::CASCADES);
    const MatchCombo byWord = *GetBestStatsType(matches, StatType::BEST_WORD);
    const MatchCombo byScore = *GetBestStatsType(matches, StatType::SCORE);
    m_matchCombos = {byScore, byWord, byCascades};

    // Starts at the lowest int so that the first line-up's weight replaces it even if the curve
    // gives a negative one. The heaviest of the three weights counts.
    int wordWeight = std::numeric_limits<int>::min();
    for (const MatchCombo& combo : m_matchCombos)
        wordWeight = std::max(wordWeight, GetWeight(curves.m_wordDifficultyCurve, combo.m_statsData.m_rarestWordScore));
    // With two sources in each line-up, a best word of 7 letters, a cascade weight of 3 and a word
    // weight of 6, this is 20 + 7 + 3 + 6 = 36. If both line-ups have the same text, it drops to
    // 72 / 3 = 24. A missing best word counts as no letters.
    int total = (byCascades.m_sourceCount + byScore.m_sourceCount) * DIFFICULTY_PER_MATCH +
                static_cast<int>(byWord.m_statsData.m_bestWord.value_or("").size()) +
                GetWeight(curves.m_cascadesDifficultyCurve, byCascades.m_statsData.m_cascadeCount) + wordWeight;
    // One line-up that earns two sets of stars makes for an easier level.
    if (byCascades.m_text == byScore.m_text)
        total = 2 * total / 3;
    const float scale = curves.m_adventureDifficultyCurve.Evaluate(static_cast<float>(m_difficulty));
    m_judgedDifficulty = RoundToInt(scale * static_cast<float>(total));

    // Replaces only the stars on offer. Those already collected stay as they are.
    m_progress.m_totalStars = {{StatType::SCORE, GetMaxStarValue(byScore.m_statsData.m_score)},
                               {StatType::BEST_WORD, GetMaxStarValue(byWord.m_statsData.m_bestWordScore)},
                               {StatType::CASCADES, GetMaxStarValue(byCascades.m_statsData.m_cascadeCount)}};
}

std::optional<MatchCombo> AdventureModeData::GetBestStatsType(StatType statType) const {
    // The method is const, so the inherited overload gets a copy to work on and the stored order
    // of score, word and cascades cannot change.
    std::vector<MatchCombo> combos = m_matchCombos;
    return GetBestStatsType(combos, statType);
}

void AdventureContainer::Describe(RecordTable<AdventureContainer>& table) {
    // Null levels are dropped after reading, so code that walks a loaded adventure does not meet
    // them.
    table.Field("m_adventureData", &AdventureContainer::m_adventureData)
        .Field("m_playerEntry", &AdventureContainer::m_playerEntry)
        .Field("m_usedCharacters", &AdventureContainer::m_usedCharacters)
        .Field("m_gameApiVersion", &AdventureContainer::m_gameApiVersion)
        .AfterReading([](AdventureContainer& adventure) { std::erase(adventure.m_adventureData, nullptr); });
}

} // namespace glyph
